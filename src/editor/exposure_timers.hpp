// The arithmetic of the exposure timers: the clock they count and the
// conversions between a duration in seconds and a count of clock periods.
// A clock of 0 Hz (an asynchronous clock the product leaves at 0, a pixel
// clock of 0) converts nothing: its seconds are 0 and no count comes from
// seconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/general_parameters.hpp"

namespace grabtune {

// Whether a clock kind is set (EXP_SYN_CLK or EXP_ASY_CLK): a description
// without one has no exposure signal.
bool exposure_clock_set(const ValueSet& values);
// The undivided exposure clock: PCK_FREQ for the synchronous clock, the
// product's EXP_ASY_CLK_FREQ otherwise.
double exposure_base_clock(const ValueSet& values);
// The clock the timers count: the base clock, divided by 2^EXP_CLK_DIVF
// while EXP_CLK_DVED is 1.
double exposure_clock(const ValueSet& values);

// The whole periods a typed duration holds (a product a few rounding steps
// below a whole number counts as that number). False when the clock is 0,
// the seconds are negative or not finite, or the count would pass
// 4294967295.
bool whole_periods(double seconds, double hz, std::uint32_t& count);
// The nearest count of a kept duration after the clock changed; a count
// that would pass 4294967295 stays at 4294967295. 0 for a clock of 0.
std::uint32_t nearest_periods(double seconds, double hz);
// The duration of a count; 0 for a clock of 0.
double duration_of(std::uint32_t count, double hz);

// Seconds as a field of `width` characters shows them: in fixed notation
// with as many significant digits as fit, up to 10 ("0.001",
// "0.00000048"); only a duration that shows no digit that way keeps an
// exponent.
std::string seconds_text(double seconds, std::size_t width);
// A typed duration: a decimal number, blanks around it; a blank field is 0.
// False for anything else (characters after the number, "inf", "nan").
bool parse_seconds(std::string_view text, double& seconds);

}  // namespace grabtune
