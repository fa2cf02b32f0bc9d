// Internal to the toolkit: the terminal library and the drawing helpers the
// toolkit's modules share. Nothing outside src/ui includes this.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <panel.h>

#include <string_view>

#include "ui/screen.hpp"

namespace grabtune::ui::port {

// Colour pair and attribute bits of a role.
attr_t attr_bits(Attr attr);
short attr_pair(Attr attr);

// Writes `text` at (row, col) of `window`, at most `max_cells` cells and never
// past the window's right edge.
void put_text(WINDOW* window, int row, int col, std::u32string_view text, Attr attr,
              int max_cells = 1 << 20);
void put_text(WINDOW* window, int row, int col, std::string_view utf8, Attr attr,
              int max_cells = 1 << 20);
void put_char(WINDOW* window, int row, int col, char32_t code, Attr attr);
void fill(WINDOW* window, int row, int col, int count, char32_t code, Attr attr);

}  // namespace grabtune::ui::port
