#include <gtest/gtest.h>

#include <string>

#include "model/equation.hpp"
#include "model/equation_fast.hpp"
#include "model/equation_program.hpp"
#include "model/general_parameters.hpp"
#include "model/product_model.hpp"
#include "rule_fixture.hpp"

namespace grabtune {
namespace {

ValueSet program_values() {
    ValueSet values = rule_test::default_values();
    values[gp::VDT_HTOTAL].value = 910;
    values[gp::VDT_VTOTAL].value = 0xFFFFFFFF;
    return values;
}

// The compiled program must give exactly what the text gives: status, result
// and an untouched destination on failure, for both signednesses.
TEST(EquationProgram, GivesTheStatusAndResultOfTheText) {
    const ValueSet values = program_values();
    const char* cases[] = {
        "value = 2 + 3 * 4", "value = 2 + ( 3 * 4 )", "value = -7 / 2", "value = 0x10 | 3",
        "value = -1 & 255", "value = 3.9 & 7", "value = 4294967296", "value = 2147483648",
        "value = 5 / 0", "value = 5 / ( 2 - 2 )", "value = ( 1 + 2", "value = 1 + 2 )",
        "value = 1 ) 2", "value = 5 5", "value = 5 = 5", "value = vdt_htotal",
        "value = VDT_HTOTAL - VDT_VTOTAL", "value = ( )", "value = 1\t+ 2", "value = - VDT_HTOTAL",
        "value = ( ( 1 + 2 ) * ( 3 | 4 ) ) & 0x7", "value = 1e999 - 1e999", "value = 1e999 & 1",
        "value = 2 +", "value = 0x1F ( 2", "value =   7  ",
        "value = 5e20 | 1", "value = VDT_HTOTAL ( 1",
        // Well-formed programs whose operator fails inside a group: the status
        // depends on the tokens read after the failure.
        "value = ( 1 / 0 + 2 ) * 3", "value = ( ( 5 / ( 2 - 2 ) ) + 1 ) * 7",
        "value = 2 * ( 3 - ( 1e999 & 1 ) )", "value = ( VDT_VTOTAL * 1e300 * 1e300 ) | 1",
        "value = 4 - ( 9 / ( VDT_HTOTAL - 910 ) - 1 )",
        // Literals a step holds in its byte, and those it cannot.
        "value = 0 + 255 - 256 + 3.5 * -0 + 0.5", "value = 1 / -0", "value = 300 & 0x1FF",
        // Groups opened with each kind of first operand, or with a group, and
        // closed together; a negative zero that opens a group.
        "value = ( VDT_HTOTAL * 2 ) - ( 7 | 8 ) + ( 2.5 * ( 256 - 1 ) ) / ( ( ( 3 ) ) )",
        "value = 1 / ( -0 ) + 1", "value = ( ( -0 ) ) * -1", "value = ( ( 1 / 0 ) ) + 1",
        "value = ( VDT_VTOTAL | ( ( ( 1e999 & 1 ) ) ) )",
    };
    for (const char* text : cases) {
        for (int is_signed : {0, 1}) {
            SCOPED_TRACE(std::string(text) + (is_signed ? " signed" : " unsigned"));
            auto program = compile_equation(text);
            ASSERT_NE(program, nullptr);
            std::uint32_t from_text = 0xDEADBEEF, from_program = 0xDEADBEEF;
            Status text_status = evaluate_equation(values, text, is_signed, from_text);
            EXPECT_EQ(evaluate_program(values, *program, is_signed, from_program), text_status);
            EXPECT_EQ(from_program, from_text);
        }
    }
}

// Groups nested beyond the fast evaluator's stack are left to the general
// one, which allows a thousand.
TEST(EquationProgram, DeepGroupsGiveTheStatusOfTheText) {
    const ValueSet values = program_values();
    for (int depth : {63, 64, 65, 200, 1000, 1001}) {
        SCOPED_TRACE(depth);
        std::string text = "value = 1";
        for (int i = 0; i < depth; ++i) text += " + ( 2";
        for (int i = 0; i < depth; ++i) text += " )";
        auto program = compile_equation(text);
        EXPECT_EQ(!program->in_step_form(), depth > EQ_FAST_DEPTH);  // run on the fast path
        std::uint32_t from_text = 0, from_program = 0;
        Status text_status = evaluate_equation(values, text, 0, from_text);
        EXPECT_EQ(evaluate_program(values, *program, 0, from_program), text_status);
        EXPECT_EQ(from_program, from_text);
    }
}

TEST(EquationProgram, TextWithoutTheHeadingIsNotCompiled) {
    for (const char* text : {"", "value=5", "Value = 5", "value 5", "value"})
        EXPECT_EQ(compile_equation(text), nullptr) << text;
}

// The program follows every assignment of the text, so it never runs a
// stale equation.
TEST(EquationProgram, FollowsTheEquationText) {
    const ValueSet values = program_values();
    EquationText equation = "value = 5";
    equation = std::string("value = VDT_HTOTAL + 1");
    ASSERT_NE(equation.program(), nullptr);
    std::uint32_t result = 0;
    EXPECT_EQ(evaluate_program(values, *equation.program(), 0, result), 0u);
    EXPECT_EQ(result, 911u);
    EXPECT_EQ(equation, "value = VDT_HTOTAL + 1");
    equation = std::optional<std::string>();
    EXPECT_FALSE(equation);
    EXPECT_EQ(equation.program(), nullptr);
    equation = "value 5";
    EXPECT_TRUE(equation);
    EXPECT_EQ(equation.program(), nullptr);
}

// A text is given back exactly, whether its program can write it again
// (and the text is not kept) or not.
TEST(EquationText, GivesBackTheTextItWasSet) {
    const struct {
        const char* text;
        bool kept;
    } cases[] = {
        {"value = VDT_HTOTAL + ( 2 * 255 ) - 1.5 / 1e+300", false},
        {"value =", false},
        {"value = 100000 | 9007199254740993", false},
        {"value =  VDT_HTOTAL   +  1  ", false},    // blanks written back from records
        {"value = 0003 + 0x10 - .5 * 5. + 1e3", false},  // spellings of literals
        {"value = 00 + 000 + 0 + 0000000000000000007 - -007 + +7", false},  // widened with zeros
        {"value = 1 ? 2 )( vdt_htotal", false},     // tokens that are no operand or operator
        {"value = 1\t+ 2", false},
        {" value = 1", true},  // the heading as written is not recorded
        {"value  = 1", true},
        {"value = 1 \\0 + 2", true},  // "\\0" stands for a NUL, where the evaluator stops
        {"value 1", true},          // no program at all
    };
    for (const auto& row : cases) {
        std::string text = row.text;
        if (auto nul = text.find("\\0"); nul != std::string::npos) text.replace(nul, 2, 1, '\0');
        SCOPED_TRACE(text);
        EquationText equation = text;
        EXPECT_EQ(equation.value(), text);
        const EquationProgram* program = equation.program();
        EXPECT_EQ(program == nullptr || !program->spelled_back(), row.kept);
        if (program && program->spelled_back()) {
            EXPECT_EQ(spell_equation(*program), text);
        }
    }
}

}  // namespace
}  // namespace grabtune
