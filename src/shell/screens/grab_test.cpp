/*
 * Runs an external grab program on a chosen DCF, from a dialog that asks for the program's
 * directory and the DCF's directory and name. The button's handler reads the fields, checks that
 * the program exists and hands the terminal over; after the program a command processor runs, and
 * then the menu's screen is restored. The starting values come from the shared shell state, where
 * only the program's directory is updated.
 */
#include "shell/screens/grab_test.hpp"

#include <cstdio>

#include "shell/directory_listing.hpp"
#include "shell/grab_command.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/messages.hpp"
#include "shell/screens/programs.hpp"
#include "shell/screens/status_window.hpp"
#include "shell/shell_state.hpp"
#include "ui/terminal.hpp"

namespace grabtune {

namespace {

constexpr const char* PROGRAM_HELP =
    "Enter the path of the example program to do a grab. This program (snapimg.exe) is provided with the "
    "digitizer software library.";
constexpr const char* DCF_HELP = "Enter the filename, and the path, of the DCF to be tested.";

struct GrabFields {
    ui::Item* program_path;
    ui::Item* dcf_path;
    ui::Item* name;
};

// The program, then the command processor, with the terminal handed over;
// the menu's screen comes back afterwards.
void run_grab(const std::vector<std::string>& arguments) {
    // The screen must be suspended before anything else writes to the terminal, and restored only
    // after both programs have ended.
    ui::screen_suspend();
    ui::terminal_clear();
    run_program(arguments);
    std::printf("\n\n\n%s\n  ", SHELL_RETURN_TEXT);
    // Without the flush the buffered text could appear only after the command processor had begun
    // its own output.
    std::fflush(stdout);
    run_program({command_processor()});
    restore_screen_after_program();
}

// The button's function: 1 (the dialog stays) when the program is not
// there, else 0 after the run (the dialog closes). The DCF is not checked:
// the program reports on it itself.
int grab_action(ui::Form& form, const GrabFields& fields) {
    std::string program_path, dcf_path;
    // The || stops at the first path that is too long, so its message stays and the second field
    // is not read.
    if (!read_normalised_path(form, *fields.program_path, program_path) ||
        !read_normalised_path(form, *fields.dcf_path, dcf_path))
        return 1;
    if (!regular_file_exists(grab_program_path(program_path))) {
        show_form_message(&form, 2, "Digitizer example program to grab is not found. (snapimg.exe)");
        return 1;
    }
    // Remembered once the program is found, whatever its run gives, so the next dialog starts
    // there. dcf_directory is left alone: testing a DCF does not change where load and save begin.
    grab_program_directory = program_path;
    run_grab(grab_arguments(program_path, dcf_path, ui::fld_get(*fields.name)));
    return 0;
}

}  // namespace

int prg_grab(ui::Menu& menu) {
    std::string program_path = grab_program_directory, dcf_path = dcf_directory;
    std::string name = status_file_text() != NO_FILE_TEXT ? status_file_text() : "noname.dcf";
    static std::string grab_label = "  Grab  ", cancel_label = "  Cancel  ";
    auto form = ui::fm_def(4, 7, 14, 60, ui::Attr::normal, ui::Border::double_line, " Grab Test Utility Box ");
    ui::sw_shad(*form);
    ui::bg_txtdef(*form, 1, 2, "Digitizer example program to grab (snapimg.exe)");
    ui::bg_txtdef(*form, 5, 2, "DCF to be tested");
    GrabFields fields;
    // The choice lists count on this order: program path as item 0, DCF path as item 1, name as
    // item 2. The file list searches item 1, while the directory list serves items 0 and 1.
    fields.program_path = dialog_path_field(*form, 3, 3, "Path: ", program_path, PROGRAM_HELP);
    fields.dcf_path = dialog_path_field(*form, 7, 3, "Path: ", dcf_path, DCF_HELP);
    fields.name = dialog_name_field(*form, 8, 3, name, DCF_HELP);
    // The whole run takes place inside this handler, while fm_proc is still active, so the field
    // pointers copied into it are still valid when grab_action reads them.
    ui::pb_def(*form, 10, 11, grab_label, [fields](ui::Form& f, ui::Item&) {
        return grab_action(f, fields) == 0 ? ui::PB_EXIT : ui::PB_STAY;
    });
    ui::pb_def(*form, 10, 27, cancel_label, [](ui::Form&, ui::Item&) { return ui::PB_CANCEL; });
    form->help = PROGRAM_HELP;
    ui::message_line_write(*form, DIALOG_MESSAGE);
    bind_choice_lists(*form, GRAB_DIALOG_KIND);
    const bool cancelled = ui::fm_proc(0, *form) == ui::FM_CANCEL;
    ui::fm_free(form);
    // Only a cancel is reported; after a run the dialog just closes, as the program has shown its
    // own output.
    if (cancelled) show_until_press("Test of grab aborted.", menu.root->def.status);
    return 0;
}

}  // namespace grabtune
