#include <gtest/gtest.h>

#include <string>

#include "camera/general_parameters.hpp"
#include "files/product_model.hpp"
#include "registers/equation.hpp"
#include "registers/equation_program.hpp"

namespace grabtune {
namespace {

ValueSet program_values() {
    ValueSet values;
    bind_general_parameter_names(values);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) values[i].value = general_parameter_default(i);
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

}  // namespace
}  // namespace grabtune
