// The arithmetic of video timings: pixel counts from durations in
// microseconds through the pixel clock, durations from counts, totals, and
// the line and frame frequencies. Every product of a duration and the pixel
// clock is formed in extended precision (long double) before it is rounded
// or truncated, so the result does not depend on where a compiler keeps its
// intermediates: 5.8 us at 10 MHz truncates to 57, as 5.8 is stored just
// below itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace grabtune {

inline constexpr std::uint64_t COUNT_LIMIT = 0xFFFFFFFFull;

// Pixel clocks per microsecond of a pixel clock in hertz (0 for 0 Hz).
long double pixels_per_usec(std::uint32_t pixel_clock_hz);

// The count of a duration at `f` pixel clocks per microsecond: rounded
// (the product plus 0.5, truncated toward zero) or truncated toward zero.
// None for a duration that is negative or not finite, or a count that would
// pass 4294967295.
std::optional<std::uint32_t> count_rounded(double usec, long double f);
std::optional<std::uint32_t> count_truncated(double usec, long double f);

// The duration of `count` pixel clocks; 0 while the pixel clock is 0, so
// that nothing divides by it.
double duration_usec(std::uint32_t count, long double f);

// The sum of counts, without wrapping.
std::uint64_t count_total(std::span<const std::uint32_t> counts);
// The total as a 32-bit count, or none when it passes 4294967295.
std::optional<std::uint32_t> total_count(std::span<const std::uint32_t> counts);

// The frequency of a line lasting `total_usec`, and of a frame of `lines`
// such lines; 0 when there is no duration to divide by.
double line_frequency_hz(double total_usec);
double frame_frequency_hz(std::uint32_t lines, double total_usec);

// The pixel clock in hertz (truncated) at which `count` pixels last `usec`;
// none for a duration that is not above 0 and finite, or a clock that would
// pass 4294967295 Hz.
std::optional<std::uint32_t> pixel_clock_for(std::uint32_t count, double usec);

}  // namespace grabtune
