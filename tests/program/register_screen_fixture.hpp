// Grabtune in a pseudo-terminal on a small product of its own, for the
// register editor and the register computation: the product list names one
// product, the main menu is the shipped desktop.vvd.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run.hpp"
#include "terminal.hpp"

namespace grabtune::harness {

// Lines of a product information file; CR LF is added when it is written.
using ProductLines = std::vector<std::string>;

// The capabilities of the shipped monochrome product, under which the
// default camera description validates without a message.
inline ProductLines shipped_options() {
    std::ifstream in(GRABTUNE_DATA_DIR "/kestrel_m.inf", std::ios::binary);
    ProductLines lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[DEFINE_VALUE]") break;
        if (inside) lines.push_back(line);
        inside = inside || line == "[OPTION]";
    }
    return lines;
}

inline ProductLines product_header() {
    ProductLines lines = {"[INFO_FILE]", "60BF 1.00", "REGTEST ID", "REGTEST small",
                          "Register screens test product", "[OPTION]"};
    ProductLines options = shipped_options();
    lines.insert(lines.end(), options.begin(), options.end());
    lines.push_back("[DEFINE_VALUE]");
    return lines;
}

// A register of one field: "DEFAULT WIDTH unsigned FLAG", the equation (or
// none), the labels (or none).
inline ProductLines single_register(const std::string& name, const std::string& attributes,
                                    const std::string& equation = "",
                                    const std::vector<std::string>& labels = {}) {
    ProductLines lines = {name, name + " help text.", "eo_information", "1", attributes};
    if (!equation.empty()) lines.push_back(equation);
    lines.push_back("eo_equation");
    lines.push_back(labels.empty() ? "no_define_value" : "define_value");
    lines.insert(lines.end(), labels.begin(), labels.end());
    return lines;
}

// The small product of the register tests, in this order:
//   WIDTH3  3 bits, default 5, equation 2 + 4
//   MODE    a protected 4-bit LOW field holding 5 and a regular 4-bit HIGH
//           field holding 1 (equation 2): 0x15 as loaded
//   SPEED   2 bits labelled off, slow, fast, full; equation 3
inline ProductLines regtest_registers(const std::string& width3_attributes = "5 3 unsigned no_flag_overflow",
                                      const std::string& width3_equation = "value = 2 + 4") {
    ProductLines lines = single_register("WIDTH3", width3_attributes, width3_equation);
    ProductLines mode = {"MODE", "Mode register.", "eo_information", "2",
                         "LOW protected", "Read only.", "eo_information", "5 4 unsigned no_flag_overflow",
                         "eo_equation", "no_define_value",
                         "HIGH regular", "Top bits.", "eo_information", "1 4 unsigned no_flag_overflow",
                         "value = 2", "eo_equation", "no_define_value"};
    lines.insert(lines.end(), mode.begin(), mode.end());
    ProductLines speed = single_register("SPEED", "0 2 unsigned no_flag_overflow", "value = 3",
                                         {"off", "slow", "fast", "full"});
    lines.insert(lines.end(), speed.begin(), speed.end());
    return lines;
}

inline std::string product_text(const ProductLines& define_values, const ProductLines& registers) {
    ProductLines lines = product_header();
    lines.insert(lines.end(), define_values.begin(), define_values.end());
    lines.push_back("[PARAMETER]");
    lines.insert(lines.end(), registers.begin(), registers.end());
    lines.push_back("[EOF]");
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Screen places of the register list: its window's interior starts at
// screen row 2, column 12; register i is on virtual row 2i + 3.
inline constexpr int kListTop = 2, kListLeft = 12;
inline constexpr int kValueCol = kListLeft + 30, kLabelCol = kListLeft + 41;
inline int register_screen_row(int index, int first_virtual_row = 0) {
    return kListTop + 2 * index + 3 - first_virtual_row;
}

class RegisterScreens : public ::testing::Test {
protected:
    // Starts grabtune on `product` and waits for the main menu.
    void start(const std::string& product, bool hwreg = true) {
        ASSERT_TRUE(dir.write_file("inf_list.doc", "[INF_FILE_LIST]\r\nREGTEST regtest.inf\r\n[EOF]\r\n"));
        ASSERT_TRUE(dir.write_file("regtest.inf", product));
        ASSERT_TRUE(dir.write_file("desktop.vvd", file_contents(GRABTUNE_DATA_DIR "/desktop.vvd")));
        std::vector<std::string> argv = {GRABTUNE_BUILD_DIR "/grabtune"};
        if (hwreg) argv.push_back("-hwreg");
        term = std::make_unique<TerminalSession>(
            SessionOptions{.argv = argv, .cwd = dir.path(), .env = {{"HOME", dir.path()}}});
        ASSERT_TRUE(term->wait_for_text("REGTEST"));
        term->send_key(Key::Enter);
        ASSERT_TRUE(term->wait_for_text("HW registers"));
        ASSERT_TRUE(term->wait_until_stable());
    }

    // Opens the register editor from the menu bar with its hot key.
    void open_editor() {
        term->send_text("h");
        ASSERT_TRUE(term->wait_for_text("HW register Editor"));
        ASSERT_TRUE(term->wait_until_stable());
    }

    void compute() {
        term->send_text("c");
    }

    // Saves the DCF through the save dialog as `name` in the test's
    // directory (which the dialog offers), with the comment it offers.
    void save_dcf(const std::string& name) {
        term->send_text("v");
        ASSERT_TRUE(term->wait_for_text(" Save Utility Box "));
        term->send_key(Key::Tab);
        term->send_text(name);
        term->send_key(Key::Tab, 2);
        term->send_key(Key::Enter);
        ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));
    }

    // Loads `name` from the test's directory through the load dialog; a DCF
    // whose description has errors shows the validation report first.
    void load_dcf(const std::string& name, bool with_errors = false) {
        term->send_text("l");
        ASSERT_TRUE(term->wait_for_text(" Load Utility Box "));
        term->send_key(Key::Tab);
        term->send_text(name);
        term->send_key(Key::Tab);
        term->send_key(Key::Enter);
        if (with_errors) {
            ASSERT_TRUE(term->wait_for_text(" DCF validation error report "));
            ASSERT_TRUE(term->wait_until_stable());
            term->send_key(Key::Enter);
        }
        ASSERT_TRUE(term->wait_for_text(" File description "));
        ASSERT_TRUE(term->wait_until_stable());
        term->send_key(Key::Enter);
        ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));
    }

    // What dcftool shows of a DCF in the test's directory, after a line end
    // so that every line can be found as "\nNAME value\n".
    std::string show_dcf(const std::string& name) {
        RunResult shown = run_program(
            {.argv = {GRABTUNE_BUILD_DIR "/dcftool", "show", dir.file("regtest.inf"), dir.file(name)}});
        EXPECT_EQ(shown.exit_status, 0) << shown.out << shown.err;
        return "\n" + shown.out;
    }

    // A DCF of the product as dcftool computes it from the defaults, with
    // `line` (a whole "NAME value" line) put in place of the line of NAME.
    void write_computed_dcf(const std::string& name, const std::string& line) {
        RunResult made = run_program({.argv = {GRABTUNE_BUILD_DIR "/dcftool", "compute", dir.file("regtest.inf"),
                                               "-", "-o", dir.file(name)}});
        ASSERT_EQ(made.exit_status, 0) << made.out << made.err;
        std::string text = dir.read_file(name);
        std::string key = "\r\n" + line.substr(0, line.find(' ')) + " ";
        std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        std::size_t end = text.find("\r\n", at + 2);
        text.replace(at + 2, end - at - 2, line);
        ASSERT_TRUE(dir.write_file(name, text));
    }

    ::testing::AssertionResult value_shows(int index, const std::string& hex, int first_virtual_row = 0) {
        const int row = register_screen_row(index, first_virtual_row);
        std::string text = std::string(9 - std::min<std::size_t>(9, hex.size()), ' ') + hex;
        return term->wait_until([&] { return term->text_at(row, kValueCol, 9) == text; }, kDefaultTimeout,
                                "register " + std::to_string(index) + " to show \"" + text + "\"");
    }

    ScratchDir dir;
    std::unique_ptr<TerminalSession> term;
};

}  // namespace grabtune::harness
