/*
 * Wraps a help text to the width of a window and shows it there until a press closes it. The
 * window layout and the default text are held in function-local statics, which the setters replace
 * and help_show reads at each call. Wrapping is done once, before the loop that scrolls through
 * the finished lines.
 */
#include "ui/help.hpp"

#include <algorithm>

#include "ui/input.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

WindowSpec& help_spec() {
    static WindowSpec spec{7, 20, 10, 53, Border::double_line, true, " Help window ", false, Attr::help,
                           Attr::help};
    return spec;
}

std::string& default_text() {
    static std::string text;
    return text;
}

void wrap_line(std::u32string line, int width, std::vector<std::string>& lines) {
    bool continuation = false;
    while (!line.empty()) {
        // Only continuation lines lose their leading blanks, so the indent of the original line
        // stays.
        if (continuation) line.erase(0, std::min(line.find_first_not_of(U' '), line.size()));
        if (line.empty()) break;
        if (static_cast<int>(line.size()) <= width) {
            lines.push_back(u32_to_utf8(line));
            return;
        }
        // The search includes index width, so a word that exactly fills the line is kept whole:
        // "abcde fgh" at width 5 gives "abcde" and "fgh".
        std::size_t cut = line.rfind(U' ', width);
        // Without a usable blank the word is cut at the width. A cut of 0 would remove nothing and
        // the loop would not end.
        if (cut == std::u32string::npos || cut == 0) cut = width;
        std::u32string head = line.substr(0, cut);
        lines.push_back(trim_right(u32_to_utf8(head)));
        line.erase(0, cut);
        continuation = true;
    }
}

}  // namespace

void help_define(const WindowSpec& spec) { help_spec() = spec; }

void help_default(std::string text) { default_text() = std::move(text); }

std::vector<std::string> wrap_text(std::string_view text, int width) {
    std::vector<std::string> lines;
    // A width of 0 would likewise make no progress in wrap_line.
    width = std::max(width, 1);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // wrap_line adds nothing for an empty line, so it is added here.
        if (line.empty()) lines.emplace_back();
        wrap_line(utf8_to_u32(line), width, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void help_show(std::string_view text) {
    if (text.empty()) text = default_text();
    std::unique_ptr<Window> window = window_open(help_spec());
    int rows = window_rows(*window);
    std::vector<std::string> lines = wrap_text(text, window_cols(*window) - 2);
    // The highest first line: 30 lines in 8 rows give 22. At 0 everything fits, and the arrow and
    // page keys close the window like other presses.
    int last_top = std::max(0, static_cast<int>(lines.size()) - rows);
    if (last_top > 0) window->spec.scroll_bar = true;
    window_show(*window);
    for (int top = 0;;) {
        window_clear(*window);
        for (int i = 0; i < rows && top + i < static_cast<int>(lines.size()); ++i)
            window_write(*window, i, 1, lines[top + i], Attr::help);
        if (last_top > 0) window_set_scroll(*window, top, rows, static_cast<int>(lines.size()));
        screen_refresh();
        Event event = wait_for_press();
        if (last_top > 0 && event.code == key::UP) top = std::max(0, top - 1);
        else if (last_top > 0 && event.code == key::DOWN) top = std::min(last_top, top + 1);
        else if (last_top > 0 && event.code == key::PAGE_UP) top = std::max(0, top - rows);
        else if (last_top > 0 && event.code == key::PAGE_DOWN) top = std::min(last_top, top + rows);
        else break;
    }
    window_hide(*window);
    screen_refresh();
}

}  // namespace grabtune::ui
