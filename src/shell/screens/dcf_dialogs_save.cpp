// The save dialog (" Save Utility Box "): a directory, a file name and the
// DCF's comment line; the "  Save  " button writes the product model there,
// asking before it replaces a file.
#include <cerrno>
#include <sys/stat.h>

#include "files/dcf.hpp"
#include "model/product_model.hpp"
#include "shell/directory_listing.hpp"
#include "shell/recovery.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/messages.hpp"
#include "shell/screens/status_window.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {

namespace {

constexpr const char* SAVE_HELP =
    "Enter the filename, and the path, in which the current configuration will be saved. Also the comments "
    "line will be included in this file.";
constexpr std::size_t COMMENT_CAPACITY = 79;  // a DCF's comment line
// The registers were not computed for the description saved (GEN_MATCH_HW
// 0): the DCF would configure the digitizer for another camera.
const char* save_success_message(const ProductModel& model) {
    return registers_computed(model) ? "Configuration file saved."
                                     : "Configuration file saved (registers not computed: Compute, then save again).";
}

struct SaveFields {
    ui::Item* path;
    ui::Item* name;
    ui::Item* comment;
};

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// "The file already exists. overwrite it ? (y/n) " with a one-letter answer
// that starts as "n"; true only for "y" or "Y".
bool overwrite_confirmed() {
    std::string answer = "n";
    auto form = ui::fm_def(13, 15, 5, 56, ui::Attr::normal, ui::Border::double_line);
    ui::sw_shad(*form);
    ui::fld_def(*form, 1, 3, "The file already exists. overwrite it ? (y/n) ", -1, "A", &answer);
    ui::fm_proc(0, *form);
    ui::fm_free(form);
    return answer == "y" || answer == "Y";
}

// Steps that check where the file goes; each failure shows its reason
// before the dialog's general refusal.
bool target_acceptable(ui::Form& form, const SaveFields& fields, std::string& path, std::string& name) {
    if (!read_normalised_path(form, *fields.path, path)) return false;
    name = ui::fld_get(*fields.name);
    bool acceptable = true;
    if (!directory_exists(path)) {
        show_form_message(&form, 1, path);
        acceptable = false;
    }
    // An empty name would name the directory itself.
    if (name.find('*') != std::string::npos || name.empty()) {
        show_form_message(&form, 2, " Invalid filename ");
        acceptable = false;
    }
    return acceptable;
}

// The button's function: 0 (the dialog closes) after a successful save, 1
// after a failure or a refusal.
int save_action(ui::Form& form, const SaveFields& fields) {
    std::string path, name;
    if (!target_acceptable(form, fields, path, name)) {
        show_form_message(&form, 2, " Error occurred. Saving operation aborted.");
        return 1;
    }
    const std::string comment = ui::fld_get(*fields.comment);
    if (!dcf_comment_loadable(comment)) {
        // An empty comment line, or one the reader takes for a comment line,
        // would make a DCF that cannot be loaded again.
        show_form_message(&form, 2, " Invalid comments line: it may not be empty or begin with \"/\" ");
        return 1;
    }
    std::string full = path + name;
    if (exists(full) && !overwrite_confirmed()) return 1;
    show_form_message(&form, 2, "Saving the configuration ...");
    ProductModel& model = product_model();
    model.dcf_comment = comment;
    Status status = save_dcf(model, full);
    show_form_message(&form, 2, "");
    if (is_error(status)) {
        if (status & STATUS_FOREIGN)
            show_form_message(&form, 2, "Error: unable to overwrite DCF created for another product then current one");
        else
            show_form_message(&form, 2, line_status_message("Error occurred while saving configuration. (line ", status));
        return 1;
    }
    mark_saved(model);
    status_window_update(4, name);
    status_window_registers_computed(registers_computed(model));
    dcf_directory = path;
    show_form_message(&form, 2, save_success_message(model));
    return 0;
}

}  // namespace

int save_conff(ui::Menu& menu) {
    bool current = status_file_text() != NO_FILE_TEXT;
    std::string path = dcf_directory;
    std::string name = current ? status_file_text() : "noname.dcf";
    std::string comment = current ? product_model().dcf_comment : "no_comments";
    static std::string save_label = "  Save  ", cancel_label = "  Cancel  ";
    auto form = ui::fm_def(7, 16, 12, 50, ui::Attr::normal, ui::Border::double_line, " Save Utility Box ");
    ui::sw_shad(*form);
    SaveFields fields;
    fields.path = dialog_path_field(*form, 1, 2, "Path: ", path, SAVE_HELP);
    fields.name = dialog_name_field(*form, 3, 2, name, SAVE_HELP);
    fields.comment = ui::fld_def(*form, 5, 2, "Comments: ", -1, std::string(COMMENT_CAPACITY, 'X'), &comment);
    fields.comment->display_width = PATH_COLUMNS;
    fields.comment->message = CHOICE_FIELD_MESSAGE;
    fields.comment->help = SAVE_HELP;
    bool saved = false;
    ui::pb_def(*form, 8, 11, save_label, [fields, &saved](ui::Form& f, ui::Item&) {
        saved = save_action(f, fields) == 0;
        return saved ? ui::PB_EXIT : ui::PB_STAY;
    });
    ui::pb_def(*form, 8, 27, cancel_label, [](ui::Form&, ui::Item&) { return ui::PB_CANCEL; });
    form->help = SAVE_HELP;
    ui::message_line_write(*form, DIALOG_MESSAGE);
    bind_choice_lists(*form, DCF_DIALOG_KIND);
    const bool cancelled = ui::fm_proc(0, *form) == ui::FM_CANCEL;
    ui::fm_free(form);
    status_window_update(5);
    if (saved) show_until_press(save_success_message(product_model()), menu.root->def.status);
    if (cancelled) show_until_press("Saving configuration file aborted.", menu.root->def.status);
    return 0;
}

}  // namespace grabtune
