// The reader of the menu file (desktop.vvd) on arbitrary text, and the look-up
// of the main menu in what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/desktop_file.hpp"

using namespace grabtune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesktopParse parsed = parse_desktop_file(text);
    if (parsed.ok) {
        find_menu(parsed.library, "desktop");
        for (const ui::MenuDef& menu : parsed.library.menus)
            for (const ui::MenuEntryDef& entry : menu.entries)
                if (!entry.submenu.empty()) find_menu(parsed.library, entry.submenu);
    }
    return 0;
}
