// dcftool eval: one equation against the general parameters, from the
// command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Runs dcftool eval as a separate program and compares its exit status and exact standard output
// with a table of cases. Each row carries the argument words, the status and the text; run_eval
// turns the words into a command line, and one parameterized test body checks both tables. Status
// 0 goes with a printed value, 1 with an equation or product file that fails, and 2 with a command
// line that is refused. Two plain tests cover product files, whose paths come from build macros.
struct EvalCase {
    std::vector<std::string> args;  // after "dcftool eval"
    int exit_status;
    std::string out;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// EvalCase. The brackets keep an empty argument visible: {"--", ""} prints as eval [--] [].
void PrintTo(const EvalCase& c, std::ostream* os) {
    *os << "eval";
    for (const auto& arg : c.args) *os << " [" << arg << "]";
}

RunResult run_eval(const std::vector<std::string>& args) {
    RunOptions options;
    options.argv = {GRABTUNE_BUILD_DIR "/dcftool", "eval"};
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    return run_program(options);
}

// A failure says why in words before its status word.
const std::string kBadOperand =
    "the equation does not evaluate: a missing operand, or one that is no parameter name or number\n"
    "status = 0x10001\n";

class DcftoolEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(DcftoolEval, PrintsValueOrStatus) {
    const EvalCase& c = GetParam();
    RunResult result = run_eval(c.args);
    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    EXPECT_EQ(result.out, c.out);
}

// Operators apply strictly left to right, so 2 + 3 * 4 is (2 + 3) * 4 = 20. Without --signed, -7 /
// 2 prints 0; with it, the quotient truncates toward zero to -3. 2147483648 is one past the signed
// 32-bit maximum, while 4294967295 still fits unsigned. When --set repeats a name, the last value
// wins.
INSTANTIATE_TEST_SUITE_P(Results, DcftoolEval, ::testing::Values(
    EvalCase{{"value = 2 + 3 * 4"}, 0, "value = 20\n"},
    EvalCase{{"value = -7 / 2"}, 0, "value = 0\n"},
    EvalCase{{"--signed", "value = -7 / 2"}, 0, "value = -3\n"},
    EvalCase{{"value = 4294967295"}, 0, "value = 4294967295\n"},
    EvalCase{{"--signed", "value = 2147483648"}, 1, "the equation does not evaluate: overflow: the result is out of range\nstatus = 0x1001\n"},
    EvalCase{{"value = 5 / 0"}, 1, "the equation does not evaluate: division by zero\nstatus = 0x40001\n"},
    EvalCase{{"value = ( )"}, 1, "the equation does not evaluate: a missing operand, or one that is no parameter name or number; "
             "syntax error\nstatus = 0x30001\n"},
    EvalCase{{"value = DEF_VAL0 + CT_AS"}, 0, "value = 2\n"},
    EvalCase{{"--set", "VDT_HTOTAL=0x100", "value = VDT_HTOTAL + 1"}, 0, "value = 257\n"},
    EvalCase{{"--set", "VDT_HTOTAL=1", "--signed", "--set", "VDT_HTOTAL=2", "value = VDT_HTOTAL"}, 0,
             "value = 2\n"},
    // After "--" the last word is the equation whatever it holds.
    EvalCase{{"--", ""}, 1, kBadOperand},
    EvalCase{{"--", "-5"}, 1, kBadOperand},
    EvalCase{{"--signed", "--", "--signed"}, 1, kBadOperand},
    EvalCase{{""}, 1, kBadOperand}));

// Refused command lines leave standard output empty. Options must precede the equation, and
// without "--" a leading dash makes -5 an option, not an equation.
INSTANTIATE_TEST_SUITE_P(Usage, DcftoolEval, ::testing::Values(
    EvalCase{{}, 2, ""},
    EvalCase{{"--"}, 2, ""},
    EvalCase{{"value = 1", "value = 2"}, 2, ""},
    EvalCase{{"--", "value = 1", "value = 2"}, 2, ""},
    EvalCase{{"--product"}, 2, ""},
    EvalCase{{"value = 1", "--signed"}, 2, ""},
    EvalCase{{"--bogus", "value = 1"}, 2, ""},
    EvalCase{{"-5"}, 2, ""},
    EvalCase{{"--set", "NO_SUCH_NAME=1", "value = 1"}, 2, ""},
    EvalCase{{"--set", "VDT_HTOTAL", "value = 1"}, 2, ""}));

// The product's defaults differ from the initial ones in the gain selection;
// --set still applies after them.
TEST(DcftoolEvalProduct, ReadsTheProductDefaults) {
    const std::string product = GRABTUNE_DATA_DIR "/kestrel_m.inf";
    EXPECT_EQ(run_eval({"value = VDL_GAIN"}).out, "value = 0\n");
    RunResult result = run_eval({"--product", product, "value = VDL_GAIN"});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, "value = 1414\n");
    // Here --set comes before --product and still wins, so the order of the two options does not
    // matter.
    EXPECT_EQ(run_eval({"--set", "VDL_GAIN=5", "--product", product, "value = VDL_GAIN"}).out,
              "value = 5\n");
}

TEST(DcftoolEvalProduct, MissingProductFileFails) {
    RunResult result = run_eval({"--product", "/nonexistent/product.inf", "value = 1"});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out,
              "cannot open /nonexistent/product.inf: No such file or directory\nline 0, status = 0x41\n");
}

}  // namespace
}  // namespace grabtune::harness
