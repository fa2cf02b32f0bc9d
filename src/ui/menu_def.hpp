// What a menu is made of, as plain data: named menus, and per entry its
// label, hot key, the function it calls (or the menu it pulls down), an
// optional entry name, whether it can be chosen from the start, and its help
// text. The program reads them from its menu description file and hands them
// to dl_mnget (menu.hpp), which binds the functions and builds the menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grabtune::ui {

enum class MenuLayout { bar, column };

struct MenuEntryDef {
    std::string label;
    char hot_key = 0;
    std::string function;  // empty for a submenu entry
    std::string submenu;
    std::string name;
    bool selectable = true;
    std::string help;
    int line = 0;          // where the entry starts, for messages
};

struct MenuDef {
    std::string name;
    MenuLayout layout = MenuLayout::column;
    int row = -1;          // column menus shown on their own; -1: centred
    int col = -1;
    std::vector<std::string> on_show;  // functions run whenever the menu is shown
    std::string status;    // the status line while the menu runs
    std::vector<MenuEntryDef> entries;
    int line = 0;
};

// The menus of one description; `path` names it in messages.
struct DesignerLibrary {
    std::string path;
    std::vector<MenuDef> menus;
};

inline const MenuDef* find_menu(const DesignerLibrary& library, std::string_view name) {
    for (const MenuDef& menu : library.menus)
        if (menu.name == name) return &menu;
    return nullptr;
}

}  // namespace grabtune::ui
