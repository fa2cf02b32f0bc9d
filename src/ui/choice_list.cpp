/*
 * Runs the pop-up choice list and builds the rows and the window it uses. A pop-up keeps its state
 * in one ListRun: each turn of its loop redraws, waits for an event and offers it to the list's
 * binding table, and what the table leaves as standard goes to the key, mouse or letter handling
 * here. Those handlers move the current row or set the chosen value, which ends the loop;
 * scrolling is left to the drawing.
 */
#include "ui/choice_list.hpp"

#include <algorithm>
#include <cwctype>

#include "ui/events.hpp"
#include "ui/form.hpp"
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

constexpr int MAX_VISIBLE_ROWS = 8;

struct ListRun {
    const ChoiceList& list;
    Window& window;
    int current = 0;
    int top = 0;
    int chosen = -2;  // -2 running, -1 left, else the accepted row
};

int list_count(const ListRun& run) { return static_cast<int>(run.list.rows.size()); }
int visible(const ListRun& run) { return std::max(1, window_rows(run.window)); }
int row_col(const ListRun& run) {
    return std::max(0, (window_cols(run.window) - std::max(run.list.width, 1)) / 2);
}

void draw(ListRun& run) {
    int count = list_count(run), shown = visible(run);
    // Scrolls no further than needed to keep the current row in view: with 8 rows shown, top 0 and
    // current 9, the lower bound is 2, so rows 2 to 9 appear.
    run.top = std::clamp(run.top, std::max(0, run.current - shown + 1), run.current);
    window_clear(run.window);
    int width = std::min(std::max(run.list.width, 1), window_cols(run.window));
    for (int i = 0; i < shown && run.top + i < count; ++i) {
        int row = run.top + i;
        Attr attr = row == run.current ? Attr::highlight : run.window.spec.attr;
        std::u32string text = utf8_to_u32(run.list.rows[row]);
        // Padded with blanks, or cut, to the full width so that the highlight covers the whole
        // row.
        text.resize(width, U' ');
        window_write(run.window, i, row_col(run), std::u32string_view(text), attr, width);
    }
    window_set_scroll(run.window, run.top, shown, count);
    screen_refresh();
}

// Steps past either end stop at the first or last row. The list must not be empty, or the clamp's
// bounds would cross; choice_list_popup() turns empty lists away.
void move_to(ListRun& run, int row) { run.current = std::clamp(row, 0, list_count(run) - 1); }

void jump_to_letter(ListRun& run, char32_t letter) {
    int count = list_count(run);
    // Begins after the current row and wraps round, so repeating a letter cycles through its rows;
    // the last step tests the current row itself.
    for (int step = 1; step <= count; ++step) {
        int row = (run.current + step) % count;
        std::u32string text = utf8_to_u32(run.list.rows[row]);
        std::size_t first = text.find_first_not_of(U' ');
        if (first != std::u32string::npos &&
            std::towlower(static_cast<wint_t>(text[first])) == std::towlower(static_cast<wint_t>(letter))) {
            run.current = row;
            return;
        }
    }
}

void mouse_event(ListRun& run, const Event& event) {
    int row = 0, col = 0;
    int bar = window_scroll_bar_col(run.window);
    if (bar >= 0 && event.col == run.window.spec.col + bar && window_contains(run.window, event.row, event.col)) {
        // The window's upper part pages up and the rest down: with 8 rows shown, offsets 0 to 4
        // from its top row go up.
        if (event.code == mouse::LEFT_PRESS) move_to(run, run.current + (event.row - run.window.spec.row <= visible(run) / 2 ? -visible(run) : visible(run)));
        return;
    }
    if (!window_interior_at(run.window, event.row, event.col, row, col)) return;
    // A short list can leave blank lines below its last row; clicks there do nothing.
    if (run.top + row >= list_count(run)) return;
    if (event.code == mouse::LEFT_PRESS) move_to(run, run.top + row);
    if (event.code == mouse::LEFT_DOUBLE) {
        move_to(run, run.top + row);
        run.chosen = run.current;
        // The list closes under the pointer: what it covered must not get
        // the rest of the click.
        event_consume_release(event.code);
    }
}

void standard_event(ListRun& run, const Event& event) {
    int page = visible(run);
    switch (event.code) {
    case key::UP: move_to(run, run.current - 1); break;
    case key::DOWN: move_to(run, run.current + 1); break;
    case key::PAGE_UP: move_to(run, run.current - page); break;
    case key::PAGE_DOWN: move_to(run, run.current + page); break;
    case key::HOME: move_to(run, 0); break;
    case key::END: move_to(run, list_count(run) - 1); break;
    case key::ENTER: run.chosen = run.current; break;
    case key::ESC: run.chosen = -1; break;
    case key::F1: help_show({}); break;
    default:
        if (is_mouse(event.code)) mouse_event(run, event);
        else if (is_character(event.code)) jump_to_letter(run, static_cast<char32_t>(event.code));
    }
}

}  // namespace

std::unique_ptr<ChoiceList> mf_def(int rows, int width) {
    auto list = std::make_unique<ChoiceList>();
    list->rows.reserve(std::max(rows, 0));
    list->width = width;
    return list;
}

void mf_rowins(ChoiceList& list, std::string_view text, int row) {
    // An index out of range appends rather than failing.
    if (row < 0 || row > static_cast<int>(list.rows.size())) row = static_cast<int>(list.rows.size());
    list.rows.insert(list.rows.begin() + row, std::string(text));
}

void mf_free(std::unique_ptr<ChoiceList>& list) { list.reset(); }

void sf_clist(Item& item, ChoiceList* list) { item.choice_list = list; }

int choice_list_popup(const ChoiceList& list, const WindowSpec& spec, int start) {
    if (list.rows.empty()) {
        screen_beep();
        return -1;
    }
    std::unique_ptr<Window> window = window_open(spec);
    window_show(*window);
    ListRun run{list, *window};
    move_to(run, start);
    while (run.chosen == -2) {
        draw(run);
        EventContext context{event_get()};
        switch (dispatch_event(list_events(), context)) {
        case Action::standard: standard_event(run, context.event); break;
        case Action::accept: run.chosen = run.current; break;
        case Action::quit: run.chosen = -1; break;
        case Action::done: break;
        }
    }
    window_hide(*window);
    screen_refresh();
    return run.chosen;
}

WindowSpec choice_window_near(const ChoiceList& list, int row, int col) {
    WindowSpec spec;
    int longest = list.width;
    for (const std::string& text : list.rows) longest = std::max(longest, text_width(text));
    // The cap at the screen's width also keeps the upper bound of the column clamp below from
    // going negative.
    spec.width = std::min(longest + 2, SCREEN_COLS);
    spec.height = std::min(static_cast<int>(list.rows.size()), MAX_VISIBLE_ROWS) + 2;
    spec.scroll_bar = static_cast<int>(list.rows.size()) > MAX_VISIBLE_ROWS;
    spec.shadow = true;
    spec.col = std::clamp(col - 1, 0, SCREEN_COLS - spec.width);
    spec.row = row + 1;
    // Twelve rows make a height of 10; opened from row 20 the window would run past the status
    // line, so it starts at row 10 and ends on row 19, just above the field.
    if (spec.row + spec.height > STATUS_LINE_ROW) spec.row = std::max(0, row - spec.height);
    return spec;
}

}  // namespace grabtune::ui
