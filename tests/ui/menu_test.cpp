// Menus from plain data: the program hands the toolkit its menu records and
// a function list; the menu runs on them without anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// An entry here has either a function or a submenu: "Tools" passes an empty function name and
// opens the menu named "tools".
MenuEntryDef entry(std::string label, char hot_key, std::string function, std::string submenu = {}) {
    MenuEntryDef def;
    def.label = std::move(label);
    def.hot_key = hot_key;
    def.function = std::move(function);
    def.submenu = std::move(submenu);
    return def;
}

// A bar with "Camera" and the pull-down "Tools" holding "Quit" (line 12).
DesignerLibrary two_menus() {
    MenuDef bar, tools;
    bar.name = "desktop";
    bar.layout = MenuLayout::bar;
    bar.on_show = {"shown"};
    bar.status = "<F1> - Help";
    bar.entries = {entry("Camera", 'C', "camera"), entry("Tools", 'T', "", "tools")};
    tools.name = "tools";
    tools.entries = {entry("Quit", 'Q', "quit")};
    // The line is kept only to be reported: it is the 12 in the error message expected below.
    tools.entries[0].line = 12;
    return DesignerLibrary{"menus", {bar, tools}};
}

TEST(MenuFromData, RunsTheEntriesFunctionsUntilOneEndsIt) {
    std::vector<std::string> calls;
    // The name and result are captured by value because the returned function outlives this call;
    // only the shared record of calls is held by reference.
    auto call = [&calls](std::string name, int result) {
        return [&calls, name, result](Menu&) {
            calls.push_back(name);
            return result;
        };
    };
    FunctionList functions{{"shown", call("shown", 1)}, {"camera", call("camera", 0)}, {"quit", call("quit", MENU_END)}};
    std::string error;
    std::unique_ptr<Menu> menu = dl_mnget(two_menus(), "desktop", functions, error);
    ASSERT_TRUE(menu) << error;
    ScreenScript script;
    // "c" runs "camera", which gives 0, so the bar is shown again and "shown" is called a second
    // time. Right and Enter then open "Tools", and "q" runs "quit", whose MENU_END ends mn_proc.
    // The lower-case letters match the upper-case hot keys.
    script.look().type("c").press(key::RIGHT).press(key::ENTER).look().type("q");
    EXPECT_EQ(mn_proc(*menu), MENU_END);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "camera", "shown", "quit"}));
    EXPECT_EQ(script.looks()[0][0], "  Camera  Tools");
    EXPECT_EQ(script.looks()[0][STATUS_LINE_ROW], "<F1> - Help");
    EXPECT_TRUE(script.shown(1, "│ Quit │"));
}

TEST(MenuFromData, AFunctionMissingFromTheListIsAnErrorWithItsLine) {
    std::string error;
    // The names "shown" and "camera" are listed with empty functions, yet the error is about
    // "quit": a listed name is enough for the lookup. It also follows the bar into its submenu,
    // since "quit" is used only there.
    EXPECT_FALSE(dl_mnget(two_menus(), "desktop", FunctionList{{"shown", {}}, {"camera", {}}}, error));
    EXPECT_EQ(error, "menus, line 12: the function \"quit\" is not one of the program's functions");
}

// An entry that cannot be chosen is reached by the arrows, its hot key and
// the mouse as any other; choosing it shows its help's first sentence on the
// status line until the next event, and calls nothing.
TEST(MenuFromData, ChoosingAnEntryThatCannotBeChosenShowsItsHelp) {
    MenuDef bar;
    bar.name = "desktop";
    bar.layout = MenuLayout::bar;
    bar.status = "<F1> - Help";
    bar.entries = {entry("Camera", 'C', "camera"), entry("Registers", 'R', "registers"), entry("Quit", 'Q', "quit")};
    bar.entries[1].help = "Edits the registers (start with -hwreg). Marks them as edited.";
    bar.entries[1].selectable = false;
    int registers = 0;
    FunctionList functions{{"camera", [](Menu&) { return 0; }},
                           {"registers", [&registers](Menu&) { return ++registers; }},
                           {"quit", [](Menu&) { return MENU_END; }}};
    std::string error;
    std::unique_ptr<Menu> menu = dl_mnget(DesignerLibrary{"menus", {bar}}, "desktop", functions, error);
    ASSERT_TRUE(menu) << error;
    const std::string help = "Edits the registers (start with -hwreg).";
    ScreenScript script;
    script.type("r").look().press(key::ESC).look();                            // hot key
    script.press(key::LEFT).press(key::RIGHT).press(key::ENTER).look().press(key::ESC);  // the cursor stops on it
    script.press(Event{mouse::LEFT_PRESS, 0, 10}).press(Event{mouse::LEFT_RELEASE, 0, 10}).look();  // a click
    script.type("q");
    EXPECT_EQ(mn_proc(*menu), MENU_END);
    EXPECT_EQ(registers, 0);
    ASSERT_EQ(script.looks().size(), 4u);
    for (std::size_t look : {0u, 2u, 3u}) EXPECT_EQ(script.looks()[look][STATUS_LINE_ROW], help) << look;
    EXPECT_EQ(script.looks()[1][STATUS_LINE_ROW], "<F1> - Help");
}

}  // namespace
}  // namespace grabtune::ui
