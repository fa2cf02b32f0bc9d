// Running menus: drawing the bar and its pull-downs, keys and mouse, calling
// the functions, and the status line.
#include <algorithm>
#include <cwctype>

#include "ui/events.hpp"
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/menu.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

// The first status_line_write() creates the window; it then stays for later calls, which change
// the text and not the window.
std::unique_ptr<Window>& status_window() {
    static std::unique_ptr<Window> window;
    return window;
}

int entry_count(const Menu& menu) { return static_cast<int>(menu.entries.size()); }
bool is_bar(const Menu& menu) { return menu.def.layout == MenuLayout::bar; }

// Walks from `from` in direction `step`, wrapping at both ends, to the next selectable entry. With
// 4 entries, from 0 and step -1, the first index is (-1 % 4 + 4) % 4 = 3; the second modulo is
// needed because % keeps the negative sign. The last index tried is `from` itself, so a lone
// selectable entry finds itself. Returns -1 when nothing can be selected or the menu is empty.
int step_selectable(const Menu& menu, int from, int step) {
    int count = entry_count(menu);
    for (int i = 1; i <= count; ++i) {
        int index = ((from + step * i) % count + count) % count;
        if (menu.entries[index].selectable) return index;
    }
    return -1;
}

// The cursor also rests on entries that cannot be chosen, so that choosing
// one tells why (show_unselectable).
int step_entry(const Menu& menu, int from, int step) {
    int count = entry_count(menu);
    return count == 0 ? -1 : ((from + step) % count + count) % count;
}

// What the status line shows of an entry's help: its first sentence, or as
// much of it as the line holds, broken at a blank.
std::string help_summary(std::string_view help) {
    const std::size_t end = help.find(". ");
    const std::string_view sentence = end == std::string_view::npos ? help : help.substr(0, end + 1);
    std::vector<std::string> lines = wrap_text(sentence, SCREEN_COLS);
    return lines.empty() ? std::string() : lines.front();
}

int widest_label(const Menu& menu) {
    int width = 0;
    for (const MenuEntry& entry : menu.entries) width = std::max(width, text_width(entry.def.label));
    return width;
}

// The label as " label " with its hot key marked.
void draw_entry(Window& window, int row, int col, int width, const MenuEntry& entry, bool current) {
    // The highlight comes first, so the current entry shows as current even when it has just
    // become unselectable.
    Attr attr = current ? Attr::menu_highlight : !entry.selectable ? Attr::menu_inactive : entry.attr;
    std::u32string label = U" " + utf8_to_u32(entry.def.label) + U" ";
    // Padding to the full width makes the highlight a solid bar across a column menu and
    // overwrites what the row showed before.
    label.resize(std::max<std::size_t>(label.size(), width), U' ');
    window_write(window, row, col, std::u32string_view(label), attr, width);
    if (current || !entry.selectable || entry.def.hot_key == 0) return;
    auto lower = [](char32_t c) { return std::towlower(static_cast<wint_t>(c)); };
    // The search leaves out the leading blank and the last cell, and stops at the first match, so
    // a letter that occurs twice in the label is marked once.
    for (std::size_t i = 1; i + 1 < label.size(); ++i)
        if (lower(label[i]) == lower(static_cast<unsigned char>(entry.def.hot_key))) {
            window_write(window, row, col + static_cast<int>(i), std::u32string_view(label).substr(i, 1),
                         Attr::menu_hotkey, 1);
            break;
        }
}

// Opens and shows the menu's window but leaves its entries to draw(). A `col` of -1 lets a column
// menu use its own column or be centred; a bar ignores it. For a bar this is also where the
// entries get their columns, which draw() and entry_at() rely on.
void open_window(Menu& menu, int col) {
    if (is_bar(menu)) {
        menu.window = window_open(WindowSpec{0, 0, 1, SCREEN_COLS, Border::none, false, {}, false, Attr::menu});
        int next = 1;
        for (MenuEntry& entry : menu.entries) {
            entry.col = next;
            // Two more for the blanks around the label: a 4-wide label at column 1 fills columns 1
            // to 6, and the next entry starts at 7.
            next += text_width(entry.def.label) + 2;
        }
    } else {
        // The width adds the two borders and a blank on either side of the label. Five entries
        // with a widest label of 10 give a 7 by 14 window, centred at row 9, column 33.
        int width = widest_label(menu) + 4, height = entry_count(menu) + 2;
        int row = menu.def.row >= 0 ? menu.def.row : (SCREEN_ROWS - height) / 2;
        if (col < 0) col = menu.def.col >= 0 ? menu.def.col : (SCREEN_COLS - width) / 2;
        // Keeps a pull-down near the right end of the bar on the screen by moving it left.
        col = std::clamp(col, 0, SCREEN_COLS - width);
        menu.window = window_open(WindowSpec{row, col, height, width, Border::single_line, true, {}, false,
                                             Attr::menu, Attr::menu});
    }
    window_show(*menu.window);
}

void draw(Menu& menu) {
    if (!menu.window) return;
    Window& window = *menu.window;
    for (int i = 0; i < entry_count(menu); ++i) {
        const MenuEntry& entry = menu.entries[i];
        if (is_bar(menu)) draw_entry(window, 0, entry.col, text_width(entry.def.label) + 2, entry, i == menu.current);
        else draw_entry(window, i, 0, window_cols(window), entry, i == menu.current);
    }
}

struct MenuRun {
    Menu& main;
    Menu* pulled = nullptr;  // the open pull-down of a bar menu
    int result = 0;
    bool ended = false;
    bool help_on_status = false;  // an entry's help is on the status line until the next event
};

Menu& active(MenuRun& run) { return run.pulled ? *run.pulled : run.main; }

// Does nothing when no pull-down is open, so callers need not check. The menu's `current` is left
// alone, and the next opening starts at the same entry.
void close_pull_down(MenuRun& run) {
    if (run.pulled == nullptr) return;
    run.pulled->window.reset();
    run.pulled->open = false;
    run.pulled = nullptr;
    screen_refresh();
}

void open_pull_down(MenuRun& run) {
    MenuEntry& entry = run.main.entries[run.main.current];
    if (entry.submenu == nullptr) return;
    Menu& sub = *entry.submenu;
    // Resumes at the entry used last, or at the next selectable one if that has been greyed since.
    // When none is selectable `current` becomes -1, which choose() and the F1 key check for.
    sub.current = sub.entries[std::max(sub.current, 0)].selectable ? std::max(sub.current, 0)
                                                                     : step_selectable(sub, sub.current, 1);
    // Row 1 is just below the bar. Starting one column to the left leaves room for the border, so
    // the labels line up with the bar's label.
    sub.def.row = 1;
    open_window(sub, entry.col - 1);
    sub.open = true;
    run.pulled = &sub;
}

// Return values are dropped here: a MENU_END from an on_show function does not end the menu, one
// from a chosen entry does.
void show_menu(MenuRun& run) {
    for (MenuFunction& function : run.main.on_show) function(run.main);
}

// The pull-down is closed before the function runs, so the function finds the screen without it.
// `entry` stays valid, since closing destroys the window and not the menu. After MENU_END the
// on_show functions are not run again.
void call(MenuRun& run, MenuEntry& entry) {
    close_pull_down(run);
    screen_refresh();
    int result = entry.function(run.main);
    if (result == MENU_END) {
        run.result = result;
        run.ended = true;
        return;
    }
    show_menu(run);
}

// An entry that cannot be chosen says why instead: its help, on the status
// line.
void show_unselectable(MenuRun& run, const MenuEntry& entry) {
    status_line_write(help_summary(entry.def.help));
    run.help_on_status = true;
}

void choose(MenuRun& run) {
    Menu& menu = active(run);
    if (menu.current < 0) return;
    MenuEntry& entry = menu.entries[menu.current];
    if (!entry.selectable) show_unselectable(run, entry);
    else if (entry.submenu) open_pull_down(run);
    else call(run, entry);
}

void move(MenuRun& run, int step) {
    Menu& menu = active(run);
    int target = step_entry(menu, menu.current, step);
    if (target >= 0) menu.current = target;
}

void move_bar(MenuRun& run, int step) {
    bool reopen = run.pulled != nullptr;
    close_pull_down(run);
    int target = step_entry(run.main, run.main.current, step);
    if (target >= 0) run.main.current = target;
    if (reopen && run.main.entries[run.main.current].submenu) open_pull_down(run);
}

bool hot_key(MenuRun& run, char32_t key) {
    Menu& menu = active(run);
    for (int i = 0; i < entry_count(menu); ++i) {
        const MenuEntry& entry = menu.entries[i];
        if (entry.def.hot_key != 0 &&
            std::towlower(static_cast<wint_t>(key)) == std::towlower(static_cast<unsigned char>(entry.def.hot_key))) {
            menu.current = i;
            choose(run);
            return true;
        }
    }
    return false;
}

// The entry of `menu` under a screen cell, or -1.
int entry_at(const Menu& menu, const Event& event) {
    if (!menu.window) return -1;
    int row = 0, col = 0;
    if (!window_interior_at(*menu.window, event.row, event.col, row, col)) return -1;
    for (int i = 0; i < entry_count(menu); ++i) {
        const MenuEntry& entry = menu.entries[i];
        if (is_bar(menu) ? col >= entry.col && col < entry.col + text_width(entry.def.label) + 2 : row == i)
            return i;
    }
    return -1;
}

void mouse_event(MenuRun& run, const Event& event) {
    bool press = event.code == mouse::LEFT_PRESS, release = event.code == mouse::LEFT_RELEASE;
    if (!press && !release) return;
    // An open pull-down is asked first. A miss there goes on to the main menu below, and a press
    // that misses both closes the pull-down.
    if (run.pulled) {
        int index = entry_at(*run.pulled, event);
        if (index >= 0) {
            run.pulled->current = index;
            if (release) choose(run);
            return;
        }
    }
    int index = entry_at(run.main, event);
    if (index < 0) {
        if (press) close_pull_down(run);
        return;
    }
    bool pulls_down = run.main.entries[index].submenu != nullptr;
    if (press) {
        // A press on the bar entry whose pull-down is open closes it for good; on another entry it
        // closes the old one and opens the new. This must be worked out before close_pull_down()
        // clears `pulled`.
        bool reopen = !(run.pulled && run.main.current == index);
        close_pull_down(run);
        run.main.current = index;
        if (pulls_down && reopen) open_pull_down(run);
    } else if (!pulls_down && run.main.current == index) {
        // Reached on release over an entry without a pull-down, and just when the press had made
        // that entry current. A button pressed on one entry and released on another chooses
        // nothing in the main menu.
        choose(run);
    }
}

// Handles what the event table left to the menu. With a bar and nothing pulled down, Down does
// what Enter does and Up does nothing. ESC closes a pull-down but does not leave the menu. A
// character that is no hot key beeps.
void standard_event(MenuRun& run, const Event& event) {
    bool bar = is_bar(run.main);
    switch (event.code) {
    case key::LEFT:
    case key::RIGHT:
        if (bar) move_bar(run, event.code == key::RIGHT ? 1 : -1);
        break;
    case key::UP:
    case key::DOWN:
        if (run.pulled || !bar) move(run, event.code == key::DOWN ? 1 : -1);
        else if (event.code == key::DOWN) choose(run);
        break;
    case key::ENTER: choose(run); break;
    case key::ESC: close_pull_down(run); break;
    case key::F1: {
        Menu& menu = active(run);
        help_show(menu.current >= 0 ? std::string_view(menu.entries[menu.current].def.help) : std::string_view{});
        break;
    }
    default:
        if (is_mouse(event.code)) mouse_event(run, event);
        else if (is_character(event.code) && !hot_key(run, static_cast<char32_t>(event.code))) screen_beep();
    }
}

}  // namespace

// Works from any menu of the tree, since it starts at the root. A menu without a window is skipped
// by draw(), so a call before mn_proc() draws no entries.
void menu_redraw(Menu& menu) {
    draw(*menu.root);
    for (auto& sub : menu.root->owned)
        if (sub->open) draw(*sub);
    screen_refresh();
}

int mn_proc(Menu& menu) {
    MenuRun run{menu};
    if (!menu.entries[std::clamp(menu.current, 0, entry_count(menu) - 1)].selectable)
        menu.current = step_selectable(menu, menu.current, 1);
    open_window(menu, -1);
    status_line_write(menu.def.status);
    menu_redraw(menu);
    show_menu(run);
    while (!run.ended) {
        menu_redraw(menu);
        EventContext context{event_get(), nullptr, &active(run)};
        if (run.help_on_status) {
            status_line_write(menu.def.status);
            run.help_on_status = false;
        }
        switch (dispatch_event(menu_events(), context)) {
        case Action::standard: standard_event(run, context.event); break;
        case Action::accept: choose(run); break;
        case Action::quit: close_pull_down(run); break;
        case Action::done: break;
        }
    }
    close_pull_down(run);
    menu.window.reset();
    screen_refresh();
    return run.result;
}

void status_line_write(std::string_view text) {
    std::unique_ptr<Window>& window = status_window();
    if (!window) {
        window = window_open(WindowSpec{STATUS_LINE_ROW, 0, 1, SCREEN_COLS, Border::none, false, {}, false,
                                        Attr::status});
        window_show(*window);
    }
    window_move(*window, 0, 0);
    v_st(text, *window);
    screen_refresh();
}

}  // namespace grabtune::ui
