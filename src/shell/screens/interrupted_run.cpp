/*
 * Carries unsaved edits across a session that is cut short. While the hook is installed, an ending
 * session merges the values of an open editor into the product model, writes a recovery DCF and
 * hands back the lines to print. The next start takes the notice of that file and shows it once,
 * through the main menu's on_show list.
 */
#include "shell/screens/interrupted_run.hpp"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "model/product_model.hpp"
#include "shell/recovery.hpp"
#include "shell/screens/messages.hpp"
#include "shell/shell_state.hpp"
#include "ui/menu.hpp"
#include "ui/screen.hpp"
#include "ui/terminal.hpp"
#include "ui/text.hpp"

namespace grabtune {

namespace {

constexpr const char* NOTICE_START = "Interrupted run saved as ";

std::string state_directory() { return recovery_directory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

OpenFormValues open_form_values;

bool same_values(const ValueSet& a, const ValueSet& b) {
    for (std::size_t index = 0; index < a.size(); ++index)
        if (a[index].value != b[index].value) return false;
    return true;
}

std::vector<std::string> keep_unsaved_changes() {
    ProductModel& model = product_model();
    const ValueSet* open = open_form_values ? open_form_values() : nullptr;
    const bool typed = open != nullptr && !same_values(*open, model.general_parameters);
    // Typed values that differ are reason enough to save, even when the model itself has no
    // unsaved change.
    if (!typed && !has_unsaved_changes(model)) return {};
    // The open forms' values go into the file, not into the description.
    const ValueSet described = model.general_parameters;
    if (typed)
        for (std::size_t index = 0; index < described.size(); ++index)
            model.general_parameters[index].value = (*open)[index].value;
    std::string path;
    const Status status = save_recovery_dcf(model, state_directory(), std::time(nullptr), path);
    // Put back before the status is looked at, so a failed save also leaves the description as it
    // was.
    model.general_parameters = described;
    if (is_error(status))
        return {" The unsaved camera description could not be kept (status = " + format_status(status) + ")."};
    return {" The unsaved camera description was kept in " + ui::visible_text(path)};
}

// The notice with the home folder written "~"; a path too long for the
// status line loses its start, so that the file name stays in sight.
std::string notice_text(const std::string& path) {
    const char* home = std::getenv("HOME");
    // The added slash keeps a home of /home/u from matching /home/u2/x.dcf, while /home/u/x.dcf
    // becomes ~/x.dcf.
    const std::string home_folder = home != nullptr && home[0] != '\0' ? std::string(home) + "/" : std::string();
    std::string shown = path;
    if (!home_folder.empty() && shown.starts_with(home_folder)) shown = "~/" + shown.substr(home_folder.size());
    std::u32string text = ui::utf8_to_u32(NOTICE_START + shown);
    if (text.size() > static_cast<std::size_t>(ui::SCREEN_COLS)) {
        const std::u32string start = ui::utf8_to_u32(NOTICE_START) + U"...";
        // Counted in code points, so no UTF-8 sequence is cut. With 80 columns, the 28 characters
        // of start leave room for the last 52 of the path.
        text = start + text.substr(text.size() - (ui::SCREEN_COLS - start.size()));
    }
    return ui::u32_to_utf8(text);
}

}  // namespace

void keep_unsaved_changes_on_ending() {
    // Sets the baseline first: values filled in before this call, such as the start-up defaults,
    // do not count as changes.
    mark_saved(product_model());
    ui::set_ending_hook(keep_unsaved_changes);
}

void stop_keeping_unsaved_changes() { ui::set_ending_hook({}); }

void keep_open_form_values(OpenFormValues source) { open_form_values = std::move(source); }

void announce_interrupted_run(ui::Menu& menu) {
    const std::string path = take_recovery_notice(state_directory());
    if (path.empty()) return;
    // The flag lives in the closure, so later showings of the menu pass straight through.
    menu.on_show.push_back([text = notice_text(path), shown = false](ui::Menu& main) mutable {
        if (!shown) {
            shown = true;
            show_until_press(text, main.root->def.status);
        }
        return 1;
    });
}

}  // namespace grabtune
