// Grabtune in a pseudo-terminal with the shipped products and sample DCFs,
// a menu of the DCF dialogs and the grab test, and a configuration file that
// points both directories at the test's directory.
//
//   DialogsScreen: the directory and the session (started by the test), and
//   open(key, title)      a menu key, then the dialog's title and message line
//   type(text)            replaces the current field's text (the first key does)
//   shows(row, col, text) waits for the text at that screen cell
//   load_from_dcf(name)   in the load dialog just opened: dcf/name, then "  Load  "
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grabtune_fixture.hpp"
#include "run.hpp"
#include "terminal.hpp"

namespace grabtune::harness {

// Hot keys of the test menu.
inline constexpr const char* LOAD_KEY = "l";
inline constexpr const char* SAVE_KEY = "v";
inline constexpr const char* GRAB_KEY = "g";

inline const MenuEntry LOAD_ENTRY = {"Load DCF", "L", "load_conff", "Loads a DCF."};
inline const MenuEntry SAVE_ENTRY = {"Save DCF", "V", "save_conff", "Saves the DCF."};

inline std::string dialogs_desktop() {
    return desktop_of({LOAD_ENTRY, SAVE_ENTRY, {"Grab test", "G", "prg_grab", "Runs the grab test."}, QUIT_ENTRY});
}

struct DialogsDir {
    ScratchDir dir;
    std::string root;  // the directory, ending with "/"

    DialogsDir() : root(dir.path() + "/") {
        namespace fs = std::filesystem;
        dir.write_file("desktop.vvd", dialogs_desktop());
        for (const char* name : {"inf_list.doc", "kestrel_m.inf", "kestrel_cx.inf"})
            fs::copy_file(std::string(GRABTUNE_DATA_DIR) + "/" + name, dir.file(name));
        fs::create_directories(dir.file("dcf"));
        for (const char* name : {"kestrel_m_rs170.dcf", "kestrel_m_ccir.dcf", "kestrel_cx_pal.dcf"})
            fs::copy_file(std::string(GRABTUNE_DATA_DIR) + "/" + name, dir.file("dcf/" + std::string(name)));
        set_directories(root, root);
    }

    void set_directories(const std::string& dcf, const std::string& grab) const {
        dir.write_file(".config/grabtune.cfg", crlf({dcf, grab}));
    }

    std::string configuration() const { return dir.read_file(".config/grabtune.cfg"); }

    SessionOptions options() const {
        SessionOptions options;
        options.argv = {GRABTUNE_BUILD_DIR "/grabtune"};
        options.cwd = dir.path();
        options.env = {{"HOME", dir.path()}, {"SHELL", "/bin/sh"}};
        return options;
    }
};

// Screen cells of the dialogs' fields (the load and save dialogs' window
// starts at row 7, column 16; the grab test's at row 4, column 7).
inline constexpr int DCF_PATH_ROW = 9, DCF_PATH_COL = 26;  // "Path:  " of the load dialog
inline constexpr int SAVE_PATH_COL = 25;                   // "Path: " of the save dialog
inline constexpr int DCF_NAME_ROW = 11, DCF_NAME_COL = 29;
inline constexpr int MESSAGE_ROW = 24;

class DialogsScreen : public ::testing::Test {
protected:
    ::testing::AssertionResult open(const char* key, const char* title) {
        term->send_text(key);
        auto shown = term->wait_for_text(title);
        if (!shown) return shown;
        return term->wait_for_text_at(MESSAGE_ROW, "<F1> - Help   <F2> - Choice list");
    }
    void type(const std::string& text) { term->send_text(text); }
    ::testing::AssertionResult shows(int row, int col, const std::string& text) {
        return term->wait_until([&] { return term->text_at(row, col, static_cast<int>(text.size())) == text; },
                                kDefaultTimeout, "\"" + text + "\" at row " + std::to_string(row));
    }
    void load_from_dcf(const std::string& name) {
        type(d.root + "dcf");
        term->send_key(Key::Tab);
        type(name);
        term->send_key(Key::Tab);
        term->send_key(Key::Enter);
    }

    DialogsDir d;
    std::unique_ptr<TerminalSession> term;
};

}  // namespace grabtune::harness
