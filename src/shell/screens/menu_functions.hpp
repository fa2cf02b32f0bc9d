// The functions of the function list that belong to the shell itself.
#pragma once

#include "ui/menu.hpp"
#include "ui/screen.hpp"

namespace grabtune {

// The whole screen with the main menu drawn, saved by the first
// update_submenu; empty before.
ui::ScreenImage& screen_image();

int up_window_info(ui::Menu& menu);   // the status window on top; 1
int update_submenu(ui::Menu& menu);   // enables "hw_reg" with -hwreg, saves the screen; 1
int redisplay(ui::Menu& menu);        // puts screen_image back; 1
int dshell(ui::Menu& menu);           // a command shell; 0
int quit(ui::Menu& menu);             // the quit question; MENU_END or 0

}  // namespace grabtune
