// dcftool info, params and options: what a product file holds, the general
// parameters and the capability options, with exit statuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

const std::string small_product =
    "[INFO_FILE]\r\n60BF 2.1\r\nSMALL ID\r\nSMALL\r\nTwo registers\r\n"
    "[OPTION]\r\nANA_VID_GAIN_AVAIL array 500 1000 2000\r\nANA_VID_AMPL_LIMIT array 200 1000\r\n"
    "MONO_INPUT_AVAIL array\r\n"
    "[DEFINE_VALUE]\r\n[PARAMETER]\r\n"
    "GAIN SEL\r\neo_information\r\n1\r\n0x1F 8 unsigned no_flag_overflow\r\neo_equation\r\nno_define_value\r\n"
    "MODE\r\neo_information\r\n2\r\n"
    "LOW regular\r\neo_information\r\n3 4 unsigned no_flag_overflow\r\neo_equation\r\nno_define_value\r\n"
    "HIGH regular\r\neo_information\r\n1 4 unsigned no_flag_overflow\r\neo_equation\r\nno_define_value\r\n"
    "[EOF]\r\n";

// The subcommand is the first element of args, so an argument list can also test a command with
// its operands left out.
RunResult dcftool(const std::vector<std::string>& args) {
    RunOptions options;
    options.argv = {GRABTUNE_BUILD_DIR "/dcftool"};
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    return run_program(options);
}

// getline yields no extra element for the final newline, so the size is the number of printed
// lines, blank ones included.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(DcftoolInfo, ListsTheProduct) {
    ScratchDir dir;
    ASSERT_TRUE(dir.write_file("small.inf", small_product));
    RunResult result = dcftool({"info", dir.file("small.inf")});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    // MODE shows its two 4-bit fields packed into one value, the first in the low bits: LOW 3 and
    // HIGH 1 give 3 + (1 << 4) = 0x13, with width 4 + 4 = 8. Names are padded to a column, so the
    // spacing is part of the check.
    EXPECT_EQ(result.out,
              "product_id: SMALL ID\n"
              "product_name: SMALL\n"
              "info_revision: 2.1\n"
              "comment: Two registers\n"
              "registers: 2\n"
              "GAIN SEL             width  8  value 0x1f        fields 1\n"
              "MODE                 width  8  value 0x13        fields 2\n"
              "line 30, status = 0x0\n");
}

// A failure says in words what failed, on which file and why, before the
// status line.
TEST(DcftoolInfo, FailuresEndWithTheReasonAndTheStatusLine) {
    ScratchDir dir;
    std::string bad = small_product;
    bad.replace(bad.find("0x1F 8"), 6, "0x1F 0");  // an item width of 0
    ASSERT_TRUE(dir.write_file("bad.inf", bad));
    std::string malformed = small_product;
    malformed.replace(malformed.find("8 unsigned"), 10, "8 unsignd");
    ASSERT_TRUE(dir.write_file("malformed.inf", malformed));
    // The line number tells how far loading got: 0 when the file cannot be opened, which includes
    // a folder, 1 when it opens but the first read fails, and 15 when the content is at fault.
    const struct {
        std::vector<std::string> args;
        int exit_status;
        std::string out;
    } cases[] = {
        {{"info", dir.file("bad.inf")}, 1,
         "cannot load " + dir.file("bad.inf") + ": line 15: a limit is exceeded\nline 15, status = 0x1011\n"},
        {{"info", dir.file("malformed.inf")}, 1,
         "cannot load " + dir.file("malformed.inf") + ": line 15: malformed line\nline 15, status = 0x111\n"},
        {{"info", dir.file("missing.inf")}, 1,
         "cannot open " + dir.file("missing.inf") + ": No such file or directory\nline 0, status = 0x41\n"},
        {{"info", dir.path()}, 1, "cannot open " + dir.path() + ": Is a directory\nline 0, status = 0x41\n"},
        // fails to read at its start
        {{"info", "/proc/self/mem"}, 1, "cannot read /proc/self/mem: Input/output error\nline 1, status = 0x41\n"},
        {{"info"}, 2, ""},
        {{"info", "a", "b"}, 2, ""},
    };
    for (const auto& c : cases) {
        RunResult result = dcftool(c.args);
        EXPECT_EQ(result.exit_status, c.exit_status) << c.args.size();
        EXPECT_EQ(result.out, c.out);
        // Only usage errors must print the usage text, and it goes to standard error, as their
        // expected standard output is empty.
        if (c.exit_status == 2) {
            EXPECT_NE(result.err.find("usage: dcftool"), std::string::npos);
        }
    }
}

TEST(DcftoolParams, InitialAndProductDefaults) {
    RunResult initial = dcftool({"params"});
    ASSERT_EQ(initial.exit_status, 0) << initial.err;
    std::vector<std::string> lines = lines_of(initial.out);
    // Rows are numbered from 0, so 215 of them end at 214. The check is an ASSERT because the
    // indexing below would run past the vector if rows were missing.
    ASSERT_EQ(lines.size(), 215u);
    EXPECT_EQ(lines[0], "0 GEN_MATCH_HW 0");
    EXPECT_EQ(lines[1], "1 DEF_VAL0 1");
    EXPECT_EQ(lines[52], "52 VDT_HTOTAL 650");
    EXPECT_EQ(lines[67], "67 PCK_CAM_R&G 0");
    EXPECT_EQ(lines[75], "75 PCK_FREQ 10000000");
    EXPECT_EQ(lines[200], "200 VDL_GAIN 0");
    EXPECT_EQ(lines[214], "214 OPT_GEN9 0");

    ScratchDir dir;
    ASSERT_TRUE(dir.write_file("small.inf", small_product));
    RunResult product = dcftool({"params", "--product", dir.file("small.inf")});
    ASSERT_EQ(product.exit_status, 0) << product.err;
    lines = lines_of(product.out);
    ASSERT_EQ(lines.size(), 215u);
    // The product's gain list is 500 1000 2000. Index 1, counted from 0, is 1000, and VDL_GAIN
    // changes with it from its initial 0.
    EXPECT_EQ(lines[199], "199 VDL_GAIN_IND 1");
    EXPECT_EQ(lines[200], "200 VDL_GAIN 1000");
}

TEST(DcftoolOptions, DefaultsAndProductLists) {
    RunResult initial = dcftool({"options"});
    ASSERT_EQ(initial.exit_status, 0) << initial.err;
    std::vector<std::string> lines = lines_of(initial.out);
    ASSERT_EQ(lines.size(), 278u);
    EXPECT_EQ(lines[0], "0 CT_AREA_SCAN_AVAIL 0");
    EXPECT_EQ(lines[134], "134 CSYN_OUT_NEG_POL_AV 1");
    // rfind with position 0 can match only at the start, so this tests the row's number and leaves
    // its name open.
    EXPECT_EQ(lines[277].rfind("277 ", 0), 0u);

    ScratchDir dir;
    ASSERT_TRUE(dir.write_file("small.inf", small_product));
    RunResult product = dcftool({"options", "--product", dir.file("small.inf")});
    ASSERT_EQ(product.exit_status, 0) << product.err;
    lines = lines_of(product.out);
    ASSERT_EQ(lines.size(), 278u);
    // A listed option prints 1 followed by its values; MONO_INPUT_AVAIL has an empty array, so the
    // 1 stands alone. Rows follow the option numbers, not the file: the product names
    // ANA_VID_GAIN_AVAIL before ANA_VID_AMPL_LIMIT, yet they print as 249 and 248.
    EXPECT_EQ(lines[29], "29 MONO_INPUT_AVAIL 1");
    EXPECT_EQ(lines[248], "248 ANA_VID_AMPL_LIMIT 1 200 1000");
    EXPECT_EQ(lines[249], "249 ANA_VID_GAIN_AVAIL 1 500 1000 2000");
}

const std::string kMissingProduct =
    "cannot open /nonexistent/x.inf: No such file or directory\nline 0, status = 0x41\n";

// An abbreviated --prod is refused rather than completed, and a stray operand is a usage error
// too. A well-formed command with a missing product exits with 1 instead, with the same text for
// both commands.
TEST(DcftoolListing, ArgumentsAndLoadFailures) {
    const struct {
        std::vector<std::string> args;
        int exit_status;
        std::string out;
    } cases[] = {
        {{"params", "--product"}, 2, ""},
        {{"params", "--prod", "x.inf"}, 2, ""},
        {{"options", "extra"}, 2, ""},
        {{"params", "--product", "/nonexistent/x.inf"}, 1, kMissingProduct},
        {{"options", "--product", "/nonexistent/x.inf"}, 1, kMissingProduct},
    };
    for (const auto& c : cases) {
        RunResult result = dcftool(c.args);
        // The message reads args[1], so each case in this table needs at least two arguments.
        EXPECT_EQ(result.exit_status, c.exit_status) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(result.out, c.out) << c.args[0] << " " << c.args[1];
    }
}

}  // namespace
}  // namespace grabtune::harness
