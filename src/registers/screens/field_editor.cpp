// The field editor of a register made of fields: one row per field, opened
// from the register's row of the list, which gets the value composed from
// the fields back when it closes.
#include "model/hex_field.hpp"
#include "registers/register_editor.hpp"
#include "registers/screens/register_rows.hpp"
#include "shell/screens/guarded.hpp"
#include "shell/screens/hex_field_type.hpp"

namespace grabtune {

namespace {

struct FieldEditor {
    Register& reg;
    std::unique_ptr<ui::Form> form;
    std::vector<std::string> labels;      // sized once: label fields point into it
    std::vector<ui::Item*> label_fields;  // per field; none without labels
};

// Item f of the form is the value of field f.
void leave_field(FieldEditor& editor, ui::Item& item) {
    const RegisterField& field = editor.reg.fields[item.number];
    std::uint32_t typed = 0;
    if (!ui::fld_get(item, typed)) return;
    leave_field_row(editor.reg, field, typed);
    ui::fld_put(item, hex_value_to_text(typed));
    if (ui::Item* label = editor.label_fields[item.number])
        show_value_label(*label, editor.labels[item.number], field.value_labels, typed);
}

void define_field_row(FieldEditor& editor, int index) {
    RegisterField& field = editor.reg.fields[index];
    ui::Form& form = *editor.form;
    int row = field_row(index);
    ui::bg_txtdef(form, row, FIELD_NAME_COLUMN, field.name);
    ui::bg_txtdef(form, row, FIELD_WIDTH_COLUMN, width_text(field.width));
    ui::Item* value = ui::fld_def(form, row, FIELD_VALUE_COLUMN, "", -1, std::string(VALUE_PICTURE), &field.value);
    value->range = hex_field_range(value_range(field.width));
    value->help = field.information;
    value->message = std::string(field_row_message(field));
    value->leave = [&editor](ui::Form&, ui::Item& item) { leave_field(editor, item); };
    if (field.is_regular == 0) {
        ui::sf_opt(*value, ui::FieldOption::display_only, true);
        ui::sf_att(*value, ui::Attr::inactive);
    }
}

void define_label_fields(FieldEditor& editor) {
    std::size_t count = editor.reg.fields.size();
    editor.labels.assign(count, std::string());
    editor.label_fields.assign(count, nullptr);
    for (std::size_t f = 0; f < count; ++f) {
        const RegisterField& field = editor.reg.fields[f];
        if (!has_value_labels(field.value_labels)) continue;
        editor.labels[f] = value_label_text(field.value_labels, field.value);
        int row = field_row(static_cast<int>(f));
        editor.label_fields[f] = define_label_field(*editor.form, row, FIELD_LABEL_COLUMN, editor.labels[f]);
    }
}

void build_field_editor(FieldEditor& editor) {
    const WindowGeometry& at = FIELD_EDITOR_WINDOW;
    editor.form = ui::fm_def(at.top, at.left, at.rows, at.columns, ui::Attr::normal, ui::Border::single_line,
                             std::string(FIELD_EDITOR_TITLE));
    ui::sw_shad(*editor.form);
    int count = static_cast<int>(editor.reg.fields.size());
    ui::form_virtual(*editor.form, field_editor_rows(count), FIELD_EDITOR_COLUMNS);
    ui::sfm_opt(*editor.form, ui::FormOption::quit_confirmation, true);
    ui::sfm_opt(*editor.form, ui::FormOption::auto_exit, false);
    ui::bg_txtdef(*editor.form, FIELD_EDITOR_NAME_ROW, FIELD_EDITOR_NAME_COLUMN, editor.reg.name);
    for (int f = 0; f < count; ++f) define_field_row(editor, f);
    define_label_fields(editor);
}

// F2 or a double click on a field row: the labels of a regular field, else
// the kit's choice list action (which has no list to show).
void field_row_action(FieldEditor& editor, ui::Form& form) {
    ui::Item* item = ui::form_current(form);
    if (item == nullptr || item->number >= static_cast<int>(editor.reg.fields.size())) return;
    const RegisterField& field = editor.reg.fields[item->number];
    if (field.is_regular == 0 || !has_value_labels(field.value_labels)) {
        ui::kd_clist(form);
        return;
    }
    std::uint32_t chosen = 0;
    if (choose_value_label(form, *item, field.value_labels, field.width) && ui::fld_get(*item, chosen))
        show_value_label(*editor.label_fields[item->number], editor.labels[item->number], field.value_labels,
                         chosen);
}

void run_field_editor(FieldEditor& editor) {
    bind_row_events(*editor.form, [&editor](ui::Form& form) { field_row_action(editor, form); });
    ui::fm_proc(0, *editor.form);
}

}  // namespace

void edit_register_fields(RegisterList& list, ui::Item& row) {
    // A changed row is checked as when the cursor leaves it.
    if (row.changed && !ui::form_check_field(*row.owner, row)) return;
    leave_register_row_item(list, row);
    int index = row.number;
    std::uint32_t row_value = 0;
    ui::fld_get(row, row_value);
    fields_from_row(list.model, index, row_value);
    FieldEditor editor{list.model.registers[index], nullptr, {}, {}};
    if (run_guarded(STATUS_LINE_EDITOR_NO_MEMORY, [&editor] { build_field_editor(editor); })) {
        run_field_editor(editor);
        ui::fld_put(row, hex_value_to_text(row_from_fields(editor.reg)));
    }
    // The row stays current, so leaving it later runs the leave check.
    ui::fm_free(editor.form);
}

}  // namespace grabtune
