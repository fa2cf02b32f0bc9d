// A rectangle of screen cells: one character and one attribute role each.
// Windows draw into their own grid; the screen composes the grids of the
// windows shown into the 80x25 grid that the terminal adapter puts on the
// terminal, or that a test reads back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/attr.hpp"

namespace grabtune::ui {

struct Cell {
    char32_t code = U' ';
    Attr attr = Attr::desktop;
    bool operator==(const Cell&) const = default;
};

struct CellGrid {
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;  // row by row

    CellGrid() = default;
    CellGrid(int rows_, int cols_, Attr attr);
    Cell& at(int row, int col) { return cells[static_cast<std::size_t>(row * cols + col)]; }
    const Cell& at(int row, int col) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
    bool contains(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
};

// Writing clips at the grid's edges. Control codes are drawn as their code
// page 437 glyphs (text.hpp), so that a cell always holds a printable
// character.
void grid_put(CellGrid& grid, int row, int col, char32_t code, Attr attr);
// At most `max_cells` cells of `text` from (row, col).
void grid_write(CellGrid& grid, int row, int col, std::u32string_view text, Attr attr, int max_cells = 1 << 20);
void grid_fill(CellGrid& grid, int row, int col, int count, char32_t code, Attr attr);
// Copies `from` onto `to` with its top left corner at (row, col).
void grid_blit(CellGrid& to, const CellGrid& from, int row, int col);

// One row as UTF-8 text, trailing blanks dropped; and every row so.
std::string grid_row_text(const CellGrid& grid, int row);
std::vector<std::string> grid_text(const CellGrid& grid);

}  // namespace grabtune::ui
