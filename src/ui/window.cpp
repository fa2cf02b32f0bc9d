#include "ui/window.hpp"

#include <algorithm>

#include "ui/curses_port.hpp"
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
    for (int i = 0; i < track; ++i) port::put_char(window.frame, 1 + i, col, U'░', attr);
    int range = std::max(1, window.scroll_total - window.scroll_visible);
    int first = std::clamp(window.scroll_first, 0, range);
    if (track >= 3) {
        port::put_char(window.frame, 1, col, U'▲', attr);
        port::put_char(window.frame, track, col, U'▼', attr);
        int thumb = 2 + (track - 3) * first / range;
        port::put_char(window.frame, thumb, col, U'█', attr);
    } else {
        port::put_char(window.frame, 1 + (track - 1) * first / range, col, U'█', attr);
    }
}

void draw_frame(Window& window) {
    const WindowSpec& spec = window.spec;
    if (spec.border == Border::none) return;
    const BoxChars& box = spec.border == Border::double_line ? DOUBLE_BOX : SINGLE_BOX;
    WINDOW* w = window.frame;
    int h = spec.height, wd = spec.width;
    Attr attr = spec.border_attr;
    port::put_char(w, 0, 0, box.top_left, attr);
    port::fill(w, 0, 1, wd - 2, box.horizontal, attr);
    port::put_char(w, 0, wd - 1, box.top_right, attr);
    for (int row = 1; row < h - 1; ++row) {
        port::put_char(w, row, 0, box.vertical, attr);
        port::put_char(w, row, wd - 1, box.vertical, attr);
    }
    port::put_char(w, h - 1, 0, box.bottom_left, attr);
    port::fill(w, h - 1, 1, wd - 2, box.horizontal, attr);
    port::put_char(w, h - 1, wd - 1, box.bottom_right, attr);
    if (!spec.title.empty()) {
        int length = std::min(text_width(spec.title), wd - 2);
        port::put_text(w, 0, 1 + (wd - 2 - length) / 2, spec.title, Attr::title, length);
    }
    draw_scroll_bar(window);
}

// Windows never reach past the terminal: the library refuses such windows.
void clip_to_terminal(int row, int col, int& height, int& width) {
    height = std::max(1, std::min(height, LINES - row));
    width = std::max(1, std::min(width, COLS - col));
}

}  // namespace

Window::~Window() {
    if (frame_panel) del_panel(frame_panel);
    if (shade_panel) del_panel(shade_panel);
    if (frame) delwin(frame);
    if (shade) delwin(shade);
    if (shown) screen_refresh();
}

std::unique_ptr<Window> window_open(const WindowSpec& spec) {
    auto window = std::make_unique<Window>();
    window->spec = spec;
    if (!screen_active()) return window;
    WindowSpec& s = window->spec;
    s.row = std::clamp(s.row, 0, LINES - 1);
    s.col = std::clamp(s.col, 0, COLS - 1);
    clip_to_terminal(s.row, s.col, s.height, s.width);
    if (s.shadow && s.row + 1 < LINES && s.col + 2 < COLS) {
        int h = s.height, w = s.width;
        clip_to_terminal(s.row + 1, s.col + 2, h, w);
        window->shade = newwin(h, w, s.row + 1, s.col + 2);
        for (int row = 0; row < h; ++row) port::fill(window->shade, row, 0, w, U' ', Attr::shadow);
        window->shade_panel = new_panel(window->shade);
        hide_panel(window->shade_panel);
    }
    window->frame = newwin(s.height, s.width, s.row, s.col);
    window->frame_panel = new_panel(window->frame);
    hide_panel(window->frame_panel);
    window_clear(*window);
    draw_frame(*window);
    return window;
}

void window_show(Window& window) {
    if (!window.frame_panel) return;
    if (window.shade_panel) {
        show_panel(window.shade_panel);
        top_panel(window.shade_panel);
    }
    show_panel(window.frame_panel);
    top_panel(window.frame_panel);
    window.shown = true;
}

void window_hide(Window& window) {
    if (!window.frame_panel) return;
    hide_panel(window.frame_panel);
    if (window.shade_panel) hide_panel(window.shade_panel);
    window.shown = false;
}

bool window_shown(const Window& window) { return window.shown; }

int window_rows(const Window& window) { return window.spec.height - 2 * inset(window); }
int window_cols(const Window& window) { return window.spec.width - 2 * inset(window); }
int window_top(const Window& window) { return window.spec.row + inset(window); }
int window_left(const Window& window) { return window.spec.col + inset(window); }

void window_clear(Window& window) {
    if (!window.frame) return;
    int top = inset(window);
    for (int row = 0; row < window_rows(window); ++row)
        port::fill(window.frame, top + row, top, window_cols(window), U' ', window.spec.attr);
}

void window_set_title(Window& window, std::string title) {
    window.spec.title = std::move(title);
    if (window.frame) draw_frame(window);
}

void window_write(Window& window, int row, int col, std::u32string_view text, Attr attr, int max_cells) {
    if (!window.frame || row < 0 || row >= window_rows(window) || col >= window_cols(window)) return;
    int room = window_cols(window) - std::max(col, 0);
    int skip = col < 0 ? -col : 0;
    if (skip >= static_cast<int>(text.size())) return;
    text.remove_prefix(skip);
    port::put_text(window.frame, row + inset(window), std::max(col, 0) + inset(window), text, attr,
                   std::min(room, max_cells));
}

void window_write(Window& window, int row, int col, std::string_view text, Attr attr) {
    std::u32string wide = utf8_to_u32(text);
    window_write(window, row, col, std::u32string_view(wide), attr, 1 << 20);
}

void window_write_centred(Window& window, int row, std::string_view text, Attr attr) {
    int length = text_width(text);
    window_write(window, row, std::max(0, (window_cols(window) - length) / 2), text, attr);
}

void window_fill(Window& window, int row, int col, int count, char32_t code, Attr attr) {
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
    if (window.frame) draw_scroll_bar(window);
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
    window.write_col = std::min(end, window_cols(window));
}

bool window_contains(const Window& window, int screen_row, int screen_col) {
    const WindowSpec& s = window.spec;
    return screen_row >= s.row && screen_row < s.row + s.height && screen_col >= s.col &&
           screen_col < s.col + s.width;
}

bool window_interior_at(const Window& window, int screen_row, int screen_col, int& row, int& col) {
    row = screen_row - window_top(window);
    col = screen_col - window_left(window);
    return row >= 0 && row < window_rows(window) && col >= 0 && col < window_cols(window);
}

int window_scroll_bar_col(const Window& window) {
    if (!window.spec.scroll_bar || window.spec.border == Border::none) return -1;
    return window.spec.width - 1;
}

}  // namespace grabtune::ui
