/*
 * Turns durations into pixel counts and back, and derives totals, frequencies and clocks from
 * them. Durations enter through count_of, which screens the input and adds the rounding offset;
 * whole_count then does the range test and the cast, for pixel_clock_for as well. Results that do
 * not fit come back as none, while the reverse divisions give 0 when their divisor is not above 0.
 * The functions keep no state.
 */
#include "editor/timing_arithmetic.hpp"

#include <cmath>

namespace grabtune {

namespace {

constexpr long double USEC_PER_SECOND = 1000000.0L;

// A non-negative product as a 32-bit count (truncated toward zero); the
// test is written so that a NaN fails it too.
std::optional<std::uint32_t> whole_count(long double product) {
    // The upper bound is exclusive at 4294967296, so 4294967295.7 still truncates to 4294967295.
    // The test must precede the cast, which is undefined for a value outside the 32-bit range.
    if (!(product >= 0 && product < static_cast<long double>(COUNT_LIMIT) + 1)) return std::nullopt;
    return static_cast<std::uint32_t>(product);
}

std::optional<std::uint32_t> count_of(double usec, long double f, long double offset) {
    // Negatives are refused before the offset is added: -0.01 us at 10 clocks per microsecond
    // would otherwise give -0.1 + 0.5 = 0.4 and pass as a count of 0.
    if (!std::isfinite(usec) || usec < 0) return std::nullopt;
    return whole_count(static_cast<long double>(usec) * f + offset);
}

}  // namespace

long double pixels_per_usec(std::uint32_t pixel_clock_hz) { return pixel_clock_hz / USEC_PER_SECOND; }

std::optional<std::uint32_t> count_rounded(double usec, long double f) { return count_of(usec, f, 0.5L); }

std::optional<std::uint32_t> count_truncated(double usec, long double f) { return count_of(usec, f, 0); }

double duration_usec(std::uint32_t count, long double f) {
    return f > 0 ? static_cast<double>(count / f) : 0.0;
}

std::uint64_t count_total(std::span<const std::uint32_t> counts) {
    std::uint64_t total = 0;
    for (std::uint32_t count : counts) total += count;
    return total;
}

std::optional<std::uint32_t> total_count(std::span<const std::uint32_t> counts) {
    const std::uint64_t total = count_total(counts);
    if (total > COUNT_LIMIT) return std::nullopt;
    return static_cast<std::uint32_t>(total);
}

double line_frequency_hz(double total_usec) {
    return total_usec > 0 ? static_cast<double>(USEC_PER_SECOND / total_usec) : 0.0;
}

double frame_frequency_hz(std::uint32_t lines, double total_usec) {
    const long double frame_seconds = lines * static_cast<long double>(total_usec) / USEC_PER_SECOND;
    return frame_seconds > 0 ? static_cast<double>(1 / frame_seconds) : 0.0;
}

std::optional<std::uint32_t> pixel_clock_for(std::uint32_t count, double usec) {
    if (!std::isfinite(usec) || !(usec > 0)) return std::nullopt;
    // 640 pixels in 50 us give 12800000 Hz; a count of 0 gives 0 Hz, not none.
    return whole_count(count * USEC_PER_SECOND / usec);
}

}  // namespace grabtune
