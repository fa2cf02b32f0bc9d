// Labels beside register and field values, their choice list, and the
// events of the rows.
#include <algorithm>

#include "registers/register_editor.hpp"
#include "registers/screens/register_rows.hpp"
#include "ui/choice_list.hpp"
#include "ui/events.hpp"

namespace grabtune {

ui::Item* define_label_field(ui::Form& form, int row, int col, std::string& text) {
    ui::Item* item = ui::fld_def(form, row, col, "", -1, std::string(LABEL_COLUMNS, 'X'), &text);
    ui::sf_opt(*item, ui::FieldOption::display_only, true);
    ui::sf_att(*item, ui::Attr::normal);
    return item;
}

void show_value_label(ui::Item& label_field, std::string& text, const ValueLabels& labels,
                      std::uint32_t value) {
    // The string is filled before fld_upd, which gets only the field and so has to find the new
    // label through the string bound in define_label_field.
    text = value_label_text(labels, value);
    ui::fld_upd(label_field);
}

bool choose_value_label(ui::Form& form, ui::Item& field, const ValueLabels& labels, int width) {
    // The mask plus one is the number of values the field can hold: width 3 gives 7 + 1 = 8 rows.
    // MAX_LABELS caps the count, which also bounds the index into `labels` below.
    int count = static_cast<int>(std::min<std::uint32_t>(field_mask(width) + 1, MAX_LABELS));
    std::unique_ptr<ui::ChoiceList> list = ui::mf_def(count, LABEL_LIST_COLUMNS);
    for (int k = 0; k < count; ++k) ui::mf_rowins(*list, labels[k]);
    std::uint32_t current = 0;
    // The list opens on row 0 when the field gives no value or its value lies past the last row.
    int start = ui::fld_get(field, current) && current < static_cast<std::uint32_t>(count)
                    ? static_cast<int>(current)
                    : 0;
    // form.top is taken off so that the list opens near the field where it is seen: in a form
    // scrolled to top 10, row 12 is two lines below the window's top.
    int row = ui::window_top(*form.window) + field.row - form.top;
    int col = ui::window_left(*form.window) + field.data_col;
    int chosen = ui::choice_list_popup(*list, ui::choice_window_near(*list, row, col), start);
    ui::mf_free(list);
    if (chosen < 0) return false;
    // The value comes from the label entry itself, not from the number of the chosen row.
    ui::fld_put(field, hex_value_to_text(label_entry_value(labels[chosen])), true);
    return true;
}

bool double_click_in_form(ui::Form& form, const ui::Event& event) {
    if (!form.window || !ui::window_contains(*form.window, event.row, event.col)) return false;
    ui::Item* target = ui::form_item_at(form, event.row, event.col);
    // A click between fields counts too and leaves the current field as it is.
    return target == nullptr || ui::form_move_to(form, target->number);
}

void bind_row_events(ui::Form& form, std::function<void(ui::Form&)> row_action) {
    // Each handler holds its own copy of row_action, because the parameter is gone when this
    // function returns.
    ui::et_rplevnt(ui::key::F2, [row_action](ui::EventContext& context) {
        row_action(*context.form);
        return ui::Action::done;
    }, form.events);
    ui::et_rplevnt(ui::mouse::LEFT_DOUBLE, [row_action](ui::EventContext& context) {
        if (double_click_in_form(*context.form, context.event)) row_action(*context.form);
        return ui::Action::done;
    }, form.events);
    ui::et_rplevnt(ui::mouse::RIGHT_PRESS, ui::kit_action(ui::Action::accept), form.events);
}

}  // namespace grabtune
