// Internal to the form modules.
#pragma once

#include "ui/form.hpp"

namespace grabtune::ui {

void form_draw_message(Form& form);
// Editing starts over, as when the cursor comes into the field: at its
// start, and the first character typed replaces the text.
void field_enter_afresh(Item& item);
// Editing keys in the current field.
void field_edit_key(Form& form, Item& item, int code);
bool item_selectable(const Item& item);

// The view of a scrollable form (form_view.cpp); nothing changes in a form
// that does not scroll.
bool form_scrollable(const Form& form);
// The view's last first row: the form's last filled row at the window's
// bottom (or the virtual area's end, when that comes first).
int form_last_top(const Form& form);
// The view moves as little as it must to show `item`.
void form_show_item(Form& form, const Item& item);
// The view moves by `rows` (negative: up), no farther than its start and
// form_last_top; false when it could not move.
bool form_scroll(Form& form, int rows);
// The view moves as far as it can in `direction` (1 down, -1 up) with
// `item` still in it.
void form_scroll_keeping(Form& form, const Item& item, int direction);

}  // namespace grabtune::ui
