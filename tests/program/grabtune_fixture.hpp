// A directory laid out for the terminal program: its menu, a product list and
// small product files, and the session options that run grabtune in it with
// HOME pointing into it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "run.hpp"
#include "terminal.hpp"

namespace grabtune::harness {

inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::string shipped_desktop() { return file_contents(GRABTUNE_DATA_DIR "/desktop.vvd"); }

struct MenuEntry {
    std::string label, key, call, help;
};

inline const MenuEntry QUIT_ENTRY = {"Quit", "Q", "quit", "Leaves Grabtune."};

// A main menu of the tests: a bar of `entries`.
inline std::string desktop_of(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> lines = {"[menu desktop]", "layout = bar",
                                      "on_show = redisplay up_window_info update_submenu", "status = <F1> - Help"};
    for (const MenuEntry& entry : entries)
        lines.insert(lines.end(), {"[entry]", "label = " + entry.label, "key = " + entry.key, "call = " + entry.call,
                                   "help = " + entry.help});
    return crlf(lines);
}

// The tests' own main menu, so that they do not change as entries are added
// to the shipped one: the shell and quit, as the shipped menu has them.
inline std::string test_desktop() {
    return desktop_of({{"Shell", "S", "dshell", "Runs a command shell."}, QUIT_ENTRY});
}

// A product with one 8-bit register; its name is the fourth line's first word.
inline std::string product_file(const std::string& name) {
    return crlf({"[INFO_FILE]", "60BF 1.02", name + " REV.A", name + " card", "A product for the tests",
                 "[OPTION]", "CT_AREA_SCAN_AVAIL yes", "[DEFINE_VALUE]", "[PARAMETER]", "CONTROL", "eo_information",
                 "1", "0x12 8 unsigned no_flag_overflow", "eo_equation", "no_define_value", "[EOF]"});
}

// Labels and file names, one pair per product.
inline std::string product_list(const std::vector<std::pair<std::string, std::string>>& products) {
    std::vector<std::string> lines = {"Products of the tests", "[INF_FILE_LIST]"};
    for (const auto& [label, file] : products) lines.push_back(label + " " + file);
    lines.push_back("[END]");
    lines.push_back("[EOF]");
    return crlf(lines);
}

struct GrabtuneDir {
    ScratchDir dir;
    // The build's program finds the checkout's shipped files beside it
    // (build/share/grabtune) when the folder has none.
    std::string program = GRABTUNE_BUILD_DIR "/grabtune";

    // The tests' menu, two products.
    GrabtuneDir() {
        dir.write_file("desktop.vvd", test_desktop());
        dir.write_file("inf_list.doc", product_list({{"CARD-ONE", "one.inf"}, {"CARD-TWO", "two.inf"}}));
        dir.write_file("one.inf", product_file("ONECARD"));
        dir.write_file("two.inf", product_file("TWOCARD"));
    }

    SessionOptions options(std::vector<std::string> arguments = {}, int rows = 25, int cols = 80) const {
        SessionOptions options;
        options.argv = {program};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.cwd = dir.path();
        options.env = {{"HOME", dir.path()}, {"SHELL", "/bin/sh"}};
        options.rows = rows;
        options.cols = cols;
        return options;
    }

    // Runs a copy of the program from bin/ in the folder, where no shared
    // files lie beside it: only the folder's own are found.
    void without_shared_files() {
        program = dir.file("bin/grabtune");
        std::filesystem::create_directories(dir.file("bin"));
        std::filesystem::copy_file(GRABTUNE_BUILD_DIR "/grabtune", program);
    }
};

// Rows of the screen after the program ended, from the banner on: the
// console as the user sees it.
inline std::vector<std::string> console_rows(TerminalSession& term) {
    std::vector<std::string> rows = term.screen();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

inline const std::vector<std::string> BANNER = {"GRABTUNE  Version 1.09",
                                                " Camera configuration utility for Nordane digitizers"};

// The banner, its empty line and `lines`.
inline std::vector<std::string> banner_and(const std::vector<std::string>& lines) {
    std::vector<std::string> all = BANNER;
    all.emplace_back();
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// Chooses the `down`-th product (from 0) and waits for the main menu.
inline ::testing::AssertionResult start_to_menu(TerminalSession& term, int down = 0) {
    auto listed = term.wait_for_text("Identify your Nordane digitizer");
    if (!listed) return listed;
    term.send_key(Key::Down, down);
    term.send_key(Key::Enter);
    auto shown = term.wait_for_text("Product name:");
    return shown ? term.wait_until_stable(milliseconds(100)) : shown;
}

}  // namespace grabtune::harness
