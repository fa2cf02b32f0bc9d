// Drawing a form: background, items, scroll position, message line, cursor.
#include <algorithm>

#include "ui/form_internal.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

// A form that is not running has no current item, so nothing in it is drawn highlighted.
bool is_current(const Form& form, const Item& item) { return form.running && form.current == item.number; }

void draw_field(Form& form, Item& item, int row) {
    Window& window = *form.window;
    if (!item.prompt.empty()) window_write(window, row, item.col, item.prompt, form.spec.attr);
    int width = item.display_width;
    // Stays empty when the offset is at or past the end of the text, which also keeps substr from
    // throwing. The current field is never shortened, so its columns match the cursor position
    // that place_cursor works out.
    std::u32string shown;
    if (item.shortened && !is_current(form, item)) shown = utf8_to_u32(shorten_middle(u32_to_utf8(item.text), width));
    else if (item.offset < static_cast<int>(item.text.size())) shown = item.text.substr(item.offset, width);
    // Padding to the full width paints the whole field in its attribute, so its extent is visible
    // even with little or no text.
    shown.resize(width, U' ');
    Attr attr = is_current(form, item) && !item.display_only ? Attr::highlight : item.attr;
    window_write(window, row, item.data_col, std::u32string_view(shown), attr, width);
}

void draw_button(Form& form, const Item& item, int row) {
    Attr attr = is_current(form, item) ? Attr::highlight : Attr::button;
    // The label is read through its pointer at each drawing, so a changed string shows at the next
    // redraw. A button without one is drawn as an empty text.
    window_write(*form.window, row, item.col, item.label ? *item.label : std::string{}, attr);
}

void place_cursor(Form& form) {
    Item* item = form_current(form);
    if (!form.running || item == nullptr || item->kind != ItemKind::field || item->display_only) {
        screen_cursor(-1, -1);
        return;
    }
    int row = item->row - form.top;
    // The cursor can stand just past the last column shown, so it is held on that column: with
    // width 10, offset 2 and cursor 12, the difference of 10 becomes 9.
    int col = item->data_col + std::min(item->cursor - item->offset, item->display_width - 1);
    // The current field may be scrolled out of view; it then gets the same -1, -1 as a form with
    // no field to edit.
    if (row < 0 || row >= window_rows(*form.window)) {
        screen_cursor(-1, -1);
        return;
    }
    screen_cursor(window_top(*form.window) + row, window_left(*form.window) + col);
}

}  // namespace

// The message line opens with the first message the form has.
void form_draw_message(Form& form) {
    if (!form.message_window) {
        if (form.message_text.empty()) return;
        form.message_window = window_open(WindowSpec{.row = STATUS_LINE_ROW, .col = 0, .height = 1,
                                                     .width = SCREEN_COLS, .border = Border::none, .title = {},
                                                     .attr = Attr::message});
    }
    if (!window_shown(*form.message_window)) window_show(*form.message_window);
    // Once open, the window is kept: an empty message then just blanks the line.
    window_clear(*form.message_window);
    window_write(*form.message_window, 0, 0, form.message_text, Attr::message);
}

void form_redraw(Form& form) {
    // The form has no window until it is shown, so a redraw before that does nothing.
    if (!form.window) return;
    Window& window = *form.window;
    window_clear(window);
    for (const Background& item : form.background) {
        int row = item.row - form.top;
        if (item.text.empty()) window_hline(window, row, item.col, item.line_length, item.attr);
        else window_write(window, row, item.col, item.text, item.attr);
    }
    for (auto& item : form.items) {
        // Converts a row of the virtual area to a window row: item row 12 with top 5 lands on row
        // 7. Items outside the window are skipped.
        int row = item->row - form.top;
        if (row < 0 || row >= window_rows(window)) continue;
        if (item->kind == ItemKind::field) draw_field(form, *item, row);
        else draw_button(form, *item, row);
    }
    // The bar spans the rows the view can reach, so that its thumb is at the
    // track's end when the form's last rows are in sight.
    if (form_scrollable(form))
        window_set_scroll(window, form.top, window_rows(window), form_last_top(form) + window_rows(window));
    form_draw_message(form);
    place_cursor(form);
    // The refresh comes last, so that items, message and cursor position are all in place before
    // the screen is updated.
    screen_refresh();
}

}  // namespace grabtune::ui
