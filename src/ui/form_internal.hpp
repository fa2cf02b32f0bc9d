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

}  // namespace grabtune::ui
