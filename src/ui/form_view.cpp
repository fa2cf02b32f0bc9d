// The view of a scrollable form: which rows of its virtual area the window
// shows. It follows the current item, and it can also show rows the cursor
// cannot reach (display-only items past the last selectable one), which
// would otherwise never come into sight.
#include <algorithm>

#include "ui/form_internal.hpp"

namespace grabtune::ui {

namespace {

// The last virtual row that holds an item or a background text or line;
// below it the area is empty, and the view does not go there.
int last_filled_row(const Form& form) {
    int last = 0;
    for (const auto& item : form.items) last = std::max(last, item->row);
    for (const Background& text : form.background) last = std::max(last, text.row);
    return last;
}

}  // namespace

bool form_scrollable(const Form& form) { return form.virtual_rows > 0 && form.window != nullptr; }

int form_last_top(const Form& form) {
    if (!form_scrollable(form)) return 0;
    const int rows = window_rows(*form.window);
    return std::clamp(last_filled_row(form) - rows + 1, 0, std::max(0, form.virtual_rows - rows));
}

void form_show_item(Form& form, const Item& item) {
    if (!form_scrollable(form)) return;
    const int rows = window_rows(*form.window);
    if (item.row < form.top) form.top = item.row;
    if (item.row >= form.top + rows) form.top = item.row - rows + 1;
    form.top = std::clamp(form.top, 0, form_last_top(form));
}

bool form_scroll(Form& form, int rows) {
    const int top = std::clamp(form.top + rows, 0, form_last_top(form));
    if (top == form.top) return false;
    form.top = top;
    return true;
}

void form_scroll_keeping(Form& form, const Item& item, int direction) {
    if (!form_scrollable(form)) return;
    const int rows = window_rows(*form.window);
    const int farthest = direction > 0 ? std::min(form_last_top(form), item.row) : item.row - rows + 1;
    if ((farthest - form.top) * direction > 0) form.top = std::max(farthest, 0);
}

}  // namespace grabtune::ui
