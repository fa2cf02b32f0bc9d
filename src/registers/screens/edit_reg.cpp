// The register list: one row per register with its name, width, value and
// the label of the value or the marker of a register made of fields.
#include "model/hex_field.hpp"
#include "registers/register_editor.hpp"
#include "registers/screens/register_rows.hpp"
#include "registers/screens/register_screens.hpp"
#include "shell/screens/guarded.hpp"
#include "shell/screens/hex_field_type.hpp"
#include "ui/input.hpp"
#include "ui/menu.hpp"
#include "ui/text.hpp"

namespace grabtune {

namespace {

void define_headings(ui::Form& form) {
    ui::bg_txtdef(form, REGISTER_HEADING_ROW, REGISTER_NAME_COLUMN, std::string(REGISTER_HEADING_NAME),
                  ui::Attr::heading);
    ui::bg_txtdef(form, REGISTER_HEADING_ROW, REGISTER_WIDTH_HEADING_COLUMN, std::string(REGISTER_HEADING_WIDTH),
                  ui::Attr::heading);
    ui::bg_txtdef(form, REGISTER_HEADING_ROW, REGISTER_VALUE_HEADING_COLUMN, std::string(REGISTER_HEADING_VALUE),
                  ui::Attr::heading);
}

// Name, width and the value field of register `index`; item `index`.
void define_register_row(RegisterList& list, int index) {
    Register& reg = list.model.registers[index];
    ui::Form& form = *list.form;
    int row = register_row(index);
    ui::bg_txtdef(form, row, REGISTER_NAME_COLUMN, reg.name);
    ui::bg_txtdef(form, row, REGISTER_WIDTH_COLUMN, width_text(reg.width));
    ui::Item* value = ui::fld_def(form, row, REGISTER_VALUE_COLUMN, "", -1, std::string(VALUE_PICTURE), &reg.value);
    value->range = hex_field_range(value_range(reg.width));
    value->help = reg.information;
    value->message = std::string(register_row_message(reg));
    value->leave = [&list](ui::Form&, ui::Item& item) { leave_register_row_item(list, item); };
    if (reg.field_count >= 2)
        ui::bg_txtdef(form, row, REGISTER_LABEL_COLUMN, ui::cp437_to_utf8(std::string(1, char(FIELD_MARKER_CODE))));
}

// Label fields come after every value field, so that item i stays the value
// of register i.
void define_label_fields(RegisterList& list) {
    int count = list.model.register_count();
    list.labels.assign(static_cast<std::size_t>(count), std::string());
    list.label_fields.assign(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const Register& reg = list.model.registers[i];
        if (reg.field_count >= 2 || !has_value_labels(reg.value_labels)) continue;
        list.labels[i] = value_label_text(reg.value_labels, reg.value);
        list.label_fields[i] = define_label_field(*list.form, register_row(i), REGISTER_LABEL_COLUMN, list.labels[i]);
    }
}

void build_register_list(RegisterList& list) {
    const WindowGeometry& at = REGISTER_LIST_WINDOW;
    list.form = ui::fm_def(at.top, at.left, at.rows, at.columns, ui::Attr::normal, ui::Border::double_line,
                           std::string(REGISTER_LIST_TITLE));
    ui::sw_shad(*list.form);
    ui::form_virtual(*list.form, register_list_rows(list.model.register_count()), REGISTER_LIST_COLUMNS);
    ui::sfm_opt(*list.form, ui::FormOption::quit_confirmation, true);
    ui::sfm_opt(*list.form, ui::FormOption::auto_exit, false);
    define_headings(*list.form);
    for (int i = 0; i < list.model.register_count(); ++i) define_register_row(list, i);
    define_label_fields(list);
}

// F2 on a register row, or a double click: the field editor of a register
// with fields, the choice list of a labelled one, else the kit's choice list
// action (which has no list to show).
void register_row_action(RegisterList& list, ui::Form& form) {
    ui::Item* row = ui::form_current(form);
    if (row == nullptr || row->number >= list.model.register_count()) return;
    Register& reg = list.model.registers[row->number];
    if (reg.field_count >= 2) {
        edit_register_fields(list, *row);
    } else if (has_value_labels(reg.value_labels)) {
        std::uint32_t chosen = 0;
        if (choose_value_label(form, *row, reg.value_labels, reg.width) && ui::fld_get(*row, chosen))
            show_value_label(*list.label_fields[row->number], list.labels[row->number], reg.value_labels, chosen);
    } else {
        ui::kd_clist(form);
    }
}

void run_register_list(RegisterList& list) {
    bind_row_events(*list.form, [&list](ui::Form& form) { register_row_action(list, form); });
    ui::fm_proc(0, *list.form);
}

}  // namespace

void leave_register_row_item(RegisterList& list, ui::Item& row) {
    Register& reg = list.model.registers[row.number];
    std::uint32_t typed = 0;
    if (!ui::fld_get(row, typed)) return;
    RegisterRowLeave leave = leave_register_row(reg, typed);
    // The row shows the value as the field type writes it, whatever was typed.
    ui::fld_put(row, hex_value_to_text(leave.value));
    if (leave.protected_bits_restored) {
        ui::Form& form = *row.owner;
        ui::message_line_write(form, PROTECTED_FIELD_MESSAGE);
        ui::wait_for_press();
        ui::message_line_write(form, row.message);
    }
    if (ui::Item* label = list.label_fields[row.number])
        show_value_label(*label, list.labels[row.number], reg.value_labels, leave.value);
}

int edit_registers(ProductModel& model) {
    ui::status_line_write(STATUS_LINE_EDITOR_START);
    RegisterList list{model, nullptr, {}, {}};
    // What was built is released with `list`.
    if (!run_guarded(STATUS_LINE_EDITOR_NO_MEMORY, [&list] { build_register_list(list); })) {
        ui::wait_for_press();
        return 0;
    }
    ui::status_line_write(STATUS_LINE_CLEAR);
    run_register_list(list);
    ui::fm_free(list.form);
    ui::status_line_write(STATUS_LINE_EDITOR_END);
    return 0;
}

}  // namespace grabtune
