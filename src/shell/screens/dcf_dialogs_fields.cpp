// The fields the DCF dialogs and the grab test share, and their messages.
#include <cstdio>

#include "model/product_model.hpp"
#include "shell/directory_path.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/messages.hpp"

namespace grabtune {

namespace {

ui::Item* dialog_field(ui::Form& form, int row, int col, const std::string& prompt, std::string& value,
                       int columns, const std::string& help) {
    // The run of 'X' sets how many characters the field holds, while display_width only sets how
    // many show. The field is given the address of value, so the caller's string must outlive the
    // form.
    ui::Item* item = ui::fld_def(form, row, col, prompt, -1, std::string(PATH_CAPACITY, 'X'), &value);
    item->display_width = columns;
    item->message = CHOICE_FIELD_MESSAGE;
    item->help = help;
    return item;
}

}  // namespace

ui::Item* dialog_path_field(ui::Form& form, int row, int col, const std::string& prompt, std::string& value,
                            const std::string& help) {
    return dialog_field(form, row, col, prompt, value, PATH_COLUMNS, help);
}

ui::Item* dialog_name_field(ui::Form& form, int row, int col, std::string& value, const std::string& help) {
    ui::Item* item = dialog_field(form, row, col, "Filename: ", value, NAME_COLUMNS, help);
    item->shortened = true;
    return item;
}

// path is overwritten even when the result is false, so use it only after true.
bool read_normalised_path(ui::Form& form, ui::Item& field, std::string& path) {
    path = ui::fld_get(field);
    if (normalize_directory(path) != PathResult::ok) {
        show_form_message(&form, 2, PATH_TOO_LONG_MESSAGE);
        return false;
    }
    // Put back so that the field shows the directory the caller goes on to use.
    ui::fld_put(field, path);
    return true;
}

std::string line_status_message(const char* what, std::uint32_t status) {
    char text[160];
    std::snprintf(text, sizeof text, "%s%d, status = 0x%lx) ", what, line_number,
                  static_cast<unsigned long>(status & 0xffffu));
    return text;
}

}  // namespace grabtune
