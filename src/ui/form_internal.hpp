// Internal to the form modules.
#pragma once

#include "ui/form.hpp"

namespace grabtune::ui {

void form_draw_message(Form& form);
// Runs the field's type check and validation; false keeps the cursor there.
bool form_check_field(Form& form, Item& item);
// Editing keys in the current field.
void field_edit_key(Form& form, Item& item, int code);
bool item_selectable(const Item& item);

}  // namespace grabtune::ui
