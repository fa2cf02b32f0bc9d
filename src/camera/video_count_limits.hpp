// The limits of the video timing counts that depend on the video signal or
// on the pixel clock: the multiples of the active counts, the list of
// allowed vertical totals, and the clamp minimum.
#pragma once

#include <cstdint>
#include <optional>

#include "model/general_parameters.hpp"

namespace grabtune {

// Multiple m of the horizontal and vertical active counts: the option of the
// first video kind whose flag is 1, else 1.
std::uint32_t horizontal_multiple(const ValueSet& values);
std::uint32_t vertical_multiple(const ValueSet& values);

// Whether `value` is a multiple of m, the remainder of a signed 32-bit
// division being 0. Only 0 is a multiple of 0.
bool is_multiple(std::uint32_t value, std::uint32_t m);

// Option that lists the allowed vertical totals for the video kind, or none
// (digital video has none).
std::optional<int> vertical_total_option(const ValueSet& values);

// Clamp minimum C in pixel clocks, from PCK_FREQ and the three values of
// CLAMP_TIMING_MIN. None when V2 = V1 (no duration can be formed, also for
// a missing list); a negative result gives 0 and one beyond 32 bits gives
// the largest 32-bit number.
std::optional<std::uint32_t> clamp_minimum(const ValueSet& values);

}  // namespace grabtune
