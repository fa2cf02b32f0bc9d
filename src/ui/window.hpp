// Windows: a rectangle of the 80x25 screen with an optional single or double
// border, a title centred in the top border, a shadow and a vertical scroll
// bar in the right border. Windows overlap in the order they were shown.
//
// Position and size are the screen's: (row, col) is the top left corner of
// the border and height and width include it. Text is written in interior
// coordinates: (0, 0) is the first cell inside the border.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/cell_grid.hpp"
#include "ui/screen.hpp"

namespace grabtune::ui {

enum class Border { none, single_line, double_line };

struct WindowSpec {
    int row = 0;
    int col = 0;
    int height = 3;
    int width = 10;
    Border border = Border::single_line;
    bool shadow = false;
    std::string title;
    bool scroll_bar = false;
    Attr attr = Attr::normal;  // interior
    Attr border_attr = Attr::border;
};

struct Window {
    WindowSpec spec;            // as opened: clipped to the screen
    CellGrid cells;             // the whole window, border included
    int scroll_first = 0;       // scroll bar: first visible line of `scroll_total`
    int scroll_visible = 0;
    int scroll_total = 0;
    int write_row = 0;          // writing position of v_st
    int write_col = 0;
    std::string footer;         // centred in the bottom border (window_set_footer)
    Attr footer_attr = Attr::title;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();                  // leaves the screen
};

// Hidden until window_show(); the interior is cleared to the window's
// attribute.
std::unique_ptr<Window> window_open(const WindowSpec& spec);
// Shows the window on top of every other one (also when already shown).
void window_show(Window& window);
void window_hide(Window& window);
bool window_shown(const Window& window);

int window_rows(const Window& window);  // interior size
int window_cols(const Window& window);
// Screen cell of the interior's (0, 0).
int window_top(const Window& window);
int window_left(const Window& window);

void window_clear(Window& window);
void window_set_title(Window& window, std::string title);
// A text centred in the bottom border, cut to the border's length; empty:
// none. It leaves every interior row to the window's contents.
void window_set_footer(Window& window, std::string footer, Attr attr);
// Text at an interior position, clipped at the border.
void window_write(Window& window, int row, int col, std::string_view text, Attr attr);
void window_write(Window& window, int row, int col, std::u32string_view text, Attr attr,
                  int max_cells);
void window_write_centred(Window& window, int row, std::string_view text, Attr attr);
void window_fill(Window& window, int row, int col, int count, char32_t code, Attr attr);
void window_hline(Window& window, int row, int col, int length, Attr attr);
// The scroll bar shows lines first .. first + visible - 1 of total.
void window_set_scroll(Window& window, int first, int visible, int total);

// Writing position, and text written there (the rest of that line is
// cleared, so writing " " blanks the line from the position on).
void window_move(Window& window, int row, int col);
void v_st(std::string_view text, Window& window);

// Whether the screen cell lies in the window, border included; and the
// interior position of a cell inside the border.
bool window_contains(const Window& window, int screen_row, int screen_col);
bool window_interior_at(const Window& window, int screen_row, int screen_col, int& row, int& col);
// The column of the scroll bar, border included, or -1 without one.
int window_scroll_bar_col(const Window& window);

}  // namespace grabtune::ui
