// The 80x25 screen the program's coordinates refer to. It is a grid of cells
// (cell_grid.hpp): the background (the desktop, console lines, a restored
// screen image) under the windows that are shown, in the order they were
// shown. The toolkit never talks to the terminal: screen_refresh() hands the
// composed grid to the display that the terminal adapter (terminal.hpp)
// installs. Without one the screen is only kept, so that forms and menus run
// headless and a test reads back what they drew (screen_cells, screen_text).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/attr.hpp"
#include "ui/cell_grid.hpp"

namespace grabtune::ui {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int STATUS_LINE_ROW = 24;  // the status line and forms' message lines

// Where the composed screen goes. `show` gets the whole grid and the screen
// cell of the cursor (a row of -1 hides it); `beep` rings.
struct Display {
    std::function<void(const CellGrid& screen, int cursor_row, int cursor_col)> show;
    std::function<void()> beep;
};
// Replaces the display (an empty one: headless) and returns the one before.
Display screen_set_display(Display display);

// Hands the composed screen to the display.
void screen_refresh();
// Where the terminal cursor shows after each refresh (screen cell), or
// hidden with a row of -1.
void screen_cursor(int row, int col);
void screen_beep();

// The background becomes the desktop again; windows stay as they are.
void screen_clear();
// Text on the background at the start of `row`.
void screen_write_background(int row, std::string_view text, Attr attr);

// What the screen shows now: every cell; the rows as text (trailing blanks
// dropped); the cursor's cell (row -1 when hidden).
CellGrid screen_cells();
std::vector<std::string> screen_text();
struct CellPosition {
    int row = -1;
    int col = -1;
};
CellPosition screen_cursor_position();

// A copy of the whole screen (screen_image): saved once the main menu is
// drawn, put back after a program run through the shell.
struct ScreenImage {
    std::shared_ptr<const CellGrid> cells;
    bool empty() const { return !cells; }
};
ScreenImage screen_save();
// Puts the image behind every window that is shown (they stay on top).
void screen_restore(const ScreenImage& image);

}  // namespace grabtune::ui
