// A small product and a scratch directory for the DCF tests.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/product_model.hpp"

namespace grabtune::dcf_test {

inline constexpr const char* PRODUCT_ID = "TEST-BOARD rev A";

// Sets value and default_value alike, so a register starts out at its default and a test that
// changes value leaves default_value to compare with.
inline Register make_register(const std::string& name, int width, std::uint32_t value) {
    Register reg;
    reg.name = name;
    reg.information = "no information available.";
    reg.width = static_cast<std::int16_t>(width);
    reg.value = reg.default_value = value;
    return reg;
}

// Four registers: CTRL (8 bits), HCOUNT (16), MODE (two 4-bit fields),
// BIG (32).
inline ProductModel make_model() {
    ProductModel model;
    create(model);
    model.product_id = PRODUCT_ID;
    model.product_name = "TESTBRD";
    model.info_revision = "1.02";
    model.registers.push_back(make_register("CTRL", 8, 0x12));
    model.registers.push_back(make_register("HCOUNT", 16, 0x350));
    Register mode = make_register("MODE", 8, 0x21);
    // field_count has to agree with the number of fields pushed below, as the two are kept
    // separately.
    mode.field_count = 2;
    for (int i = 0; i < 2; ++i) {
        RegisterField field;
        field.name = i == 0 ? "LOW" : "HIGH";
        field.information = "no information available.";
        field.width = 4;
        // LOW gets 1 and HIGH gets 2, which are the two nibbles of the register's 0x21 with the
        // first field lowest. Change one side and the fields no longer add up to the register.
        field.value = field.default_value = static_cast<std::uint32_t>(i + 1);
        mode.fields.push_back(field);
    }
    model.registers.push_back(mode);
    model.registers.push_back(make_register("BIG", 32, 0xdeadbeef));
    set_general_parameter_defaults(model, DefaultsMode::product);
    return model;
}

// Lines joined with CR LF, the last one without a line end.
inline std::string lines_text(std::initializer_list<std::string> lines) {
    // An empty last element is how callers end a block with a line end: {"a", "b", ""} gives
    // "a\r\nb\r\n", ready for the next block to be joined on. An empty first element adds nothing,
    // because the separator goes in only once there is text.
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(text);
    // A line end at the very end of the text gives no extra empty line, so texts ending in "[EOF]"
    // and "[EOF]\r\n" split into the same lines. Tests of the last line end must look at the raw
    // text.
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A fresh directory, removed with everything in it at the end of the test.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/grabtune_dcf_XXXXXX";
        path = ::mkdtemp(name);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list. Names with a leading dot are included, which is how a left-over temporary
        // file shows up.
        std::sort(names.begin(), names.end());
        return names;
    }
};

inline void write_file(const std::string& path, const std::string& content) {
    // Binary mode keeps CR LF as given, and the unnamed stream closes at the end of the statement,
    // so the content is in the file when the function returns.
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace grabtune::dcf_test
