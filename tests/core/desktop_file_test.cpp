/*
 * Feeds menu texts to parse_desktop_file and checks both outcomes: a library of menus, or an error
 * text with the line it belongs to. One text with two menus pins the accepted syntax, a table of
 * short faulty texts pins the refusals, and cut or scrambled input checks that result and error
 * agree. The last test reads desktop.vvd from the data directory, so editing that file can fail a
 * test here.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "shell/desktop_file.hpp"

namespace grabtune {
namespace {

// Mixes forms the reader has to accept: CR LF line ends, comments opened by ";" or "#", a blank
// line, and blanks around keys and values. Adding a line above the second [entry] shifts the
// number expected for Quit.
constexpr const char* TWO_MENUS =
    "; the main menu\r\n"
    "[menu desktop]\r\n"
    "layout = bar\r\n"
    "on_show = up_window_info  update_submenu\r\n"
    "status = <F1> - Help\r\n"
    "\r\n"
    "[entry]\r\n"
    "label = Registers\r\n"
    "key = R\r\n"
    "submenu = registers\r\n"
    "[entry]\r\n"
    "  label   =   Quit  \r\n"
    "key = Q\r\n"
    "call = quit\r\n"
    "help = Leaves Grabtune.\r\n"
    "# pull-down\r\n"
    "[menu registers]\r\n"
    "[entry]\r\n"
    "label = Edit registers\r\n"
    "key = E\r\n"
    "call = edit_reg\r\n"
    "name = hw_reg\r\n"
    "selectable = no\r\n";

TEST(DesktopFile, ReadsMenusEntriesAndTheirProperties) {
    DesktopParse parse = parse_desktop_file(TWO_MENUS);
    ASSERT_TRUE(parse.ok) << parse.error_line << ": " << parse.error;
    ASSERT_EQ(parse.library.menus.size(), 2u);
    const ui::MenuDef* desktop = find_menu(parse.library, "desktop");
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->layout, ui::MenuLayout::bar);
    // Two blanks separate the names in the text, so splitting at every single blank would produce
    // an extra empty name.
    EXPECT_EQ(desktop->on_show, (std::vector<std::string>{"up_window_info", "update_submenu"}));
    EXPECT_EQ(desktop->status, "<F1> - Help");
    ASSERT_EQ(desktop->entries.size(), 2u);
    EXPECT_EQ(desktop->entries[0].submenu, "registers");
    const ui::MenuEntryDef& quit = desktop->entries[1];
    EXPECT_EQ(quit.label, "Quit");
    EXPECT_EQ(quit.hot_key, 'Q');
    EXPECT_EQ(quit.function, "quit");
    EXPECT_EQ(quit.help, "Leaves Grabtune.");
    EXPECT_TRUE(quit.selectable);
    // An entry keeps the line of its [entry] header, counted from 1 with comments and blank lines
    // included: ten lines come before this one.
    EXPECT_EQ(quit.line, 11);
    const ui::MenuEntryDef& edit = find_menu(parse.library, "registers")->entries.at(0);
    EXPECT_EQ(edit.name, "hw_reg");
    EXPECT_FALSE(edit.selectable);
    EXPECT_EQ(find_menu(parse.library, "nothing"), nullptr);
}

TEST(DesktopFile, MalformedFilesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"", 0, "no menu"},
        {"label = x\n", 1, "before any [menu"},
        {"[menu a]\nlayout = round\n", 2, "layout must be bar or column"},
        {"[menu a]\n[entry]\nlable = Quit\ncall = quit\n", 3, "unknown entry key \"lable\""},
        {"[menu a]\n[entry]\nlabel = Quit\n", 2, "needs either call or submenu"},
        {"[menu a]\n[entry]\nlabel = Q\ncall = quit\nsubmenu = b\n", 2, "needs either call or submenu"},
        {"[menu a]\n[entry]\ncall = quit\n[entry]\n", 2, "has no label"},
        {"[menu a]\n[entry]\nlabel = Q\nkey = QU\n", 4, "single character"},
        {"[menu a]\n[entry]\nlabel = Q\ncall = quit\nselectable = maybe\n", 5, "yes or no"},
        {"[menu a]\n[entry]\nlabel = Q\nlabel = R\n", 4, "given twice"},
        {"[menu a]\n[entry]\nlabel Q\n", 3, "expected \"key = value\""},
        {"[menu a]\n[entry\n", 2, "must end with"},
        {"[menu a]\n[item]\n", 2, "unknown section"},
        {"[menu a]\n[entry]\nlabel = Q\ncall = quit\n[menu a]\n", 5, "defined twice"},
        {"[menu a]\nrow = 25\n", 2, "no number from 0 to 24"},
        {"[menu a]\nlayout = bar\n[entry]\nlabel = Q\nsubmenu = b\n", 3, "no menu is named \"b\""},
        {"[menu a]\n[entry]\nlabel = Q\nsubmenu = a\n", 2, "only entries of a bar menu"},
        {"[menu a]\nlayout = bar\n", 1, "has no entry"},
        {"[menu a]\n[entry]\nlabel =\ncall = q\n", 3, "has no value"},
    };
    for (const Case& c : cases) {
        DesktopParse parse = parse_desktop_file(c.text);
        EXPECT_FALSE(parse.ok) << c.text;
        EXPECT_EQ(parse.error_line, c.line) << c.text;
        EXPECT_NE(parse.error.find(c.says), std::string::npos) << c.text << " -> " << parse.error;
        // A refusal hands out no partial library, even when a complete menu came before the fault.
        EXPECT_TRUE(parse.library.menus.empty());
    }
}

TEST(DesktopFile, ArbitraryBytesNeverCrashTheReader) {
    std::string text = TWO_MENUS;
    // Cuts fall inside words, headers and CR LF pairs. The full length is included, so the
    // accepted outcome is covered too.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        DesktopParse parse = parse_desktop_file(std::string_view(text).substr(0, cut));
        EXPECT_EQ(parse.ok, parse.error.empty());
    }
    std::string noise;
    // The factor is odd, so modulo 256 the sequence runs through every byte value, zero included,
    // before it repeats.
    for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
    EXPECT_FALSE(parse_desktop_file(noise).ok);
}

TEST(DesktopFile, TheShippedMenuIsWellFormed) {
    std::ifstream file(GRABTUNE_DATA_DIR "/desktop.vvd", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    DesktopParse parse = parse_desktop_file(text.str());
    ASSERT_TRUE(parse.ok) << parse.error_line << ": " << parse.error;
    const ui::MenuDef* desktop = find_menu(parse.library, "desktop");
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->layout, ui::MenuLayout::bar);
    // The camera editor comes first, on a hot key of its own, with a help text.
    ASSERT_FALSE(desktop->entries.empty());
    const ui::MenuEntryDef& camera = desktop->entries.front();
    EXPECT_EQ(camera.label, "Camera");
    EXPECT_EQ(camera.function, "edit_gen_parm");
    EXPECT_FALSE(camera.help.empty());
    // Keys are compared in upper case, so "c" and "C" collide; insert reports false for the second
    // one.
    std::set<int> keys;
    for (const ui::MenuEntryDef& entry : desktop->entries)
        EXPECT_TRUE(keys.insert(std::toupper(static_cast<unsigned char>(entry.hot_key))).second) << entry.label;
}

}  // namespace
}  // namespace grabtune
