/*
 * Runs equation texts through evaluate_equation and checks both what it returns and what it leaves
 * in the destination. Most texts are rows of tables that feed one parameterised test, which
 * evaluates each row against the values from sample_values. A row that must fail expects the
 * marker the destination was filled with beforehand, so a stray write shows up as well as a wrong
 * status. Texts that a table row cannot hold, such as one with an embedded NUL or with generated
 * nesting, have tests of their own. The last two tests call the number helpers directly, without
 * an equation around them.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/equation.hpp"
#include "model/equation_literal.hpp"
#include "model/equation_operators.hpp"
#include "model/general_parameters.hpp"
#include "rule_fixture.hpp"

namespace grabtune {
namespace {

// The catalogue defaults, with a few values the cases read.
ValueSet sample_values() {
    ValueSet values = rule_test::default_values();
    values[gp::VDT_HTOTAL].value = 910;
    values[gp::VDT_VTOTAL].value = 0xFFFFFFFF;  // reads as 4294967295, not -1
    // Read by the text "PCK_CAM_R&G + 1", which gives 13: the "&" has no blanks around it, so it
    // belongs to the name and is not the operator.
    values[gp::PCK_CAM_R_AND_G].value = 12;
    return values;
}

// No successful row may expect this number, or a destination that was never written would pass for
// a correct result.
constexpr std::uint32_t UNTOUCHED = 0xDEADBEEF;

// The text is a plain C string, so a row cannot carry a NUL inside it.
struct Case {
    const char* text;
    int is_signed;
    // Compared for equality, not bit by bit: "( 5 / 0 5 )" must give division by zero and syntax
    // together, and an extra or a lost bit fails the row.
    Status status;
    std::uint32_t result;  // the destination afterwards (UNTOUCHED when left alone)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be shown as raw bytes instead of its text and signedness.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.text << "\" " << (c.is_signed ? "signed" : "unsigned");
}

class EquationCases : public ::testing::TestWithParam<Case> {};

// Values and destination are built anew for each row, so no row can see what another one left
// behind.
TEST_P(EquationCases, StatusAndDestination) {
    const Case& c = GetParam();
    ValueSet values = sample_values();
    std::uint32_t destination = UNTOUCHED;
    EXPECT_EQ(evaluate_equation(values, c.text, c.is_signed, destination), c.status);
    EXPECT_EQ(destination, c.result);
}

// The 32-bit two's complement pattern of -n, as a signed result is stored: "-7 / 2" is -3.5, is
// cut towards zero to -3 and lands as minus(3), 0xFFFFFFFD. The same text read as unsigned gives
// 0.
constexpr std::uint32_t minus(std::uint32_t n) { return 0u - n; }

// Operators apply strictly from left to right; groups come first.
INSTANTIATE_TEST_SUITE_P(Arithmetic, EquationCases, ::testing::Values(
    Case{"value = 2 + 3 * 4", 0, 0, 20},
    Case{"value = 2 + ( 3 * 4 )", 0, 0, 14},
    Case{"value = ( ( 1 + 1 ) * ( 2 + 1 ) ) - 1", 0, 0, 5},
    Case{"value = 10 - 4 - 3", 0, 0, 3},
    Case{"value = 7 / 2", 0, 0, 3},
    Case{"value = 7 / 2", 1, 0, 3},
    Case{"value = 7 / 2 * 2", 0, 0, 7},
    Case{"value = -7 / 2", 1, 0, minus(3)},
    Case{"value = -7 / 2", 0, 0, 0},
    Case{"value = 1 - 2", 1, 0, minus(1)},
    Case{"value = -0.5", 1, 0, 0},
    Case{"value = 0x10 | 3", 0, 0, 19},
    Case{"value = -1 & 255", 0, 0, 255},
    Case{"value = 3.9 & 7", 0, 0, 3},
    Case{"value = -3.9 & 255", 0, 0, 253},
    Case{"value = 1 | 2 * 4", 0, 0, 12},
    Case{"   value   =   5   +   1   ", 0, 0, 6},
    Case{"value = 5 / 1e999", 0, 0, 0}));

// Only blanks part the tokens, so a tab sticks to the name before it and spoils the operand.
// Hexadecimal and decimal literals differ at the edges: 0x100000000 stops at 0xFFFFFFFF where
// decimal 4294967296 overflows, and -0x1 wraps to 0xFFFFFFFF where a negative decimal gives 0 when
// unsigned. A leading zero does not mean octal here, so 017 is seventeen.
INSTANTIATE_TEST_SUITE_P(Operands, EquationCases, ::testing::Values(
    Case{"value = VDT_HTOTAL", 0, 0, 910},
    Case{"value = VDT_HTOTAL / 2 - 5", 0, 0, 450},
    Case{"value = VDT_VTOTAL", 0, 0, 0xFFFFFFFF},
    Case{"value = VDT_VTOTAL", 1, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = PCK_CAM_R&G + 1", 0, 0, 13},
    Case{"value = DEF_VAL3", 0, 0, 1},
    Case{"value = vdt_htotal", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = - VDT_HTOTAL", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = VDT_HTOTAL\t+ 1", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 0X1F", 0, 0, 31},
    Case{"value = 0xFFFFFFFF", 0, 0, 0xFFFFFFFF},
    Case{"value = 0x100000000", 0, 0, 0xFFFFFFFF},
    Case{"value = -0x1", 0, 0, 0xFFFFFFFF},
    Case{"value = 017", 0, 0, 17},
    Case{"value = 1.5 * 2", 0, 0, 3},
    Case{"value = 2E3", 0, 0, 2000},
    Case{"value = 2e+3 + .5 + 5.", 0, 0, 2005},
    Case{"value = 1e-999", 0, 0, 0},
    Case{"value = 0x", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 0x1g", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 12abc", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 1e", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = .", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = inf", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = -INF", 1, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = nan", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = infinity", 0, EQ_BAD_OPERAND, UNTOUCHED}));

// Range of the destination; an overflow leaves it unchanged.
INSTANTIATE_TEST_SUITE_P(Ranges, EquationCases, ::testing::Values(
    Case{"value = 4294967295", 0, 0, 0xFFFFFFFF},
    Case{"value = 4294967296", 0, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = 4294967295.5", 0, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = -4294967296", 0, 0, 0},
    Case{"value = 2147483647", 1, 0, 0x7FFFFFFF},
    Case{"value = 2147483648", 1, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = -2147483648", 1, 0, 0x80000000},
    Case{"value = -2147483649", 1, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = 1e999", 0, EQ_OVERFLOW, UNTOUCHED},
    // Results that are no finite number are overflows, never a success.
    Case{"value = 1e999 - 1e999", 0, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = 1e999 - 1e999", 1, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = -1e999", 0, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = 1e999 * 0", 0, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = 1e999 & 1", 0, EQ_OVERFLOW, UNTOUCHED},
    Case{"value = 1 | ( 1e999 - 1e999 )", 0, EQ_OVERFLOW, UNTOUCHED},
    // "&" and "|" keep the low 32 bits of operands of any finite size.
    Case{"value = 1e300 | 0", 0, 0, 0},
    Case{"value = 4294967301 & 0xFFFF", 0, 0, 5},
    Case{"value = -4294967297 & 0xFFFFFFFF", 0, 0, 0xFFFFFFFF},
    Case{"value = 1e20 & 0xFFFFFFFF", 0, 0, 1661992960},
    Case{"value = 0x80000000 | 0", 1, EQ_OVERFLOW, UNTOUCHED}));

// Every status code; several bits can be present at once.
INSTANTIATE_TEST_SUITE_P(Errors, EquationCases, ::testing::Values(
    Case{"", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value=5", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"Value = 5", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value 5", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value =", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 5 +", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 5 5", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value = 5 = 5", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value = 1 ( 2", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value = ( 1 + 2", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value = 1 + 2 )", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 1 ) 2", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value = ( )", 0, 0x00030001, UNTOUCHED},
    Case{"value = ( 1 ( 2 )", 0, EQ_SYNTAX, UNTOUCHED},
    Case{"value = (5 )", 0, EQ_BAD_OPERAND, UNTOUCHED},
    Case{"value = 5 / 0", 0, EQ_DIVISION_BY_ZERO, UNTOUCHED},
    Case{"value = 5 / ( 2 - 2 )", 0, EQ_DIVISION_BY_ZERO, UNTOUCHED},
    Case{"value = ( 5 / 0 + 3 )", 0, EQ_DIVISION_BY_ZERO, UNTOUCHED},
    // A group reads the token after its failing operand: here no operator.
    Case{"value = ( 5 / 0 5 )", 0, EQ_DIVISION_BY_ZERO | EQ_SYNTAX, UNTOUCHED},
    // The range check runs after another error.
    Case{"value = 4294967296 / 0", 0, EQ_DIVISION_BY_ZERO | EQ_OVERFLOW, UNTOUCHED}));

TEST(Equation, TextEndsAtNul) {
    ValueSet values = sample_values();
    std::uint32_t destination = 0;
    // The length is passed because the constructor would otherwise stop at the NUL: 9 characters,
    // the NUL and 4 more make 14. Were the tail evaluated, the result would be 6.
    std::string text("value = 5\0 + 1", 14);
    EXPECT_EQ(evaluate_equation(values, text, 0, destination), 0u);
    EXPECT_EQ(destination, 5u);
}

// A depth of 2 gives "value = ( ( 7 ) )". The blanks matter, since "(5" is read as one bad
// operand.
std::string nested(int depth) {
    std::string text = "value = ";
    for (int i = 0; i < depth; ++i) text += "( ";
    text += "7";
    for (int i = 0; i < depth; ++i) text += " )";
    return text;
}

// The longest text of a product file cannot reach the depth limit; a deeper
// one is reported as exhausted memory and nothing else.
TEST(Equation, NestingDepth) {
    ValueSet values = sample_values();
    std::uint32_t destination = 0;
    EXPECT_EQ(evaluate_equation(values, nested(EQ_MAX_GROUP_DEPTH), 0, destination), 0u);
    EXPECT_EQ(destination, 7u);
    // The accepted text above left 7 here, so the marker is put back before the refusal is
    // checked.
    destination = UNTOUCHED;
    // substr(8) drops the heading "value = " so that the groups follow "1e20 +". That operand
    // alone exceeds the range, yet no overflow bit may join the status.
    EXPECT_EQ(evaluate_equation(values, "value = 1e20 + " + nested(EQ_MAX_GROUP_DEPTH + 1).substr(8), 0,
                                destination),
              EQ_NO_MEMORY);
    EXPECT_EQ(destination, UNTOUCHED);
    // Far past the limit the answer must still be a status, not an exhausted call stack.
    EXPECT_EQ(evaluate_equation(values, nested(100000), 0, destination), EQ_NO_MEMORY);
}

// The fraction is dropped first, then the whole number is taken modulo 2^32: 3 * 2^32 + 9.75 gives
// 9, and -5 * 2^32 - 1 gives 0xFFFFFFFF. The largest double is a multiple of 2^32, so nothing of
// it remains.
TEST(Equation, LowBitsOfLargeValues) {
    EXPECT_EQ(low_32_bits(0.0), 0u);
    EXPECT_EQ(low_32_bits(-1.0), 0xFFFFFFFFu);
    EXPECT_EQ(low_32_bits(4294967296.0 * 3 + 9.75), 9u);
    EXPECT_EQ(low_32_bits(-4294967296.0 * 5 - 1), 0xFFFFFFFFu);
    EXPECT_EQ(low_32_bits(1.7976931348623157e308), 0u);
    EXPECT_EQ(low_32_bits(-2147483648.0), 0x80000000u);
}

TEST(Equation, AutoBaseIntegers) {
    struct Row {
        const char* text;
        bool ok;
        std::uint32_t value;
    };
    // The prefix picks the base, unlike in equations: 017 is octal 15, and 08 fails because 8 is
    // no octal digit. A leading tab and sign are accepted, a trailing blank is not. Nine
    // hexadecimal digits stop at 0xFFFFFFFF.
    const Row rows[] = {{"0x1f", true, 31},      {"\t+0x10", true, 16},  {"-0x10", true, 0xFFFFFFF0},
                        {"0x00000000000001", true, 1}, {"0xfffffffff", true, 0xFFFFFFFF},
                        {"0x", false, 0},        {"x1", false, 0},       {"0x1 ", false, 0},
                        {"08", false, 0},        {"017", true, 15}};
    for (const Row& row : rows) {
        std::uint32_t value = 0;
        EXPECT_EQ(read_auto_base_integer(row.text, value), row.ok) << row.text;
        // What a refused text leaves in value is not checked.
        if (row.ok) {
            EXPECT_EQ(value, row.value) << row.text;
        }
    }
}

}  // namespace
}  // namespace grabtune
