// What the register list and its field editor share: the list itself, the
// label shown beside a value, the choice list of an item's labels, and the
// mouse double click and F2 on a row.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/product_model.hpp"
#include "ui/form.hpp"

namespace grabtune {

// The register list while it runs. Item i of the form is the value field of
// register i; the label fields come after them.
struct RegisterList {
    ProductModel& model;
    std::unique_ptr<ui::Form> form;
    std::vector<std::string> labels;      // sized once: label fields point into it
    std::vector<ui::Item*> label_fields;  // per register; none without labels
};

// The leave check of a register row: protected bits put back with the
// message, the mark, the label of the value.
void leave_register_row_item(RegisterList& list, ui::Item& row);
// The field editor of the register of `row`, the list's current row.
void edit_register_fields(RegisterList& list, ui::Item& row);

// A display-only field at (row, col) showing `text`, which outlives the form.
ui::Item* define_label_field(ui::Form& form, int row, int col, std::string& text);
void show_value_label(ui::Item& label_field, std::string& text, const ValueLabels& labels,
                      std::uint32_t value);

// The choice list of `labels` (2^width entries) opened from `field` on the
// entry of its value. The chosen entry's value becomes the field's text,
// still to be checked; false when the list was left without a choice.
bool choose_value_label(ui::Form& form, ui::Item& field, const ValueLabels& labels, int width);

// A left double click: inside `form` the field under the mouse becomes
// current first, when there is one. False when the click was outside the
// form or the current field kept the cursor.
bool double_click_in_form(ui::Form& form, const ui::Event& event);

// The mouse and F2 of the register list and of the field editor, bound in
// the form's own table: F2, or a left double click inside the form, runs
// `row_action` on the form; the right button accepts.
void bind_row_events(ui::Form& form, std::function<void(ui::Form&)> row_action);

}  // namespace grabtune
