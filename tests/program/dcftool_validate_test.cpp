// dcftool validate: a product's default description, changed by --set
// values, validated from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Runs dcftool validate once for each table row and compares exit status and standard output
// exactly. A row holds only the arguments after the command name; the single test body puts the
// program and command before them. One table covers reports on descriptions that loaded, the other
// wrong usage and an unreadable product.
const std::string PRODUCT = GRABTUNE_DATA_DIR "/kestrel_m.inf";

struct ValidateCase {
    std::vector<std::string> args;  // after "dcftool validate"
    int exit_status;
    std::string out;
};

// Googletest finds this overload by the argument's type, so it must stay in the same namespace as
// ValidateCase. The brackets keep arguments with blanks apart in failure messages.
void PrintTo(const ValidateCase& c, std::ostream* os) {
    *os << "validate";
    for (const auto& arg : c.args) *os << " [" << arg << "]";
}

class DcftoolValidate : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(DcftoolValidate, PrintsTheReportAndTheCount) {
    const ValidateCase& c = GetParam();
    RunOptions options;
    options.argv = {GRABTUNE_BUILD_DIR "/dcftool", "validate"};
    options.argv.insert(options.argv.end(), c.args.begin(), c.args.end());
    const RunResult result = run_program(options);
    // Standard error is only shown when the status is wrong; its text is not compared.
    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    EXPECT_EQ(result.out, c.out);
}

// One bad value can give several messages: 7 is below the minimum of 8 and also makes the
// horizontal timing wrong, so the count is 2. In the last row nine values are set to 2, but the
// report stops after eight errors, and the closing "Too many errors" line is not counted.
INSTANTIATE_TEST_SUITE_P(Reports, DcftoolValidate, ::testing::Values(
    ValidateCase{{PRODUCT}, 0, "count = 0\n"},
    // The blank before the line end stays.
    ValidateCase{{PRODUCT, "--set", "CT_AS=0"}, 1,
                 " - General parameter error (camera type). \ncount = 1\n"},
    ValidateCase{{"--set", "VDT_HSYNC=1", PRODUCT, "--set", "VDT_HTOTAL=0x7"}, 1,
                 " - Timing value (in pixel count) is lower than the min supp. of 8.\n"
                 " - Error found in horizontal video timing (htotal count).\n"
                 "count = 2\n"},
    ValidateCase{{PRODUCT, "--set", "GEN_MATCH_HW=2", "--set", "CT_AS=2", "--set", "VDC_MONO=2",
                  "--set", "VDC_FROM_VCR=2", "--set", "VDT_NOVERT=2", "--set", "VDT_SER=2",
                  "--set", "VDT_EQU=2", "--set", "PCK_OTH_REC=2", "--set", "PCK_ODVED=2"},
                 1,
                 " - General parameter error (intern usage 001)\n"
                 " - General parameter error (camera type). \n"
                 " - General parameter error (type of video signal).\n"
                 " - General parameter error (VCR generated analog signal).\n"
                 " - General parameter error (vertical characteristic).\n"
                 " - General parameter error (serration info.).\n"
                 " - General parameter error (equalization info.).\n"
                 " - General parameter error (pclk source information).\n"
                 " - Too many errors, validation aborted!! \n"
                 "count = 8\n"}));

// Wrong usage exits with 2 and leaves standard output empty. A product that cannot be opened is an
// ordinary failure instead: status 1, with the reason on standard output.
INSTANTIATE_TEST_SUITE_P(Failures, DcftoolValidate, ::testing::Values(
    ValidateCase{{}, 2, ""},
    ValidateCase{{"--set", "CT_AS=0"}, 2, ""},
    ValidateCase{{PRODUCT, "--set"}, 2, ""},
    ValidateCase{{PRODUCT, PRODUCT}, 2, ""},
    ValidateCase{{PRODUCT, "--set", "NO_SUCH_NAME=1"}, 2, ""},
    ValidateCase{{PRODUCT, "--set", "CT_AS=one"}, 2, ""},
    ValidateCase{{GRABTUNE_DATA_DIR "/no_such_product.inf"}, 1,
                 "cannot open " GRABTUNE_DATA_DIR "/no_such_product.inf: No such file or directory\n"
                 "line 0, status = 0x41\n"}));

}  // namespace
}  // namespace grabtune::harness
