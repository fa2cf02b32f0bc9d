/*
 * Keeps the background, the stack of shown windows, the cursor and the display in one shared
 * state, and composes the screen from them afresh whenever it is wanted. Windows enter and leave
 * the stack through screen_raise() and screen_remove(), and their order there decides what covers
 * what. Changing the stack, the cursor or the background text does not show by itself:
 * screen_refresh() has to follow. The stack holds plain pointers, so a window must be off it
 * before it is destroyed.
 */
#include "ui/screen.hpp"

#include <algorithm>
#include <vector>

#include "ui/screen_layers.hpp"
#include "ui/text.hpp"
#include "ui/window.hpp"

namespace grabtune::ui {

namespace {

struct ScreenState {
    CellGrid background{SCREEN_ROWS, SCREEN_COLS, Attr::desktop};
    std::vector<Window*> shown;  // bottom to top; windows remove themselves when destroyed
    Display display;
    CellPosition cursor;
};

// Never destroyed: windows held in static storage leave it at exit, after
// the objects of this file would be gone.
ScreenState& state() {
    static ScreenState* screen = new ScreenState;
    return *screen;
}

// Solid, one row down and two columns right of the window.
void draw_shadow(CellGrid& screen, const WindowSpec& spec) {
    for (int row = spec.row + 1; row <= spec.row + spec.height; ++row)
        grid_fill(screen, row, spec.col + 2, spec.width, U' ', Attr::shadow);
}

}  // namespace

// After the swap the parameter holds the former display, which is returned so that the caller can
// put it back later. Nothing is drawn until the next refresh.
Display screen_set_display(Display display) {
    std::swap(state().display, display);
    return display;
}

// Removing first keeps a window in the stack once, however often it is raised.
void screen_raise(Window& window) {
    screen_remove(window);
    state().shown.push_back(&window);
}

bool screen_remove(Window& window) {
    std::vector<Window*>& shown = state().shown;
    const auto gone = std::remove(shown.begin(), shown.end(), &window);
    const bool was_shown = gone != shown.end();
    shown.erase(gone, shown.end());
    return was_shown;
}

bool screen_shows(const Window& window) {
    const std::vector<Window*>& shown = state().shown;
    return std::find(shown.begin(), shown.end(), &window) != shown.end();
}

CellGrid screen_cells() {
    // Works on a copy, so windows are not drawn into the background and leave no trace there when
    // they go.
    CellGrid screen = state().background;
    for (const Window* window : state().shown) {
        // The shadow goes on before its own window, which then covers most of it. A window at row
        // 5, column 10, 3 high and 20 wide has its shadow on rows 6 to 8, columns 12 to 31;
        // columns 30 and 31 and the whole of row 8 stay visible.
        if (window->spec.shadow) draw_shadow(screen, window->spec);
        grid_blit(screen, window->cells, window->spec.row, window->spec.col);
    }
    return screen;
}

std::vector<std::string> screen_text() { return grid_text(screen_cells()); }

CellPosition screen_cursor_position() { return state().cursor; }

void screen_refresh() {
    ScreenState& screen = state();
    // Without a display the grid is not even composed, which keeps refreshes cheap when running
    // headless.
    if (screen.display.show) screen.display.show(screen_cells(), screen.cursor.row, screen.cursor.col);
}

// A negative row resets the column to -1 as well, so a hidden cursor has one single form.
void screen_cursor(int row, int col) { state().cursor = row < 0 ? CellPosition{} : CellPosition{row, col}; }

void screen_beep() {
    if (state().display.beep) state().display.beep();
}

void screen_clear() {
    state().background = CellGrid(SCREEN_ROWS, SCREEN_COLS, Attr::desktop);
    screen_refresh();
}

void screen_write_background(int row, std::string_view text, Attr attr) {
    grid_write(state().background, row, 0, std::u32string_view(utf8_to_u32(text)), attr);
}

// Windows and shadows are flattened into the image, but the cursor is not part of it. Copies of
// the image share one constant grid.
ScreenImage screen_save() { return ScreenImage{std::make_shared<const CellGrid>(screen_cells())}; }

void screen_restore(const ScreenImage& image) {
    // An empty image leaves the background as it is; the refresh still takes place.
    if (!image.empty()) state().background = *image.cells;
    screen_refresh();
}

}  // namespace grabtune::ui
