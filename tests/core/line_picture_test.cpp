// The line drawn to scale: segment widths and glyphs.
#include <gtest/gtest.h>

#include <string>

#include "editor/line_picture.hpp"

namespace grabtune {
namespace {

struct WidthCase {
    const char* name;
    LineCounts counts;
    std::array<int, 4> widths;
};

// gtest finds this overload through the argument's namespace and prints the case's name instead of
// its raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class LineSegmentWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LineSegmentWidths, ShareTheColumnsByCount) {
    EXPECT_EQ(line_segment_widths(GetParam().counts), GetParam().widths);
}

// Unless all counts are 0, the widths add up to 55 columns. In the first case the counts total
// 636: 47 comes to 4.06 columns and gets 4, while 526 comes to 45.49 and gets 46 so that no column
// is left over. The largest counts add up to more than 32 bits hold.
INSTANTIATE_TEST_SUITE_P(Cases, LineSegmentWidths, ::testing::Values(
    WidthCase{"RS-170A at 10 MHz", {47, 47, 526, 16}, {4, 4, 46, 1}},
    WidthCase{"CCIR at 10 MHz", {47, 57, 520, 16}, {4, 5, 45, 1}},
    WidthCase{"porches of 0", {47, 0, 526, 0}, {5, 0, 50, 0}},
    WidthCase{"short segments keep a column", {1, 1, 100000, 1}, {1, 1, 52, 1}},
    WidthCase{"the largest counts", {4294967295u, 4294967295u, 4294967295u, 4294967295u}, {14, 14, 14, 13}},
    WidthCase{"nothing to draw", {0, 0, 0, 0}, {0, 0, 0, 0}}));

// A glyph takes several bytes in UTF-8, so the string constructor that repeats a char cannot be
// used.
std::string repeated(const char* glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

TEST(LinePicture, SyncLowPorchesAtBlankLevelActiveMarked) {
    EXPECT_EQ(line_picture_text({47, 47, 526, 16}), "└──┘" + repeated("─", 4) + repeated("═", 46) + "─");
    // A sync of one column has no room for two edges and is drawn as a single glyph.
    EXPECT_EQ(line_picture_text({1, 0, 3, 0}, 4), "┴═══");
    EXPECT_EQ(line_picture_text({0, 0, 0, 0}), "");
}

}  // namespace
}  // namespace grabtune
