// The exposure timers' durations as the seconds fields show them: fixed
// notation in the field's 13 characters, as many digits as fit.
#include <gtest/gtest.h>

#include <string>

#include "editor/exposure_timers.hpp"

namespace grabtune {
namespace {

TEST(ExposureSecondsText, SmallDurationsShowInFixedNotation) {
    struct Case {
        double seconds;
        std::string shown;
    } const cases[] = {
        {0, "0"},
        {0.001, "0.001"},
        {1e-05, "0.00001"},
        {4.8e-07, "0.00000048"},
        {1e-09, "0.000000001"},                // one period of a 1 GHz clock
        {2.0 / 3.0 * 1e-06, "0.00000066667"},  // rounded to what fits
        {1.0 / 3.0, "0.3333333333"},           // at most 10 digits
        {4294967295.0, "4294967295"},
        {1e-12, "1e-12"},                      // no digit would show in 13 characters
    };
    for (const Case& c : cases) EXPECT_EQ(seconds_text(c.seconds, 13), c.shown) << c.seconds;
}

}  // namespace
}  // namespace grabtune
