// A horizontal video line drawn to scale on one row of text, as a data
// sheet or an oscilloscope shows it: the sync pulse low, the back porch at
// blank level, the active part marked, the front porch at blank level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace grabtune {

// Sync, back porch, active, front porch.
using LineCounts = std::array<std::uint32_t, 4>;

inline constexpr int LINE_PICTURE_COLUMNS = 55;

// The columns of each segment, proportional to its count and adding up to
// `columns` (largest remainders first); a count above 0 takes at least one
// column, a count of 0 none. All 0 when every count is 0.
std::array<int, 4> line_segment_widths(const LineCounts& counts, int columns = LINE_PICTURE_COLUMNS);

// The segments in box-drawing characters (UTF-8), one character a column;
// empty when every count is 0.
std::string line_picture_text(const LineCounts& counts, int columns = LINE_PICTURE_COLUMNS);

}  // namespace grabtune
