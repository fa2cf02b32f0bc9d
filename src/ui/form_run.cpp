// Running a form: the event loop, moving between items, the checks, accept
// and cancel, push buttons, the message line and the error window.
#include <algorithm>

#include "ui/choice_list.hpp"
#include "ui/field_types.hpp"
#include "ui/form_internal.hpp"
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

int item_count(const Form& form) { return static_cast<int>(form.items.size()); }

void enter_item(Form& form) {
    Item* item = form_current(form);
    if (item == nullptr) return;
    field_enter_afresh(*item);
    form.message_text = item->message.empty() ? form.message : item->message;
    form_show_item(form, *item);
}

// After a program function ran: the item it asked for becomes current.
void apply_next_item(Form& form) {
    if (form.next_item < 0) return;
    int target = form.next_item;
    // The request is cleared before it is used, so it takes effect once. A target out of range or
    // already current is dropped; a valid one becomes current without leave_current being run for
    // the old item.
    form.next_item = -1;
    if (target < item_count(form) && target != form.current) {
        form.current = target;
        enter_item(form);
    }
}

// The next selectable item from `from` in direction `step`, wrapping; -1
// when there is none.
int find_selectable(const Form& form, int from, int step) {
    int count = item_count(form);
    for (int i = 1; i <= count; ++i) {
        // Adding count after the first remainder keeps the index from going negative: with 5
        // items, from 0 and step -1, -1 becomes 4. The item at `from` is tried last, so it is
        // returned when no other one is selectable.
        int index = ((from + step * i) % count + count) % count;
        if (item_selectable(*form.items[index])) return index;
    }
    return -1;
}

int last_selectable(const Form& form) {
    for (int i = item_count(form) - 1; i >= 0; --i)
        if (item_selectable(*form.items[i])) return i;
    return -1;
}

// Whether an item the cursor can reach lies on a row past `item`'s in
// `direction` (1 down, -1 up).
bool selectable_beyond(const Form& form, const Item& item, int direction) {
    for (const auto& other : form.items)
        if (item_selectable(*other) && (other->row - item.row) * direction > 0) return true;
    return false;
}

// False means the item must stay current, and callers have to stop there. A failed check may
// itself have asked for another item, which is applied here. The leave function runs only after
// the check has passed, but also for an unchanged field.
bool leave_current(Form& form) {
    Item* item = form_current(form);
    if (item == nullptr) return true;
    if (item->kind == ItemKind::field && item->changed && !form_check_field(form, *item)) {
        apply_next_item(form);
        return false;
    }
    if (item->leave) item->leave(form, *item);
    return true;
}

void accept(Form& form) {
    // The cursor leaves the current item as the form closes.
    if (!leave_current(form)) return;
    // Looks for fields other than the current one that are still marked changed. The first to fail
    // becomes current directly, because leave_current has already run for the old item.
    for (auto& item : form.items) {
        if (item->kind != ItemKind::field || !item->changed) continue;
        if (!form_check_field(form, *item)) {
            form.current = item->number;
            enter_item(form);
            apply_next_item(form);
            return;
        }
    }
    // Runs when every changed field has passed; a result of 0 keeps the form open.
    if (form.exit_check && form.exit_check(form) == 0) {
        apply_next_item(form);
        return;
    }
    // field_store is called only after all checks have passed, so an accept that is refused stores
    // nothing.
    for (auto& item : form.items) field_store(*item);
    form.exit_requested = true;
    form.exit_code = FM_ACCEPT;
}

bool confirm_quit() {
    // The 4 extra columns are the two borders and one blank on each side of the question.
    int width = static_cast<int>(std::string_view(QUIT_QUESTION).size()) + 4;
    auto window = window_open(WindowSpec{11, (SCREEN_COLS - width) / 2, 3, width, Border::single_line, true,
                                         {}, false, Attr::error, Attr::error});
    window_write(*window, 0, 1, QUIT_QUESTION, Attr::error);
    window_show(*window);
    screen_cursor(-1, -1);
    // Only y or n ends this loop; other presses beep and are used up, so they do not reach the
    // form.
    for (;;) {
        screen_refresh();
        Event event = wait_for_press();
        if (event.code == 'y' || event.code == 'Y') return true;
        if (event.code == 'n' || event.code == 'N') return false;
        screen_beep();
    }
}

// Neither checks nor stores fields. When the question is answered with no, exit_requested stays
// unset and the form runs on.
void quit(Form& form) {
    if (form.quit_confirmation && !confirm_quit()) return;
    form.exit_requested = true;
    form.exit_code = FM_CANCEL;
}

void press(Form& form, Item& item) {
    int result = item.press ? item.press(form, item) : PB_STAY;
    // Comes before the result is handled, so that PB_ACCEPT leaves and checks the item the button
    // function asked for, not the button. PB_EXIT closes without checks or storing, and a button
    // without a function stays in the form.
    apply_next_item(form);
    if (result == PB_EXIT) {
        form.exit_requested = true;
        form.exit_code = FM_BUTTON_EXIT;
    } else if (result == PB_CANCEL) {
        quit(form);
    } else if (result == PB_ACCEPT) {
        accept(form);
    }
}

// A changed field is checked before the target is chosen, since its check
// may change which items can be selected. When the current item is the only
// selectable one, the cursor comes back to it and enters it afresh.
void move_by(Form& form, int step) {
    Item* item = form_current(form);
    // A check that passes clears changed, so leave_current does not check the same field a second
    // time.
    if (item && item->kind == ItemKind::field && item->changed && !form_check_field(form, *item)) {
        apply_next_item(form);
        return;
    }
    int target = find_selectable(form, form.current, step);
    if (target < 0) return;
    // form_move_to returns at once for the current item, so the case of a single selectable item
    // has to leave and enter it here.
    if (target != form.current) {
        form_move_to(form, target);
    } else if (leave_current(form)) {
        enter_item(form);
        apply_next_item(form);
    }
}

// Enter: a button is pressed; in a field the cursor moves on, and past the
// last item the form is accepted when it exits automatically.
void enter_key(Form& form, Item* item) {
    if (item && item->kind == ItemKind::button) {
        press(form, *item);
        return;
    }
    // Skipped and display-only items at the end do not count: if item 4 of 0 to 4 is skipped,
    // Enter in item 3 accepts.
    if (form.auto_exit && form.current == last_selectable(form)) accept(form);
    else move_by(form, 1);
}

// Page Up and Down move to the farthest item at most a window height away
// (or to the next one beyond, when none is that near).
void page(Form& form, int direction) {
    Item* item = form_current(form);
    if (item == nullptr || !form.window) return;
    int from = item->row;
    int goal = from + direction * window_rows(*form.window);
    int within = -1, beyond = -1;  // farthest item within the page, nearest one past it
    for (auto& candidate : form.items) {
        int distance = (candidate->row - from) * direction;
        if (!item_selectable(*candidate) || distance <= 0) continue;
        auto distance_of = [&](int index) { return (form.items[index]->row - from) * direction; };
        if ((goal - candidate->row) * direction >= 0) {
            if (within < 0 || distance > distance_of(within)) within = candidate->number;
        } else if (beyond < 0 || distance < distance_of(beyond)) {
            beyond = candidate->number;
        }
    }
    int target = within >= 0 ? within : beyond;
    if (target < 0) {
        // Nothing to move to: the rows beyond, which the cursor cannot
        // reach, come into view.
        form_scroll(form, direction * window_rows(*form.window));
    } else if (form_move_to(form, target) && !selectable_beyond(form, *form.items[target], direction)) {
        form_scroll_keeping(form, *form.items[target], direction);
    }
}

// Up and Down on the first or last row the cursor can reach scroll a
// scrollable form's view a row further while there are rows beyond it; then
// they wrap as Tab does.
void arrow(Form& form, int direction) {
    Item* item = form_current(form);
    if (item && form_scrollable(form) && !selectable_beyond(form, *item, direction) && form_scroll(form, direction))
        return;
    move_by(form, direction);
}

// Home and End in a scrollable form: the first or last item the cursor can
// reach, with the view at the form's start or end.
void to_end(Form& form, int direction) {
    int target = direction > 0 ? last_selectable(form) : find_selectable(form, -1, 1);
    if (target < 0 || !form_move_to(form, target)) return;
    form.top = direction > 0 ? form_last_top(form) : 0;
}

// Keys that act on the current item show it first, wherever the view was
// scrolled to; these only move the view or the cursor.
bool moves_view(int code) {
    return is_mouse(code) || code == key::UP || code == key::DOWN || code == key::PAGE_UP ||
           code == key::PAGE_DOWN || code == key::HOME || code == key::END || code == key::RESIZE ||
           code == key::REDRAW;
}

void mouse_event(Form& form, const Event& event) {
    int bar = form.window ? window_scroll_bar_col(*form.window) : -1;
    if (bar >= 0 && event.code == mouse::LEFT_PRESS && event.col == form.window->spec.col + bar &&
        window_contains(*form.window, event.row, event.col)) {
        // The bar is split at half the window height: with height 10, offsets 0 to 5 page up and 6
        // to 9 page down.
        page(form, event.row - form.window->spec.row <= form.window->spec.height / 2 ? -1 : 1);
        return;
    }
    Item* target = form_item_at(form, event.row, event.col);
    if (target == nullptr) return;
    if (event.code == mouse::LEFT_RELEASE) {
        if (!form_move_to(form, target->number)) return;
        // The move may have ended on another item, if a function asked for one. The button is
        // pressed only when it really became current.
        if (target->kind == ItemKind::button && form.current == target->number) press(form, *target);
    } else if (event.code == mouse::LEFT_DOUBLE) {
        if (form_move_to(form, target->number) && target->kind == ItemKind::field) kd_clist(form);
    }
}

void perform(Form& form, Action action, const Event& event) {
    switch (action) {
    case Action::standard: form_standard_event(form, event); break;
    case Action::accept: accept(form); break;
    case Action::quit: quit(form); break;
    case Action::done: break;
    }
}

}  // namespace

// The one test for where Tab, the arrows, paging and the mouse may go.
bool item_selectable(const Item& item) { return !item.skip && !item.display_only; }

// The type check comes first, and validation sees only text that passed it. Only type errors are
// shown here, so a validation function has to report its own. On failure changed is not cleared
// here, so the field is checked again before it can be left.
bool form_check_field(Form& form, Item& item) {
    std::string error = field_type_error(item);
    if (!error.empty()) show_error(error);
    bool accepted = error.empty() && (!item.validation || item.validation(form, item) != 0);
    if (!accepted) {
        field_enter_afresh(item);
        return false;
    }
    item.changed = false;
    return true;
}

// `target` must be a valid index, as it is not checked. True means the old item was left, not that
// `target` is now current: apply_next_item may have moved on.
bool form_move_to(Form& form, int target) {
    if (target == form.current) return true;
    if (!leave_current(form)) return false;
    form.current = target;
    enter_item(form);
    apply_next_item(form);
    return true;
}

Item* form_item_at(Form& form, int screen_row, int screen_col) {
    int row = 0, col = 0;
    if (!form.window || !window_interior_at(*form.window, screen_row, screen_col, row, col)) return nullptr;
    // Turns a window row into a form row, as items keep their unscrolled rows.
    row += form.top;
    for (auto& item : form.items) {
        if (!item_selectable(*item) || item->row != row) continue;
        // A field can be hit from its prompt to the end of its data: col 2, data_col 10 and
        // display_width 5 cover columns 2 to 14.
        int end = item->kind == ItemKind::field ? item->data_col + item->display_width
                                                : item->col + (item->label ? text_width(*item->label) : 0);
        if (col >= item->col && col < end) return item.get();
    }
    return nullptr;
}

void form_standard_event(Form& form, const Event& event) {
    Item* item = form_current(form);
    bool in_field = item && item->kind == ItemKind::field;
    switch (event.code) {
    case key::TAB: move_by(form, 1); break;
    case key::BACKTAB: move_by(form, -1); break;
    case key::DOWN: arrow(form, 1); break;
    case key::UP: arrow(form, -1); break;
    case key::HOME:
    case key::END:
        if (form_scrollable(form)) to_end(form, event.code == key::END ? 1 : -1);
        else if (in_field) field_edit_key(form, *item, event.code);
        break;
    case key::ENTER: enter_key(form, item); break;
    case key::PAGE_UP: page(form, -1); break;
    case key::PAGE_DOWN: page(form, 1); break;
    case key::F1: help_show(item && !item->help.empty() ? item->help : form.help); break;
    case key::F2: kd_clist(form); break;
    case key::F10: accept(form); break;
    case key::ESC: quit(form); break;
    case key::RESIZE:
    case key::REDRAW: break;  // the screen was repainted; the field stays as it was
    case key::LEFT:
    case key::RIGHT:
        if (in_field) field_edit_key(form, *item, event.code);
        else move_by(form, event.code == key::RIGHT ? 1 : -1);
        break;
    default:
        if (is_mouse(event.code)) mouse_event(form, event);
        else if (in_field) field_edit_key(form, *item, event.code);
    }
}

int fm_proc(int start_item, Form& form) {
    if (!form.window) form.window = window_open(form.spec);
    window_show(*form.window);
    fm_updflds(form);
    form.running = true;
    form.exit_requested = false;
    form.exit_code = FM_CANCEL;
    form.current = std::clamp(start_item, 0, std::max(0, item_count(form) - 1));
    if (item_count(form) > 0 && !item_selectable(*form.items[form.current])) {
        int first = find_selectable(form, form.current - 1, 1);
        if (first >= 0) form.current = first;
    }
    enter_item(form);
    if (form.start) {
        form.start(form);
        apply_next_item(form);
    }
    while (!form.exit_requested) {
        form_redraw(form);
        EventContext context{event_get(), &form};
        if (Item* current = form_current(form); current && !moves_view(context.event.code))
            form_show_item(form, *current);
        EventTable& table = form.events.handlers.count(context.event.code) ? form.events : form_events();
        perform(form, dispatch_event(table, context), context.event);
        // A handler may have asked for the next item, also one that did the
        // work itself (Action::done).
        apply_next_item(form);
    }
    form.running = false;
    window_hide(*form.window);
    if (form.message_window) window_hide(*form.message_window);
    screen_cursor(-1, -1);
    screen_refresh();
    return form.exit_code;
}

void message_line_write(Form& form, std::string_view text) {
    // Outside a run the text also becomes the form's standing message, which enter_item falls back
    // on. During a run it lasts only until the next item is entered.
    if (!form.running) form.message = std::string(text);
    form.message_text = std::string(text);
    form_draw_message(form);
    screen_refresh();
}

void show_error(std::string_view text) {
    std::vector<std::string> lines;
    // The comparison with <= lets an empty text still give one line, and a text ending in a line
    // break give a last empty one, dropped below.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, text_width(line));
    width = std::min(width + 4, SCREEN_COLS);
    // Lines beyond the height limit are not shown; the loop below runs to height - 2, which never
    // exceeds the number of lines.
    int height = std::min(static_cast<int>(lines.size()) + 2, SCREEN_ROWS - 2);
    auto window = window_open(WindowSpec{(SCREEN_ROWS - height) / 2, (SCREEN_COLS - width) / 2, height, width,
                                         Border::single_line, true, {}, false, Attr::error, Attr::error});
    for (int i = 0; i < height - 2; ++i) window_write(*window, i, 1, lines[i], Attr::error);
    window_show(*window);
    screen_refresh();
    wait_for_press();
    window_hide(*window);
    screen_refresh();
}

// Returns the chosen row, or -1 when the field has no list or nothing was chosen. The row is
// returned even if the check then rejects the value.
int kd_clist(Form& form) {
    Item* item = form_current(form);
    if (item == nullptr || item->kind != ItemKind::field || item->choice_list == nullptr || item->display_only) {
        screen_beep();
        return -1;
    }
    const ChoiceList& list = *item->choice_list;
    int start = 0;
    // The popup opens on the row equal to the field's value, compared without trailing blanks; on
    // the first row when none matches, on the last of several that do.
    std::string current = fld_get(*item);
    for (int i = 0; i < static_cast<int>(list.rows.size()); ++i)
        if (trim_right(list.rows[i]) == current) start = i;
    int row = window_top(*form.window) + item->row - form.top;
    int col = window_left(*form.window) + item->data_col;
    int chosen = choice_list_popup(list, choice_window_near(list, row, col), start);
    if (chosen >= 0) {
        fld_put(*item, trim_right(list.rows[chosen]), true);
        form_check_field(form, *item);
        apply_next_item(form);
    }
    return chosen;
}

}  // namespace grabtune::ui
