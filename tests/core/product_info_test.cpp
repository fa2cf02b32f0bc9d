/*
 * Drives load_product_info with product texts built in memory and compares the returned status,
 * the global line_number and the filled model with the expected ones. Most cases start from one
 * valid 35-line text, change it by a single splice, join the lines into a string and load that
 * through a string stream. The failure table pins where loading stops, and the acceptance table
 * pins the largest or oddest input that still loads. Since line_number and the capability options
 * live outside the model, a fresh model alone does not reset them. The last test goes through real
 * files instead of a stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <sstream>

#include "files/product_info.hpp"
#include "model/capability_options.hpp"
#include "model/product_model.hpp"

namespace grabtune {
namespace {

using Lines = std::vector<std::string>;

// A small valid product file: one register with one field, one with a
// regular and a protected field. Line numbers in the comments are the ones
// the cases below refer to.
Lines base_lines() {
    // The splices below address these entries by position, so adding or removing a line here
    // shifts the edits and the expected line numbers of nearly all cases.
    return {
        "[INFO_FILE]",                       // 1
        "60BF 1.02 extra",                   // 2
        "TEST PRODUCT ID",                   // 3
        "TESTCARD extra",                    // 4
        "A test product",                    // 5
        "[OPTION]",                          // 6
        "SVID_AVAIL yes",                    // 7
        "[DEFINE_VALUE]",                    // 8
        "DEF_VAL0",                          // 9
        "value = 4",                         // 10
        "eo_equation",                       // 11
        "[PARAMETER]",                       // 12
        "CONTROL REG",                       // 13
        "eo_information",                    // 14
        "1",                                 // 15
        "0x12 8 unsigned no_flag_overflow",  // 16
        "eo_equation",                       // 17
        "no_define_value",                   // 18
        "MODE",                              // 19
        "Mode register.",                    // 20
        "eo_information",                    // 21
        "2",                                 // 22
        "LOW regular",                       // 23
        "eo_information",                    // 24
        "3 4 unsigned flag_overflow",        // 25
        "value = VDT_HTOTAL",                // 26
        "eo_equation",                       // 27
        "no_define_value",                   // 28
        "HIGH protected",                    // 29
        "Top bits.",                         // 30
        "eo_information",                    // 31
        "1 4 unsigned no_flag_overflow",     // 32
        "eo_equation",                       // 33
        "no_define_value",                   // 34
        "[EOF]",                             // 35
    };
}

// Replaces `count` lines from line `at` (counted from 1) by `insert`.
struct Edit {
    int at = 1;
    int count = 0;
    Lines insert;
};

// The range must lie within the base text: at - 1 + count may not exceed 35.
Lines edited(const Edit& edit) {
    Lines lines = base_lines();
    auto first = lines.begin() + (edit.at - 1);
    lines.erase(first, first + edit.count);
    // The position is computed again from begin() because erase invalidates iterators from the
    // erased point on. When the last line was removed it equals end(), which insert accepts.
    lines.insert(lines.begin() + (edit.at - 1), edit.insert.begin(), edit.insert.end());
    return lines;
}

// The last line gets a line end too. The default is CR LF, so plain LF is covered only where a
// test passes it.
std::string file_text(const Lines& lines, const char* line_end = "\r\n") {
    std::string text;
    for (const auto& line : lines) text += line + line_end;
    return text;
}

Status load_text(ProductModel& model, const std::string& text) {
    std::istringstream stream(text);
    return load_product_info(model, stream);
}

// The five lines of an unsigned field without equation or labels.
Lines field_item(const std::string& name, int width) {
    // The default value is 0, so it fits whatever width is asked for and a case built from these
    // lines can only fail on names, widths or counts. field_item("F16", 16) has "0 16 unsigned
    // no_flag_overflow" as its third line.
    return {name + " regular", "eo_information", "0 " + std::to_string(width) + " unsigned no_flag_overflow",
            "eo_equation", "no_define_value"};
}

Lines repeated(const Lines& lines, int times) {
    Lines out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

class ProductInfo : public ::testing::Test {
protected:
    // Runs once per test, so tests that load several texts in a loop call create again themselves.
    void SetUp() override { create(model); }
    // Loading the base text sets SVID_AVAIL, which is read back without the model; initialising
    // the options again keeps that from reaching the next test.
    void TearDown() override { init_capability_options(); }
    ProductModel model;
};

TEST_F(ProductInfo, LoadsTheBaseFile) {
    ASSERT_EQ(load_text(model, file_text(base_lines())), 0u);
    EXPECT_EQ(line_number, 34);  // the closing line is looked at, not read
    EXPECT_EQ(model.info_revision, "1.02");
    EXPECT_EQ(model.product_id, "TEST PRODUCT ID");
    EXPECT_EQ(model.product_name, "TESTCARD");
    EXPECT_EQ(model.info_comment, "A test product");
    EXPECT_EQ(option_value(opt::SVID_AVAIL), 1u);
    EXPECT_EQ(model.general_parameters[gp::DEF_VAL0].equation, "value = 4");
    EXPECT_EQ(model.general_parameters[gp::DEF_VAL0].value, 1u);  // evaluated, result discarded
    ASSERT_EQ(model.register_count(), 2);

    const Register& control = model.registers[0];
    EXPECT_EQ(control.name, "CONTROL REG");
    // The base item has eo_information at once, with no text before it, and this fallback takes
    // its place. It has no trailing blank, unlike information that was read from lines.
    EXPECT_EQ(control.information, "no information available.");
    // A count of 1 means the value line follows directly, with no field name line. The register
    // then carries the value and width itself and its field list stays empty, although field_count
    // is 1.
    EXPECT_EQ(control.field_count, 1u);
    EXPECT_EQ(control.value, 0x12u);
    EXPECT_EQ(control.default_value, 0x12u);
    EXPECT_EQ(control.width, 8);
    EXPECT_FALSE(control.equation);
    EXPECT_TRUE(control.fields.empty());
    EXPECT_EQ(control.value_labels[0], "");

    const Register& mode = model.registers[1];
    // Each information line is stored with a blank after it, so even a single line ends in one.
    EXPECT_EQ(mode.information, "Mode register. ");
    ASSERT_EQ(mode.fields.size(), 2u);
    // The register has no width line of its own; 8 is the sum of the two 4-bit fields. The first
    // field takes the lowest bits.
    EXPECT_EQ(mode.width, 8);
    EXPECT_EQ(mode.value, 0x13u);  // composed: 3 | 1 << 4
    EXPECT_EQ(mode.fields[0].name, "LOW");
    EXPECT_EQ(mode.fields[0].is_regular, 1);
    EXPECT_EQ(mode.fields[0].flag_overflow, 1);
    EXPECT_EQ(mode.fields[0].equation, "value = VDT_HTOTAL");
    EXPECT_EQ(mode.fields[1].is_regular, 0);
    EXPECT_EQ(mode.fields[1].information, "Top bits. ");
    EXPECT_EQ(mode.fields[1].value, 1u);
}

TEST_F(ProductInfo, LineEndsAndCommentsDoNotChangeTheResult) {
    Lines commented;
    for (const auto& line : base_lines()) {
        commented.push_back("/ comment");
        commented.push_back(line);
    }
    for (const std::string& text : {file_text(base_lines(), "\n"), file_text(commented)}) {
        create(model);
        ASSERT_EQ(load_text(model, text), 0u);
        ASSERT_EQ(model.register_count(), 2);
        EXPECT_EQ(model.registers[1].value, 0x13u);
        EXPECT_EQ(model.info_comment, "A test product");
    }
    EXPECT_EQ(line_number, 69);
}

// `line` is the expected line_number after the failure, counted in the edited text and not in the
// base text.
struct FailCase {
    const char* name;
    Edit edit;
    Status status;
    int line;
};

TEST_F(ProductInfo, FailuresGiveStatusAndLine) {
    // 20 characters is one too many for a register name and 21 one too many for a field name;
    // AcceptedVariants loads names of 19 and 20.
    const std::string s20(20, 'x'), s21(21, 'x'), s80(80, 'x');
    Lines long_equation = {"value = 1"};
    for (int i = 0; i < 20; ++i) long_equation.push_back("+ 1");
    long_equation.push_back("eo_equation");
    Lines eleven_defines;
    for (int i = 1; i <= 10; ++i)
        eleven_defines.insert(eleven_defines.end(),
                              {"DEF_VAL" + std::to_string(i % 10), "value = 2", "eo_equation"});
    Lines wide_fields = {"3"};
    for (int width : {16, 16, 1}) {
        Lines f = field_item("F" + std::to_string(width), width);
        wide_fields.insert(wide_fields.end(), f.begin(), f.end());
    }

    const FailCase cases[] = {
        {"first line", {1, 1, {"[INFO]"}}, ST_WRONG_HEADER, 1},
        {"no 60BF tag", {2, 1, {"60BE 1.02"}}, ST_MALFORMED_LINE, 2},
        {"no revision", {2, 1, {"60BF"}}, ST_MALFORMED_LINE, 2},
        {"revision of 20", {2, 1, {"60BF " + s20}}, ST_MALFORMED_LINE, 2},
        {"product id of 20", {3, 1, {s20}}, ST_MALFORMED_LINE, 3},
        {"blank product name", {4, 1, {"   "}}, ST_MALFORMED_LINE, 4},
        {"comment of 80", {5, 1, {s80}}, ST_MALFORMED_LINE, 5},
        {"empty line", {5, 0, {""}}, ST_MALFORMED_LINE, 5},
        {"option header", {6, 1, {"[OPTIONS]"}}, ST_WRONG_HEADER, 6},
        {"option name alone", {7, 1, {"SVID_AVAIL"}}, ST_MALFORMED_LINE, 7},
        {"define header", {8, 1, {"[DEFINES]"}}, ST_WRONG_HEADER, 8},
        {"define GEN_MATCH_HW", {9, 1, {"GEN_MATCH_HW"}}, ST_MALFORMED_LINE, 9},
        {"define VDT_HTOTAL", {9, 1, {"VDT_HTOTAL"}}, ST_MALFORMED_LINE, 9},
        {"define unknown", {9, 1, {"DEF_VAL10"}}, ST_MALFORMED_LINE, 9},
        {"define blank", {9, 1, {" "}}, ST_MALFORMED_LINE, 9},
        {"define divides by 0", {10, 1, {"value = 8 / 0"}}, 0x00040001, 11},
        {"define bad operand", {10, 1, {"value = NO_SUCH"}}, 0x00010001, 11},
        {"eleven define items", {12, 0, eleven_defines}, ST_MALFORMED_LINE, 41},
        {"parameter header", {12, 1, {"[PARAMETERS]"}}, ST_WRONG_HEADER, 12},
        {"no register", {13, 22, {}}, ST_MISSING, 12},
        {"no closing line", {35, 1, {}}, ST_MALFORMED_LINE, 35},
        {"register name of 20", {13, 1, {s20}}, ST_MALFORMED_LINE, 13},
        {"information line of 80", {14, 1, {s80, "eo_information"}}, ST_MALFORMED_LINE, 14},
        {"four information lines", {14, 1, {"a", "b", "c", "d", "eo_information"}}, ST_TOO_MANY_LINES, 18},
        {"field count 0", {15, 1, {"0"}}, ST_MALFORMED_LINE, 15},
        {"field count 33", {15, 1, {"33"}}, ST_MALFORMED_LINE, 15},
        {"field count word", {15, 1, {"one"}}, ST_MALFORMED_LINE, 15},
        {"field count blank", {15, 1, {" "}}, ST_MALFORMED_LINE, 15},
        {"default 256 in 8 bits", {16, 1, {"256 8 unsigned no_flag_overflow"}}, ST_VALUE_TOO_WIDE, 16},
        {"default of 11 characters", {16, 1, {"0x1FFFFFFFF 8 unsigned no_flag_overflow"}}, ST_LIMIT_EXCEEDED, 16},
        {"default with trailing q", {16, 1, {"7q 8 unsigned no_flag_overflow"}}, ST_MALFORMED_LINE, 16},
        {"width 0", {16, 1, {"0 0 unsigned no_flag_overflow"}}, ST_LIMIT_EXCEEDED, 16},
        {"width 0x8000", {16, 1, {"0 0x8000 unsigned no_flag_overflow"}}, ST_LIMIT_EXCEEDED, 16},
        {"width 0xFFFF", {16, 1, {"0 0xFFFF unsigned no_flag_overflow"}}, ST_LIMIT_EXCEEDED, 16},
        {"width 0x10000", {16, 1, {"0 0x10000 unsigned no_flag_overflow"}}, ST_LIMIT_EXCEEDED, 16},
        {"value line without width", {16, 1, {"1"}}, ST_MALFORMED_LINE, 16},
        {"value line without overflow word", {16, 1, {"1 8 unsigned"}}, ST_MALFORMED_LINE, 16},
        {"Unsigned", {16, 1, {"1 8 Unsigned no_flag_overflow"}}, ST_MALFORMED_LINE, 16},
        {"overflow word", {16, 1, {"1 8 unsigned overflow"}}, ST_MALFORMED_LINE, 16},
        {"width 40 with one field", {16, 1, {"1 40 unsigned no_flag_overflow"}}, ST_LIMIT_EXCEEDED, 18},
        {"twenty-one equation lines", {17, 1, long_equation}, ST_TOO_MANY_LINES, 38},
        {"register equation bad operand", {17, 1, {"value = NOPE", "eo_equation"}}, 0x00010001, 18},
        {"equation divides by VDL_GAIN 0", {17, 1, {"value = 8 / VDL_GAIN", "eo_equation"}}, 0x00040001, 18},
        {"labels on 5 bits", {16, 3, {"1 5 unsigned no_flag_overflow", "eo_equation", "define_value"}},
         ST_LIMIT_EXCEEDED, 18},
        {"labels on a signed item", {16, 3, {"1 2 signed no_flag_overflow", "eo_equation", "define_value"}},
         ST_NOT_ALLOWED, 18},
        {"labels keyword", {18, 1, {"define_values"}}, ST_MALFORMED_LINE, 18},
        {"label of 20", {16, 3, {"1 1 unsigned no_flag_overflow", "eo_equation", "define_value", "off", s20}},
         ST_MALFORMED_LINE, 20},
        {"field name of 21", {23, 1, {s21 + " regular"}}, ST_MALFORMED_LINE, 23},
        {"field kind Regular", {23, 1, {"LOW Regular"}}, ST_MALFORMED_LINE, 23},
        {"field line of one word", {23, 1, {"LOW"}}, ST_MALFORMED_LINE, 23},
        {"equation on a protected field", {33, 1, {"value = 1", "eo_equation"}}, ST_NOT_ALLOWED, 33},
        {"fields of 16, 16 and 1 bits", {22, 13, wide_fields}, ST_LIMIT_EXCEEDED, 37},
    };
    for (const auto& c : cases) {
        create(model);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the
        // streamed name tells which one failed.
        EXPECT_EQ(load_text(model, file_text(edited(c.edit))), c.status) << c.name;
        EXPECT_EQ(line_number, c.line) << c.name;
    }
}

// `check` runs only after the edited text has loaded with status 0, so it may index registers and
// fields the text defines.
struct AcceptCase {
    const char* name;
    Edit edit;
    std::function<void(const ProductModel&)> check;
};

TEST_F(ProductInfo, AcceptedVariants) {
    Lines twenty = {"value = 1"};
    // One line plus 19 is exactly the limit of twenty; the terminator is not counted.
    for (int i = 0; i < 19; ++i) twenty.push_back("+ 1");
    twenty.push_back("eo_equation");
    Lines labelled = {"0 4 unsigned no_flag_overflow", "eo_equation", "define_value"};
    // Labels have no closing line: the width decides how many are read, 2^4 = 16 here, and the
    // next register name must follow directly.
    for (int k = 0; k < 16; ++k) labelled.push_back("label" + std::to_string(k));
    Lines thirty_two = {"32"};
    // Reaches two limits at once: 32 fields, and 32 bits in total.
    for (int i = 0; i < 32; ++i) {
        Lines f = field_item("B" + std::to_string(i), 1);
        thirty_two.insert(thirty_two.end(), f.begin(), f.end());
    }
    // The written return type makes this yield a reference; without it the lambda would return a
    // copy of the whole Register. def0 below does return a copy.
    const auto& reg0 = [](const ProductModel& m) -> const Register& { return m.registers[0]; };
    const auto& def0 = [](const ProductModel& m) { return m.general_parameters[gp::DEF_VAL0].equation; };

    // Several rows are the accepted neighbours of failing ones. A width of 0x10008 keeps only its
    // low 16 bits, which gives 8. Dividing by DEF_VAL0 loads, whereas dividing by a literal 0 does
    // not.
    const AcceptCase cases[] = {
        {"three information lines", {14, 1, {"a", "b", "c", "eo_information"}},
         [&](const ProductModel& m) { EXPECT_EQ(reg0(m).information, "a b c "); }},
        {"twenty equation lines", {17, 1, twenty},
         [&](const ProductModel& m) {
             std::string expected = "value = 1";
             // Equation lines are joined by one blank, with none at the end, unlike information
             // lines.
             for (int i = 0; i < 19; ++i) expected += " + 1";
             EXPECT_EQ(reg0(m).equation, expected);
         }},
        {"sixteen labels on 4 bits", {16, 3, labelled},
         [&](const ProductModel& m) {
             EXPECT_EQ(reg0(m).value_labels[0], "       0H  label0");
             // The label's value is shown in lower-case hexadecimal, right-aligned in eight
             // columns and followed by H and two blanks, so the tenth value appears as a.
             EXPECT_EQ(reg0(m).value_labels[10], "       aH  label10");
             EXPECT_EQ(reg0(m).value_labels[15], "       fH  label15");
         }},
        {"255 in 8 signed bits", {16, 1, {"255 8 signed flag_overflow"}},
         [&](const ProductModel& m) {
             // The limit is on the bit pattern, also for signed items: 255 is 0xFF and fits eight
             // bits. It is stored as 255, not as -1.
             EXPECT_EQ(reg0(m).value, 255u);
             EXPECT_EQ(reg0(m).is_signed, 1);
         }},
        {"width 0x20", {16, 1, {"0xFFFFFFFF 0x20 unsigned no_flag_overflow"}},
         [&](const ProductModel& m) {
             EXPECT_EQ(reg0(m).width, 32);
             EXPECT_EQ(reg0(m).default_value, 0xFFFFFFFFu);
         }},
        {"width keeps its low 16 bits", {16, 1, {"3 0x10008 unsigned no_flag_overflow"}},
         [&](const ProductModel& m) { EXPECT_EQ(reg0(m).width, 8); }},
        {"name of 19 with blanks", {13, 1, {" two  words of 19  "}},
         [&](const ProductModel& m) { EXPECT_EQ(reg0(m).name, " two  words of 19  "); }},
        {"equation divides by DEF_VAL0", {10, 1, {"value = 8 / DEF_VAL0"}},
         [&](const ProductModel& m) { EXPECT_EQ(def0(m), "value = 8 / DEF_VAL0"); }},
        {"no define values", {9, 3, {}},
         [&](const ProductModel& m) { EXPECT_FALSE(def0(m)); }},
        {"later define item replaces", {12, 0, {"DEF_VAL0", "value = 5", "eo_equation"}},
         [&](const ProductModel& m) { EXPECT_EQ(def0(m), "value = 5"); }},
        {"define item with more words", {9, 1, {"DEF_VAL9 the last one"}},
         [&](const ProductModel& m) {
             // Only the first word of the line selects the value, so the equation moves to
             // DEF_VAL9 and DEF_VAL0 is left without one.
             EXPECT_FALSE(def0(m));
             EXPECT_EQ(m.general_parameters[gp::DEF_VAL9].equation, "value = 4");
         }},
        {"field name of 20", {23, 1, {std::string(20, 'n') + " regular extra"}},
         [&](const ProductModel& m) { EXPECT_EQ(m.registers[1].fields[0].name, std::string(20, 'n')); }},
        {"thirty-two fields", {22, 13, thirty_two},
         [&](const ProductModel& m) {
             EXPECT_EQ(m.registers[1].field_count, 32u);
             EXPECT_EQ(m.registers[1].width, 32);
         }},
    };
    for (const auto& c : cases) {
        create(model);
        // Adds the case name to failures raised inside the check functions, which do not print it
        // themselves.
        SCOPED_TRACE(c.name);
        // A failed load ends the whole test here, because the check would otherwise access
        // registers that may not exist.
        ASSERT_EQ(load_text(model, file_text(edited(c.edit))), 0u);
        c.check(model);
    }
}

TEST_F(ProductInfo, AtMost200Registers) {
    // One register item of six lines; the line arithmetic below depends on that number.
    const Lines reg = {"R", "eo_information", "1", "5 8 unsigned no_flag_overflow", "eo_equation",
                       "no_define_value"};
    ASSERT_EQ(load_text(model, file_text(edited({13, 22, repeated(reg, 200)}))), 0u);
    EXPECT_EQ(model.register_count(), 200);

    create(model);
    EXPECT_EQ(load_text(model, file_text(edited({13, 22, repeated(reg, 201)}))), ST_LIMIT_EXCEEDED);
    EXPECT_EQ(line_number, 12 + 201 * 6);  // the last line of the 201st item
    EXPECT_EQ(model.register_count(), 200);
}

TEST_F(ProductInfo, FailureKeepsTheRegistersReadBefore) {
    ASSERT_EQ(load_text(model, file_text(base_lines())), 0u);
    EXPECT_EQ(load_text(model, file_text(edited({25, 1, {"3 4 unsigned"}}))), ST_MALFORMED_LINE);
    ASSERT_EQ(model.register_count(), 1);  // the earlier load's registers are gone too
    EXPECT_EQ(model.registers[0].name, "CONTROL REG");
}

TEST_F(ProductInfo, LoadsFromAPath) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("grabtune_product_info_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "test.inf";
    {
        // The inner scope closes the stream, so the text is written out before the loader opens
        // the file. Binary mode keeps the CR LF line ends as they are.
        std::ofstream out(file, std::ios::binary);
        out << file_text(base_lines());
    }
    EXPECT_EQ(load_product_info(model, file.string()), 0u);
    EXPECT_EQ(model.register_count(), 2);

    // A value other than 0 is set first, so the check below proves that a failed open resets the
    // counter.
    line_number = 9;
    EXPECT_EQ(load_product_info(model, (dir / "missing.inf").string()), ST_OPEN_FAILED);
    EXPECT_EQ(line_number, 0);
    // The two registers loaded just before are gone, although no line of the missing file could be
    // read.
    EXPECT_EQ(model.register_count(), 0);
    // On Linux a directory can be opened for reading and fails only when read, yet the same status
    // is expected as for a missing file.
    EXPECT_EQ(load_product_info(model, dir.string()), ST_OPEN_FAILED);
    // Reached even after failed checks, because this test uses only EXPECT, which does not return
    // early.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace grabtune
