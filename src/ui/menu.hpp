// Menus built from their description (menu_def.hpp, which the program reads
// from its Designer library) and bound to the program's functions by the
// function list. A bar menu runs across the top line and pulls down its
// column menus; a column menu runs in a window of its own.
//
// Keys: arrows move, Enter chooses, an entry's hot key chooses it, ESC closes
// a pull-down, F1 shows the entry's help. Mouse: a press on an entry makes it
// current (and opens its pull-down), the release on it chooses it. The
// menu_events() table adds bindings (the right button's quit action closes a
// pull-down). Entries that are not selectable are drawn greyed and cannot be
// chosen: the cursor stops on them all the same, and choosing one (Enter, its
// hot key, a click) shows the first sentence of its help on the status line
// until the next event, to say why.
//
// mn_proc runs until a function returns MENU_END (-2); any other value keeps
// the menu running. The menu's on_show functions run whenever it is shown:
// first, and after every function it called.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_def.hpp"
#include "ui/window.hpp"

namespace grabtune::ui {

struct Menu;

// A function of the function list gets the main menu it was called from.
using MenuFunction = std::function<int(Menu&)>;
inline constexpr int MENU_END = -2;

struct FunctionListEntry {
    std::string name;
    MenuFunction function;
};
using FunctionList = std::vector<FunctionListEntry>;

struct MenuEntry {
    MenuEntryDef def;
    MenuFunction function;     // none for a pull-down entry
    Menu* submenu = nullptr;   // owned by the main menu
    bool selectable = true;
    Attr attr = Attr::menu;    // colours when not current
    int col = 0;               // bar entries: column of the label
};

struct Menu {
    MenuDef def;
    std::vector<MenuEntry> entries;
    std::vector<MenuFunction> on_show;
    Menu* root = nullptr;                       // the main menu (itself for the main menu)
    std::vector<std::unique_ptr<Menu>> owned;   // the main menu's pull-downs
    std::unique_ptr<Window> window;
    int current = 0;
    bool open = false;                          // a pull-down on screen
};

void dl_close(std::unique_ptr<DesignerLibrary>& library);
// The menu `name` with its functions bound; none (and `error`) when the
// menu is missing or names a function that is not in `functions`.
std::unique_ptr<Menu> dl_mnget(const DesignerLibrary& library, std::string_view name,
                               const FunctionList& functions, std::string& error);
int mn_proc(Menu& menu);
void fm_free(std::unique_ptr<Menu>& menu);

// The entry named `name` in the menu or its pull-downs, or none.
MenuEntry* menu_find_entry(Menu& menu, std::string_view name);
// Selectable entries are drawn in the menu's normal colours.
void menu_entry_selectable(MenuEntry& entry, bool selectable);
void menu_redraw(Menu& menu);

// The status line at the bottom of the screen: `text` from its start, the
// rest of the line blank.
void status_line_write(std::string_view text);

}  // namespace grabtune::ui
