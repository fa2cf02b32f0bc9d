// Building menus from their description and binding their functions.
#include "ui/menu.hpp"

namespace grabtune::ui {

namespace {

const MenuFunction* find_function(const FunctionList& functions, std::string_view name) {
    for (const FunctionListEntry& entry : functions)
        if (entry.name == name) return &entry.function;
    return nullptr;
}

std::string missing_function(const std::string& path, int line, const std::string& name) {
    return path + ", line " + std::to_string(line) + ": the function \"" + name +
           "\" is not one of the program's functions";
}

std::unique_ptr<Menu> build_menu(const DesignerLibrary& library, const MenuDef& def, Menu* root,
                                 const FunctionList& functions, std::string& error) {
    auto menu = std::make_unique<Menu>();
    menu->def = def;
    menu->root = root ? root : menu.get();
    for (const std::string& name : def.on_show) {
        const MenuFunction* function = find_function(functions, name);
        if (function == nullptr) {
            error = missing_function(library.path, def.line, name);
            return nullptr;
        }
        // The function is copied, as is the definition above, so the finished menu needs neither
        // the function list nor the library to stay alive.
        menu->on_show.push_back(*function);
    }
    for (const MenuEntryDef& entry_def : def.entries) {
        MenuEntry entry;
        entry.def = entry_def;
        entry.selectable = entry_def.selectable;
        // The function name is looked at first: an entry that gives both a function and a submenu
        // is bound to the function and gets no pull-down.
        if (!entry_def.function.empty()) {
            const MenuFunction* function = find_function(functions, entry_def.function);
            if (function == nullptr) {
                error = missing_function(library.path, entry_def.line, entry_def.function);
                return nullptr;
            }
            entry.function = *function;
        } else {
            const MenuDef* sub_def = find_menu(library, entry_def.submenu);
            std::unique_ptr<Menu> sub = build_menu(library, *sub_def, menu->root, functions, error);
            if (!sub) return nullptr;
            // The raw pointer stays valid after the move below, because the Menu keeps its heap
            // address even when `owned` grows.
            entry.submenu = sub.get();
            menu->root->owned.push_back(std::move(sub));
        }
        menu->entries.push_back(std::move(entry));
    }
    return menu;
}

}  // namespace

void dl_close(std::unique_ptr<DesignerLibrary>& library) { library.reset(); }

std::unique_ptr<Menu> dl_mnget(const DesignerLibrary& library, std::string_view name,
                               const FunctionList& functions, std::string& error) {
    const MenuDef* def = find_menu(library, name);
    if (def == nullptr) {
        error = library.path + ": no menu is named \"" + std::string(name) + "\"";
        return nullptr;
    }
    return build_menu(library, *def, nullptr, functions, error);
}

void fm_free(std::unique_ptr<Menu>& menu) { menu.reset(); }

// Whichever menu is passed in, the search starts at its root's entries and goes on through the
// pull-downs in `owned` order; the first match wins. The pointer leads into the menu's own
// entries, so it must not be kept past fm_free().
MenuEntry* menu_find_entry(Menu& menu, std::string_view name) {
    Menu& root = *menu.root;
    for (MenuEntry& entry : root.entries)
        if (entry.def.name == name) return &entry;
    for (auto& sub : root.owned)
        for (MenuEntry& entry : sub->entries)
            if (entry.def.name == name) return &entry;
    return nullptr;
}

// Draws nothing itself: the change shows at the next menu_redraw(), where draw_entry() picks the
// grey colours from the flag, not from `attr`.
void menu_entry_selectable(MenuEntry& entry, bool selectable) {
    entry.selectable = selectable;
    entry.attr = Attr::menu;
}

}  // namespace grabtune::ui
