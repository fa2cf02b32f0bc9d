/*
 * Draws framed windows into cell grids of their own and hands the windows to the screen layers for
 * showing and hiding. window_open clips the requested rectangle, sizes the grid from the clipped
 * copy and draws the frame into it. Interior text ends up in the u32 overload of window_write,
 * which clips it and shifts it past the border. Frame and scroll bar are redrawn from the title,
 * footer and scroll numbers kept in the Window, so the setters store first and draw afterwards.
 */
#include "ui/window.hpp"

#include <algorithm>

#include "ui/screen_layers.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

struct BoxChars {
    char32_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr BoxChars SINGLE_BOX{U'┌', U'┐', U'└', U'┘', U'─', U'│'};
constexpr BoxChars DOUBLE_BOX{U'╔', U'╗', U'╚', U'╝', U'═', U'║'};

int inset(const Window& window) { return window.spec.border == Border::none ? 0 : 1; }

void draw_scroll_bar(Window& window) {
    int col = window_scroll_bar_col(window);
    if (col < 0) return;
    int track = window.spec.height - 2;
    if (track <= 0) return;
    Attr attr = Attr::scroll_bar;
    CellGrid& cells = window.cells;
    for (int i = 0; i < track; ++i) grid_put(cells, 1 + i, col, U'░', attr);
    // The first line can take range + 1 positions. At least 1, so that a list that fits its window
    // causes no division by zero below.
    int range = std::max(1, window.scroll_total - window.scroll_visible);
    int first = std::clamp(window.scroll_first, 0, range);
    if (track >= 3) {
        grid_put(cells, 1, col, U'▲', attr);
        grid_put(cells, track, col, U'▼', attr);
        // The thumb moves between the arrows, rows 2 to track - 1. With track 23, total 100 and
        // visible 20, range is 80: first 40 gives 2 + 20 * 40 / 80 = 12, and first 80 gives 22,
        // just above the lower arrow.
        int thumb = 2 + (track - 3) * first / range;
        grid_put(cells, thumb, col, U'█', attr);
    } else {
        // One or two rows leave no space for arrows; with two, the thumb drops to the lower row
        // only when first reaches range.
        grid_put(cells, 1 + (track - 1) * first / range, col, U'█', attr);
    }
}

// A title or footer, centred between the corners of a border row.
void write_in_border(CellGrid& cells, int row, const std::string& text, Attr attr) {
    if (text.empty()) return;
    const int room = cells.cols - 2;
    const int length = std::min(text_width(text), room);
    // With 20 columns, room is 18, and a text of 5 starts at column 1 + 13 / 2 = 7. A longer text
    // starts at column 1 and is cut before the right corner.
    grid_write(cells, row, 1 + (room - length) / 2, std::u32string_view(utf8_to_u32(text)), attr, length);
}

void draw_frame(Window& window) {
    const WindowSpec& spec = window.spec;
    if (spec.border == Border::none) return;
    const BoxChars& box = spec.border == Border::double_line ? DOUBLE_BOX : SINGLE_BOX;
    CellGrid& w = window.cells;
    int h = spec.height, wd = spec.width;
    Attr attr = spec.border_attr;
    grid_put(w, 0, 0, box.top_left, attr);
    // The whole line is drawn again before title and footer go over it, so a shorter text leaves
    // nothing of a longer one behind.
    grid_fill(w, 0, 1, wd - 2, box.horizontal, attr);
    grid_put(w, 0, wd - 1, box.top_right, attr);
    for (int row = 1; row < h - 1; ++row) {
        grid_put(w, row, 0, box.vertical, attr);
        grid_put(w, row, wd - 1, box.vertical, attr);
    }
    grid_put(w, h - 1, 0, box.bottom_left, attr);
    grid_fill(w, h - 1, 1, wd - 2, box.horizontal, attr);
    grid_put(w, h - 1, wd - 1, box.bottom_right, attr);
    write_in_border(w, 0, spec.title, Attr::title);
    write_in_border(w, h - 1, window.footer, window.footer_attr);
    // Last, because the bar replaces cells of the right border drawn above.
    draw_scroll_bar(window);
}

// Windows never reach past the screen.
void clip_to_screen(WindowSpec& spec) {
    // The position comes first, as the size limits depend on it: on 80 columns, column 70 with
    // width 20 leaves a width of 10.
    spec.row = std::clamp(spec.row, 0, SCREEN_ROWS - 1);
    spec.col = std::clamp(spec.col, 0, SCREEN_COLS - 1);
    spec.height = std::max(1, std::min(spec.height, SCREEN_ROWS - spec.row));
    spec.width = std::max(1, std::min(spec.width, SCREEN_COLS - spec.col));
}

}  // namespace

Window::~Window() {
    // The body runs before the members are destroyed, so the window is taken off the screen while
    // its cells still exist.
    if (screen_remove(*this)) screen_refresh();
}

std::unique_ptr<Window> window_open(const WindowSpec& spec) {
    auto window = std::make_unique<Window>();
    window->spec = spec;
    clip_to_screen(window->spec);
    window->cells = CellGrid(window->spec.height, window->spec.width, window->spec.attr);
    draw_frame(*window);
    return window;
}

void window_show(Window& window) { screen_raise(window); }

void window_hide(Window& window) { screen_remove(window); }

bool window_shown(const Window& window) { return screen_shows(window); }

// A bordered window one cell high gives -1 here; the loop in window_clear and the row check in
// window_write then treat it as having no rows.
int window_rows(const Window& window) { return window.spec.height - 2 * inset(window); }
int window_cols(const Window& window) { return window.spec.width - 2 * inset(window); }
int window_top(const Window& window) { return window.spec.row + inset(window); }
int window_left(const Window& window) { return window.spec.col + inset(window); }

void window_clear(Window& window) {
    // The border is equally thick on each side, so this one number serves as first row and first
    // column.
    int top = inset(window);
    for (int row = 0; row < window_rows(window); ++row)
        grid_fill(window.cells, top + row, top, window_cols(window), U' ', window.spec.attr);
}

void window_set_title(Window& window, std::string title) {
    window.spec.title = std::move(title);
    draw_frame(window);
}

void window_set_footer(Window& window, std::string footer, Attr attr) {
    window.footer = std::move(footer);
    window.footer_attr = attr;
    draw_frame(window);
}

void window_write(Window& window, int row, int col, std::u32string_view text, Attr attr, int max_cells) {
    if (row < 0 || row >= window_rows(window) || col >= window_cols(window)) return;
    int room = window_cols(window) - std::max(col, 0);
    // Text starting left of the interior loses its first characters: "abcdef" at column -3 shows
    // "def" at column 0.
    int skip = col < 0 ? -col : 0;
    if (skip >= static_cast<int>(text.size())) return;
    text.remove_prefix(skip);
    grid_write(window.cells, row + inset(window), std::max(col, 0) + inset(window), text, attr,
               std::min(room, max_cells));
}

void window_write(Window& window, int row, int col, std::string_view text, Attr attr) {
    std::u32string wide = utf8_to_u32(text);
    window_write(window, row, col, std::u32string_view(wide), attr, 1 << 20);
}

void window_write_centred(Window& window, int row, std::string_view text, Attr attr) {
    int length = text_width(text);
    // A text wider than the window starts at column 0 and loses its end.
    window_write(window, row, std::max(0, (window_cols(window) - length) / 2), text, attr);
}

void window_fill(Window& window, int row, int col, int count, char32_t code, Attr attr) {
    // A negative count would turn into a huge string length; as 0 it gives an empty text, on which
    // window_write returns early.
    std::u32string cells(std::max(count, 0), code);
    window_write(window, row, col, std::u32string_view(cells), attr, count);
}

void window_hline(Window& window, int row, int col, int length, Attr attr) {
    window_fill(window, row, col, length, U'─', attr);
}

void window_set_scroll(Window& window, int first, int visible, int total) {
    window.scroll_first = first;
    window.scroll_visible = visible;
    window.scroll_total = total;
    draw_scroll_bar(window);
}

void window_move(Window& window, int row, int col) {
    window.write_row = row;
    window.write_col = col;
}

void v_st(std::string_view text, Window& window) {
    std::u32string wide = utf8_to_u32(text);
    int row = window.write_row, col = window.write_col;
    window_write(window, row, col, std::u32string_view(wide), window.spec.attr, 1 << 20);
    int end = col + static_cast<int>(wide.size());
    if (end < window_cols(window)) window_fill(window, row, end, window_cols(window) - end, U' ', window.spec.attr);
    // Text running past the edge parks the position at window_cols, where further writes are
    // dropped until window_move. The row does not advance.
    window.write_col = std::min(end, window_cols(window));
}

bool window_contains(const Window& window, int screen_row, int screen_col) {
    const WindowSpec& s = window.spec;
    return screen_row >= s.row && screen_row < s.row + s.height && screen_col >= s.col &&
           screen_col < s.col + s.width;
}

bool window_interior_at(const Window& window, int screen_row, int screen_col, int& row, int& col) {
    // Both outputs are set even when the result is false, and may then be negative or past the
    // interior.
    row = screen_row - window_top(window);
    col = screen_col - window_left(window);
    return row >= 0 && row < window_rows(window) && col >= 0 && col < window_cols(window);
}

int window_scroll_bar_col(const Window& window) {
    if (!window.spec.scroll_bar || window.spec.border == Border::none) return -1;
    return window.spec.width - 1;
}

}  // namespace grabtune::ui
