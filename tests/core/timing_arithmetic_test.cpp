// The timing arithmetic on its own: counts from durations, durations from
// counts, totals, frequencies and the pixel clock of an active timing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "editor/timing_arithmetic.hpp"

namespace grabtune {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct CountCase {
    double usec;
    std::uint32_t pixel_clock_hz;
    std::optional<std::uint32_t> rounded;
    std::optional<std::uint32_t> truncated;
};

// googletest finds this overload by argument-dependent lookup and prints it for a failing case;
// without it the struct would show up as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.usec << " us at " << c.pixel_clock_hz << " Hz"; }

class CountOfDuration : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountOfDuration, RoundsOrTruncatesTheExtendedProduct) {
    const CountCase& c = GetParam();
    // The clock becomes a factor in pixels per microsecond, kept in long double: 4.76 us at 10 MHz
    // gives about 47.6, which rounds to 48 and truncates to 47.
    const long double f = pixels_per_usec(c.pixel_clock_hz);
    EXPECT_EQ(count_rounded(c.usec, f), c.rounded);
    EXPECT_EQ(count_truncated(c.usec, f), c.truncated);
}

// The two functions part at the edge of 32 bits: 4294967295.5 us at 1 MHz rounds up to 4294967296
// and is refused, while truncation still gives 4294967295. At -0.01 us the product is -0.1, which
// would round to 0, yet both refuse it; negative zero counts as 0.
INSTANTIATE_TEST_SUITE_P(Cases, CountOfDuration, ::testing::Values(
    CountCase{4.76, 10000000, 48, 47},
    CountCase{4.7, 10000000, 47, 47},
    // 5.8 is stored just below itself: the extended product stays below 58.
    CountCase{5.8, 10000000, 58, 57},
    CountCase{52.66, 10000000, 527, 526},
    CountCase{1.5, 10000000, 15, 15},
    CountCase{0, 10000000, 0, 0},
    CountCase{-0.0, 10000000, 0, 0},
    CountCase{52.0, 13500000, 702, 702},
    CountCase{4.7, 13500000, 63, 63},
    CountCase{4.8, 13500000, 65, 64},
    CountCase{4.7, 0, 0, 0},
    CountCase{4294967295.4, 1000000, 4294967295u, 4294967295u},
    CountCase{4294967295.5, 1000000, std::nullopt, 4294967295u},
    CountCase{4294967296.0, 1000000, std::nullopt, std::nullopt},
    CountCase{-0.01, 10000000, std::nullopt, std::nullopt},
    CountCase{INF, 10000000, std::nullopt, std::nullopt},
    CountCase{NOT_A_NUMBER, 10000000, std::nullopt, std::nullopt}));

TEST(TimingArithmetic, PixelsPerMicrosecondAreExactForWholeKilohertz) {
    EXPECT_EQ(pixels_per_usec(10000000), 10.0L);
    EXPECT_EQ(pixels_per_usec(13500000), 13.5L);
    EXPECT_EQ(pixels_per_usec(0), 0.0L);
}

// A count divided by the pixels per microsecond is its duration: 47 / 10 = 4.7 us. At 0 Hz the
// result is 0 instead of infinity.
TEST(TimingArithmetic, DurationsOfCountsNeverDivideByAZeroClock) {
    const long double f = pixels_per_usec(10000000);
    EXPECT_DOUBLE_EQ(duration_usec(47, f), 4.7);
    EXPECT_DOUBLE_EQ(duration_usec(636, f), 63.6);
    EXPECT_EQ(duration_usec(0, f), 0.0);
    EXPECT_EQ(duration_usec(47, pixels_per_usec(0)), 0.0);
    EXPECT_DOUBLE_EQ(duration_usec(4294967295u, pixels_per_usec(1)), 4294967295e6);
}

// count_total gives the wide sum, total_count only one that fits 32 bits: 4294967295 + 1 is
// 4294967296 from the first and empty from the second, whereas 4294967290 + 5 is the largest total
// still accepted.
TEST(TimingArithmetic, TotalsDoNotWrap) {
    const std::vector<std::uint32_t> line = {47, 47, 526, 16};
    const std::vector<std::uint32_t> beyond = {4294967295u, 1, 0, 0};
    const std::vector<std::uint32_t> edge = {4294967290u, 5, 0, 0};
    EXPECT_EQ(total_count(line), 636u);
    EXPECT_EQ(count_total(beyond), 4294967296ull);
    EXPECT_EQ(total_count(beyond), std::nullopt);
    EXPECT_EQ(total_count(edge), 4294967295u);
}

// 1000000 / 63.6 gives 15723.27 lines a second, and dividing by 525 gives 29.9491 frames. A zero
// input yields 0.
TEST(TimingArithmetic, LineAndFrameFrequencies) {
    EXPECT_NEAR(line_frequency_hz(63.6), 15723.27, 0.01);
    EXPECT_NEAR(frame_frequency_hz(525, 63.6), 29.9491, 0.0001);
    EXPECT_NEAR(frame_frequency_hz(625, 64.0), 25.0, 1e-9);
    EXPECT_EQ(line_frequency_hz(0), 0.0);
    EXPECT_EQ(frame_frequency_hz(0, 63.6), 0.0);
    EXPECT_EQ(frame_frequency_hz(525, 0), 0.0);
}

struct ClockCase {
    std::uint32_t count;
    double usec;
    std::optional<std::uint32_t> hz;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.count << " pixels in " << c.usec << " us"; }

class PixelClockOfActiveTiming : public ::testing::TestWithParam<ClockCase> {};

// The clock is count / usec * 1000000 cut to whole Hz: 512 pixels in 52 us make 9846153.8, so
// 9846153. Unlike in the frequencies above, a zero duration gives an empty optional, not 0.
TEST_P(PixelClockOfActiveTiming, TruncatesWithin32Bits) {
    EXPECT_EQ(pixel_clock_for(GetParam().count, GetParam().usec), GetParam().hz);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelClockOfActiveTiming, ::testing::Values(
    ClockCase{640, 64.0, 10000000},
    ClockCase{520, 52.0, 10000000},
    // Truncated: 51.2 is stored just above itself, the quotient falls below 10156250.
    ClockCase{520, 51.2, 10156249},
    ClockCase{512, 52.0, 9846153},
    ClockCase{768, 52.0, 14769230},
    ClockCase{0, 52.0, 0},
    ClockCase{4294967295u, 1000000.0, 4294967295u},
    ClockCase{512, 0.0001, std::nullopt},
    ClockCase{512, 0, std::nullopt},
    ClockCase{512, -52.0, std::nullopt},
    ClockCase{512, INF, std::nullopt},
    ClockCase{512, NOT_A_NUMBER, std::nullopt}));

}  // namespace
}  // namespace grabtune
