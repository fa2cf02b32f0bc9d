#include "shell/screens/startup.hpp"

#include <cstdio>
#include <optional>

#include "files/product_info.hpp"
#include "model/general_parameters.hpp"
#include "model/product_model.hpp"
#include "shell/command_line.hpp"
#include "shell/configuration.hpp"
#include "shell/desktop_file.hpp"
#include "shell/paths.hpp"
#include "shell/screens/hex_field_type.hpp"
#include "shell/screens/interrupted_run.hpp"
#include "shell/screens/menu_functions.hpp"
#include "shell/screens/status_window.hpp"
#include "shell/shell_state.hpp"
#include "ui/events.hpp"
#include "ui/field_types.hpp"
#include "ui/help.hpp"
#include "ui/menu.hpp"
#include "ui/screen.hpp"
#include "ui/terminal.hpp"
#include "ui/text.hpp"

namespace grabtune {

namespace {

constexpr const char* GENERAL_HELP =
    "General action                                  Kbd     arrows, enter - select menu/field          "
    ".                 esc - exit menu/cancel changes          Mouse        L button - select menu/field "
    "         .            R button - exit menu/accept changes          .    R but. dbl click - edit "
    "field/choice list";

// Console lines may carry texts from files (a product file's name, a menu
// file's error): their control characters are shown, not obeyed.
void print(std::string_view line) { ui::console_print(ui::visible_text(line)); }

// Each line of `text` indented by a blank, as the other console messages.
void print_lines(std::string_view text) {
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        print(" " + std::string(text.substr(start, end - start)));
        start = end + 1;
    }
}

std::string aborted_with_status(Status status) {
    return " Execution aborted.  (line " + std::to_string(line_number) + ", status = " +
           format_status(status) + ") ";
}

// Every start-up failure ends the run with 1; a quit ends it with 0.
int end_run() {
    ui::screen_end();
    return 1;
}

// --help and --version print and end at once, and an unknown option ends
// with the usage on standard error, all before the terminal is touched;
// empty when the program is to run.
std::optional<int> answer_command_line(int argc, const char* const* argv) {
    const CommandLine line = parse_command_line(argc, argv);
    switch (line.action) {
    case CommandLineAction::run: return std::nullopt;
    case CommandLineAction::help:
        std::fputs(grabtune_usage(shared_data_directory()).c_str(), stdout);
        return 0;
    case CommandLineAction::version: std::printf("%s\n", grabtune_version_line().c_str()); return 0;
    case CommandLineAction::unknown_option: break;
    }
    std::fprintf(stderr, "grabtune: unknown option %s\n%s", line.unknown.c_str(),
                 grabtune_usage(shared_data_directory()).c_str());
    return 2;
}

// The right button quits menus and forms and leaves choice lists; F10
// accepts a choice list's row; double clicks do nothing until a dialog binds
// them.
void bind_mouse_and_keys() {
    using ui::Action;
    using ui::kit_action;
    for (ui::EventTable* table : {&ui::menu_events(), &ui::form_events()}) {
        ui::et_rplevnt(ui::mouse::RIGHT_PRESS, kit_action(Action::quit), *table);
        ui::et_rplevnt(ui::mouse::RIGHT_DOUBLE, kit_action(Action::done), *table);
    }
    ui::et_rplevnt(ui::mouse::LEFT_DOUBLE, kit_action(Action::done), ui::form_events());
    ui::et_rplevnt(ui::mouse::RIGHT_PRESS, kit_action(Action::quit), ui::list_events());
    ui::et_rplevnt(ui::key::F10, kit_action(Action::accept), ui::list_events());
}

void prepare_screen() {
    ui::vs_clr();
    install_hex_field_type();
    ui::help_define(ui::WindowSpec{7, 20, 10, 53, ui::Border::double_line, true, " Help window ", false,
                                   ui::Attr::help, ui::Attr::help});
    ui::help_default(GENERAL_HELP);
    status_window_create();
    bind_mouse_and_keys();
    read_configuration();
}

// Runs the main menu; returns what went wrong loading it, or empty.
std::string run_main_menu(const ui::FunctionList& functions) {
    std::string error;
    std::unique_ptr<ui::DesignerLibrary> library = dl_open(desktop_path, error);
    if (!library) return error;
    std::unique_ptr<ui::Menu> menu = ui::dl_mnget(*library, "desktop", functions, error);
    ui::dl_close(library);
    if (!menu) return error;
    announce_interrupted_run(*menu);
    ui::mn_proc(*menu);
    ui::fm_free(menu);
    return {};
}

bool load_product(ProductModel& model) {
    print(" Loading the product information file ...");
    print("");
    Status status = load_product_info(model, info_file_name);
    if (!is_error(status)) return true;
    print(" An error occurred while loading the product information file.");
    print("");
    print(aborted_with_status(status));
    print("");
    return false;
}

}  // namespace

int run_grabtune(int argc, const char* const* argv, const ui::FunctionList& functions) {
    if (std::optional<int> status = answer_command_line(argc, argv)) return *status;
    print(grabtune_version_line() + " ");
    print(" Camera configuration utility for Nordane digitizers");
    print("");
    std::string error;
    if (!ui::vv_init(error)) {
        print_lines(error);
        return 1;
    }
    desktop_path = find_desktop_file();
    if (desktop_path.empty()) {
        print(" User interface description file not found (desktop.vvd)");
        print("");
        print(" Execution aborted. ");
        return end_run();
    }
    ui::vs_clr();
    if (is_error(choose_product(info_file_name))) return end_run();
    if (!file_exists(info_file_name)) {
        print(" Path or filename of the information file not found.");
        print(" (" + info_file_name + ")");
        print("");
        print(" Execution aborted. ");
        return end_run();
    }
    hwreg_enabled = hwreg_switch(argc, argv) ? 1 : 0;
    ProductModel& model = product_model();
    if (!load_product(model)) return end_run();
    prepare_screen();
    set_general_parameter_defaults(model, DefaultsMode::product);
    keep_unsaved_changes_on_ending();
    status_window_update(3, model.product_name);
    std::string menu_error = run_main_menu(functions);
    stop_keeping_unsaved_changes();
    status_window_remove();
    const std::string unsaved = write_configuration();
    ui::screen_end();
    if (!unsaved.empty()) print(unsaved);
    if (menu_error.empty()) return 0;
    print_lines("The main menu could not be loaded.\n" + menu_error);
    return 1;
}

}  // namespace grabtune
