/*
 * Menu actions that share one saved picture of the screen. The first update_submenu takes it, and
 * redisplay and the return from a command shell draw from it, so it must have run before either of
 * them.
 */
#include "shell/screens/menu_functions.hpp"

#include <cstdio>

#include "shell/screens/programs.hpp"
#include "shell/screens/status_window.hpp"
#include "shell/shell_state.hpp"
#include "ui/form.hpp"
#include "ui/terminal.hpp"

namespace grabtune {

namespace {

int submenu_updated = 0;

}  // namespace

ui::ScreenImage& screen_image() {
    static ui::ScreenImage image;
    return image;
}

int up_window_info(ui::Menu&) {
    status_window_update(1);
    return 1;
}

int update_submenu(ui::Menu& menu) {
    if (submenu_updated) return 1;
    ui::MenuEntry* hw_reg = ui::menu_find_entry(menu, "hw_reg");
    if (hw_reg != nullptr && hwreg_enabled) ui::menu_entry_selectable(*hw_reg, true);
    if (!menu.root->entries.empty()) {
        ui::MenuEntry& first = menu.root->entries.front();
        // The picture is taken with the first entry highlighted; the live menu then goes back to
        // the plain attribute.
        first.attr = ui::Attr::menu_highlight;
        ui::menu_redraw(menu);
        screen_image() = ui::screen_save();
        first.attr = ui::Attr::menu;
        ui::menu_redraw(menu);
    }
    submenu_updated = 1;
    return 1;
}

int redisplay(ui::Menu&) {
    ui::screen_restore(screen_image());
    return 1;
}

int dshell(ui::Menu&) {
    ui::screen_suspend();
    ui::terminal_clear();
    std::printf("%s\n", SHELL_RETURN_TEXT);
    // run_program flushes stdout before it forks, so the hint above appears ahead of the shell's
    // own output.
    run_program({command_processor()});
    restore_screen_after_program();
    return 0;
}

int quit(ui::Menu&) {
    // The field edits this string in place; left untouched, it stays "n" and the menu goes on.
    std::string answer = "n";
    auto form = ui::fm_def(7, 10, 7, 60, ui::Attr::normal, ui::Border::double_line);
    ui::sw_shad(*form);
    ui::fld_def(*form, 1, 11, " Do you really want to quit ? (y/n) ", -1, "A", &answer);
    ui::bg_txtdef(*form, 3, 4, "(Warning: The current DCF will not be auto-saved)");
    ui::fm_proc(0, *form);
    ui::fm_free(form);
    return answer == "y" || answer == "Y" ? ui::MENU_END : 0;
}

}  // namespace grabtune
