// The load dialog (" Load Utility Box "): a directory and a DCF file name,
// loaded into the product model by its "  Load  " button.
#include <cerrno>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "model/file_ops.hpp"
#include "model/product_model.hpp"
#include "shell/directory_listing.hpp"
#include "shell/recovery.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/messages.hpp"
#include "shell/screens/status_window.hpp"
#include "shell/screens/validation_report.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {

namespace {

constexpr const char* LOAD_HELP = "Enter the configuration filename, and its path, to be downloaded in Grabtune";
constexpr const char* LOAD_SUCCESS = "Configuration file loaded.";

// The button's function: 0 (the dialog closes) after a successful load, 1
// after a failure (the dialog stays, the reason on its message line).
int load_action(ui::Form& form, ui::Item& path_field, ui::Item& name_field) {
    std::string path;
    if (!read_normalised_path(form, path_field, path)) return 1;
    std::string name = ui::fld_get(name_field);
    // Plain joining, with no separator added: it relies on the path having been normalised just
    // before.
    std::string full = path + name;
    // A name with '*' never reaches regular_file_exists, because the || below stops first, so the
    // not-found error is recorded by hand. Pressing the button with the initial "*.dcf" takes this
    // route.
    if (full.find('*') != std::string::npos) record_file_error(ENOENT);
    if (full.find('*') != std::string::npos || !regular_file_exists(full)) {
        show_form_message(&form, 1, full);
        return 1;
    }
    show_form_message(&form, 2, "Loading configuration file ...");
    ProductModel& model = product_model();
    Status status = load_dcf(model, full, dcf_validation(dcf_validation_hooks(&form)));
    show_form_message(&form, 2, "");
    // Only an error stops here. Other non-zero statuses go on, and mark_loaded needs the status
    // itself to tell a full load from one that brought the description only.
    if (is_error(status)) {
        show_form_message(&form, 2, line_status_message("Error occurred in loading configuration file. (line ", status));
        return 1;
    }
    // From here on the load counts as done: the saved mark, the status window and dcf_directory
    // change together, and a failed load returns before touching them.
    mark_loaded(model, status);
    show_file_description(model.dcf_comment);
    status_window_update(4, name);
    status_window_registers_computed(registers_computed(model));
    dcf_directory = path;
    show_form_message(&form, 2, LOAD_SUCCESS);
    return 0;
}

}  // namespace

int load_conff(ui::Menu& menu) {
    // The name starts as a pattern because the file list opens only when the name field contains
    // '*'. path and name are bound to the form's fields, so they have to live until the form is
    // freed.
    std::string path = dcf_directory, name = "*.dcf";
    static std::string load_label = "  Load  ", cancel_label = "  Cancel  ";
    auto form = ui::fm_def(7, 16, 10, 50, ui::Attr::normal, ui::Border::double_line, " Load Utility Box ");
    ui::sw_shad(*form);
    // The order of definition matters: the choice lists look up the path as item 0 and the file
    // name as item 1.
    ui::Item* path_field = dialog_path_field(*form, 1, 2, "Path:  ", path, LOAD_HELP);
    ui::Item* name_field = dialog_name_field(*form, 3, 2, name, LOAD_HELP);
    bool loaded = false;
    // loaded is captured by reference because it is read after the form is gone; the item pointers
    // are used only while the form runs.
    ui::pb_def(*form, 6, 11, load_label, [path_field, name_field, &loaded](ui::Form& f, ui::Item&) {
        loaded = load_action(f, *path_field, *name_field) == 0;
        return loaded ? ui::PB_EXIT : ui::PB_STAY;
    });
    ui::pb_def(*form, 6, 27, cancel_label, [](ui::Form&, ui::Item&) { return ui::PB_CANCEL; });
    form->help = LOAD_HELP;
    ui::message_line_write(*form, DIALOG_MESSAGE);
    bind_choice_lists(*form, DCF_DIALOG_KIND);
    const bool cancelled = ui::fm_proc(0, *form) == ui::FM_CANCEL;
    ui::fm_free(form);
    status_window_update(5);
    // The success text is shown again here, since the one load_action wrote belonged to the dialog
    // that has just closed.
    if (loaded) show_until_press(LOAD_SUCCESS, menu.root->def.status);
    if (cancelled) show_until_press("Loading configuration file aborted.", menu.root->def.status);
    return 0;
}

}  // namespace grabtune
