// The user interface description file ("desktop.vvd", the Designer library):
// named menus, and per entry its label, hot key, the function it calls (or
// the menu it pulls down), an optional entry name, whether it can be chosen
// from the start, and its help text. Reading it is a pure function from text
// to the toolkit's plain data (ui/menu_def.hpp); the terminal program builds
// its menus from that data.
//
// The text, line by line (CR LF or LF; blank lines and lines starting with
// "#" or ";" are ignored; blanks around keys and values do not count):
//
//   [menu desktop]              starts the menu named "desktop"
//   layout = bar                bar (across the top line) or column
//   row = 3                     column menus: top left corner on the screen
//   col = 10
//   on_show = up_window_info update_submenu
//                               functions run, in order, whenever the menu
//                               is shown: first, and after every entry
//   status = <F1> - Help        the status line while the menu runs
//
//   [entry]                     an entry of the menu above
//   label = Shell
//   key = S                     the hot key (one character)
//   call = dshell               the function it calls, or
//   submenu = registers         the (column) menu it pulls down
//   name = hw_reg               to find the entry from a function
//   selectable = no             yes (the default) or no
//   help = Opens a command shell; type exit to return.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/menu_def.hpp"

namespace grabtune {

struct DesktopParse {
    bool ok = false;
    int error_line = 0;    // 1-based; 0 when the error concerns no line
    std::string error;     // what is wrong, for the user
    ui::DesignerLibrary library;
};

DesktopParse parse_desktop_file(std::string_view text);

// Reads and checks the library at `path` (dl_open); on failure `error` tells
// the line and what is wrong, and none is returned.
std::unique_ptr<ui::DesignerLibrary> dl_open(const std::string& path, std::string& error);

}  // namespace grabtune
