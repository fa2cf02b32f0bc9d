/*
 * Stores and edits a rectangle of character cells. grid_write() and grid_fill() go cell by cell
 * through grid_put(), which clips and replaces control codes, while grid_blit() copies finished
 * cells directly and only clips. grid_row_text() and grid_text() turn the cells back into UTF-8.
 */
#include "ui/cell_grid.hpp"

#include "ui/text.hpp"

namespace grabtune::ui {

// Negative sizes become 0. `rows` and `cols` are declared before `cells`, so both are set when the
// cell count is computed from them.
CellGrid::CellGrid(int rows_, int cols_, Attr attr)
    : rows(rows_ > 0 ? rows_ : 0), cols(cols_ > 0 ? cols_ : 0),
      cells(static_cast<std::size_t>(rows * cols), Cell{U' ', attr}) {}

void grid_put(CellGrid& grid, int row, int col, char32_t code, Attr attr) {
    if (!grid.contains(row, col)) return;
    // Control characters never reach the terminal, where they would act:
    // C0, DEL and C1 show as the glyphs of those code page positions.
    if (code < 0x20 || (code >= 0x7f && code < 0xa0)) code = cp437_glyph(static_cast<unsigned char>(code));
    grid.at(row, col) = Cell{code, attr};
}

void grid_write(CellGrid& grid, int row, int col, std::u32string_view text, Attr attr, int max_cells) {
    for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < max_cells; ++i)
        grid_put(grid, row, col + static_cast<int>(i), text[i], attr);
}

void grid_fill(CellGrid& grid, int row, int col, int count, char32_t code, Attr attr) {
    for (int i = 0; i < count; ++i) grid_put(grid, row, col + i, code, attr);
}

// A negative corner is allowed: the part that overlaps `to` is still copied.
void grid_blit(CellGrid& to, const CellGrid& from, int row, int col) {
    for (int r = 0; r < from.rows; ++r)
        for (int c = 0; c < from.cols; ++c)
            if (to.contains(row + r, col + c)) to.at(row + r, col + c) = from.at(r, c);
}

// `row` must lie inside the grid, since at() does not check it.
std::string grid_row_text(const CellGrid& grid, int row) {
    std::u32string text;
    for (int col = 0; col < grid.cols; ++col) text += grid.at(row, col).code;
    return trim_right(u32_to_utf8(text));
}

std::vector<std::string> grid_text(const CellGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < grid.rows; ++row) rows.push_back(grid_row_text(grid, row));
    return rows;
}

}  // namespace grabtune::ui
