// dcftool's DCF commands: show, compute and diff, run as a script would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "dcftool_run.hpp"

namespace grabtune::harness {
namespace {

// Runs dcftool as a separate process against a product description and checks its exit status, its
// exact output and the files it leaves. Before each test the fixture computes a DCF from the
// product's defaults into a fresh scratch folder and keeps its text in base. Tests damage or edit
// copies of that text with the small string helpers below, write them back and feed them to the
// commands. Exit status 0 means success or no difference, 1 a failed command or a difference found
// by diff, and 2 wrong usage or a file that diff cannot take.
const std::string kMono = GRABTUNE_DATA_DIR "/kestrel_m.inf";

// Only text closed by a newline becomes a line: "a\nb" gives just "a", and empty output gives an
// empty list. Check the size before using an index or back().
std::vector<std::string> output_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop condition stores the next newline in end, and the step moves start just past it, so
    // two newlines in a row give an empty line.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Replaces the value of one entry line ("NAME   0x1f" or "NAME   not_modified").
std::string with_entry(std::string text, const std::string& section, const std::string& name,
                       const std::string& value) {
    // The search starts at the section because a register's name stands both in REG_DIGIT and in
    // REG_MODIF_STATE. Section and entry must both be in the text.
    const auto section_at = text.find("[" + section + "]");
    // The line break before the name and the blank after it make the whole name match, not the
    // tail or the beginning of a longer one. Adding 2 steps over the break, so it survives the
    // replacement.
    const auto line_at = text.find("\r\n" + name + " ", section_at) + 2;
    const auto end = text.find("\r\n", line_at);
    text.replace(line_at, end - line_at, name + " " + value);
    return text;
}

// The number of the line of `text` where `needle` starts.
int line_of(const std::string& text, const std::string& needle) {
    const auto at = text.find(needle);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Googletest builds a new fixture object for each test, so files and edits made in one test are
// not seen by another.
class DcftoolDcf : public ::testing::Test {
protected:
    void SetUp() override {
        // The "-" in place of a DCF name asks for the product's defaults. The comment "base" ends
        // up on a line of its own in the file, which the diff test relies on when it replaces it.
        const RunResult made =
            dcftool({"compute", kMono, "-", "-o", dir.file("base.dcf"), "--comment", "base"});
        // A fatal failure here keeps the test body from running on an empty base, where the
        // helpers' searches would find nothing.
        ASSERT_EQ(made.exit_status, 0) << made.out << made.err;
        base = dir.read_file("base.dcf");
    }
    ScratchDir dir;
    std::string base;
};

TEST_F(DcftoolDcf, ComputeFromTheDefaultsReportsAndSaves) {
    const auto lines = output_lines(
        dcftool({"compute", kMono, "-", "-o", dir.file("out.dcf"), "--comment", "lab"}).out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Register values computed.");
    // No DCF was read, so the line number stays 0. The load further down must report a line of 1
    // or more.
    EXPECT_EQ(lines[1], "line 0, status = 0x0");
    const std::string saved = dir.read_file("out.dcf");
    EXPECT_NE(saved.find("\r\nlab\r\n"), std::string::npos);
    // A newly made DCF stops right at "[EOF]" without a line break after it. Tests that need one
    // append it themselves.
    EXPECT_TRUE(saved.ends_with("[EOF]"));

    // Without -o nothing is written and the last line is the load's.
    const RunResult loaded = dcftool({"compute", kMono, dir.file("out.dcf")});
    EXPECT_EQ(loaded.exit_status, 0) << loaded.err;
    EXPECT_TRUE(std::regex_search(loaded.out, std::regex("\nline [1-9][0-9]*, status = 0x0\n$")))
        << loaded.out;
}

TEST_F(DcftoolDcf, ShowListsDescriptionRegistersAndFields) {
    const RunResult shown = dcftool({"show", kMono, dir.file("base.dcf")});
    ASSERT_EQ(shown.exit_status, 0) << shown.err;
    const auto lines = output_lines(shown.out);
    // Guards the fixed indices below: entries 0 to 214 are the description, 215 is the first
    // register, and the status line comes last, which makes at least 217 lines.
    ASSERT_GT(lines.size(), 216u);
    EXPECT_EQ(lines[0], "GEN_MATCH_HW 1");
    EXPECT_TRUE(std::regex_match(lines[214], std::regex("OPT_GEN9 [0-9]+")));
    EXPECT_TRUE(std::regex_match(lines[215], std::regex("[A-Z_0-9]+ 0x[0-9a-f]+ not_modified")))
        << lines[215];
    EXPECT_NE(shown.out.find("\nINT_ENABLE 0x"), std::string::npos);
    // A register's fields follow it directly, indented by two blanks, so the pattern spans the
    // line break to tie EOF_IRQ to INT_ENABLE.
    EXPECT_TRUE(std::regex_search(shown.out, std::regex("\nINT_ENABLE 0x[0-9a-f]+ not_modified\n"
                                                        "  EOF_IRQ 0x[01]\n")));
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("line [0-9]+, status = 0x0")));
}

TEST_F(DcftoolDcf, ShowAndComputeFailOnABrokenDcf) {
    ASSERT_TRUE(dir.write_file("bad.dcf", "[CONFIG]\r\n"));
    const std::string bad_header =
        "cannot load " + dir.file("bad.dcf") + ": line 1: not the expected header line\nline 1, status = 0x411\n";
    const struct {
        std::vector<std::string> args;
        std::string out;
    } runs[] = {
        {{"show", kMono, dir.file("bad.dcf")}, bad_header},
        {{"compute", kMono, dir.file("bad.dcf"), "-o", dir.file("o.dcf")}, bad_header},
        {{"show", kMono, dir.path()}, "cannot open " + dir.path() + ": Is a directory\nline 0, status = 0x41\n"},
    };
    for (const auto& run : runs) {
        const RunResult r = dcftool(run.args);
        EXPECT_EQ(r.exit_status, 1) << run.args[0];
        EXPECT_EQ(r.out, run.out) << run.args[0];
    }
    // The compute run named o.dcf as its output, and a failed load must not leave a file there.
    EXPECT_FALSE(dir.exists("o.dcf"));
}

TEST_F(DcftoolDcf, AnswersDecideWhichEditedRegistersAreRecomputed) {
    // FIFO_THRESHOLD edited by hand.
    std::string edited = with_entry(base, "REG_DIGIT", "FIFO_THRESHOLD", "0x33");
    // The value and its mark are two entries in two sections, so both are changed, and diff later
    // reports one line for each.
    edited = with_entry(edited, "REG_MODIF_STATE", "FIFO_THRESHOLD", "manually_altered");
    ASSERT_TRUE(dir.write_file("edited.dcf", edited));

    // "n" to the global question, "n" to the register: the edit stays.
    RunResult r = dcftool(
        {"compute", kMono, dir.file("edited.dcf"), "--answers", "nn", "-o", dir.file("kept.dcf")});
    EXPECT_EQ(r.exit_status, 0) << r.out;
    r = dcftool({"diff", dir.file("base.dcf"), dir.file("kept.dcf")});
    // For diff, 1 is the normal result when the files differ. Each line gives section, entry,
    // first file's value and second file's value.
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out,
              "REG_DIGIT FIFO_THRESHOLD 0x80 0x33\n"
              "REG_MODIF_STATE FIFO_THRESHOLD not_modified manually_altered\n");

    // The default answer "y" overwrites it: back to the computed DCF.
    r = dcftool({"compute", kMono, dir.file("edited.dcf"), "-o", dir.file("redone.dcf")});
    EXPECT_EQ(r.exit_status, 0) << r.out;
    r = dcftool({"diff", dir.file("base.dcf"), dir.file("redone.dcf")});
    EXPECT_EQ(r.exit_status, 0) << r.out;
    EXPECT_EQ(r.out, "");

    // "s" stops: nothing is saved and the run fails.
    r = dcftool({"compute", kMono, dir.file("edited.dcf"), "--answers", "ns", "-o",
                 dir.file("stopped.dcf")});
    EXPECT_EQ(r.exit_status, 1);
    // The load had already finished when the answer stopped the computation, so the line reported
    // is that of "[EOF]" in the edited file, not that of FIFO_THRESHOLD.
    EXPECT_EQ(output_lines(r.out),
              (std::vector<std::string>{"Computing register aborted.",
                                        "cannot compute the registers: stopped by the answer Stop, at FIFO_THRESHOLD",
                                        "line " + std::to_string(line_of(edited, "[EOF]")) + ", status = 0x2001"}));
    EXPECT_FALSE(dir.exists("stopped.dcf"));
}

TEST_F(DcftoolDcf, ComputeRefusesADescriptionWithErrors) {
    // Two video signal kinds at once.
    std::string bad = with_entry(base, "GENERAL_PARAMETERS", "VDC_DIG", "0x1");
    // Both kinds are set explicitly, so the conflict does not depend on which of them the defaults
    // select.
    bad = with_entry(bad, "GENERAL_PARAMETERS", "VDC_MONO", "0x1");
    ASSERT_TRUE(dir.write_file("bad.dcf", bad));
    const RunResult r = dcftool({"compute", kMono, dir.file("bad.dcf"), "-o", dir.file("o.dcf")});
    EXPECT_EQ(r.exit_status, 1);
    // The whole output is this one message: a refused description gives neither the "Register
    // values computed." line nor a status line.
    EXPECT_EQ(r.out, "Error in camera general informations. Select Camera spec. Editor\n");
    EXPECT_FALSE(dir.exists("o.dcf"));
}

TEST_F(DcftoolDcf, ValidateTakesTheDescriptionOfADcf) {
    RunResult r = dcftool({"validate", kMono, "--dcf", dir.file("base.dcf")});
    EXPECT_EQ(r.exit_status, 0) << r.out;
    EXPECT_EQ(r.out, "count = 0\n");

    std::string bad = with_entry(base, "GENERAL_PARAMETERS", "VDC_DIG", "0x1");
    // The plain "1" here and the "0x1" above are both accepted as numbers, so the error reported
    // is the conflict of two kinds and not a malformed value.
    ASSERT_TRUE(dir.write_file("bad.dcf", with_entry(bad, "GENERAL_PARAMETERS", "VDC_MONO", "1")));
    r = dcftool({"validate", kMono, "--dcf", dir.file("bad.dcf")});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.out.find(" - General parameter error (type of video signal).\n"), std::string::npos)
        << r.out;
    // --set applies on top of the DCF's description.
    r = dcftool({"validate", kMono, "--dcf", dir.file("bad.dcf"), "--set", "VDC_DIG=0"});
    EXPECT_EQ(r.exit_status, 0) << r.out;

    ASSERT_TRUE(dir.write_file("broken.dcf", "[CONFIG_FILE]\r\n51CF\r\n"));
    r = dcftool({"validate", kMono, "--dcf", dir.file("broken.dcf")});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "cannot load " + dir.file("broken.dcf") + ": line 2: malformed line\nline 2, status = 0x111\n");
}

TEST_F(DcftoolDcf, FailedSaveIsReported) {
    // Opening a FIFO for writing normally blocks until a reader appears, so a save that opened it
    // could hang here instead of failing.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // A folder, a device or a FIFO is neither opened nor replaced; the
    // system's reason comes before the status. The devices are nodes of the
    // test's own (as /dev/full and /dev/zero), never the system's, which a
    // save that went wrong would replace.
    struct Target {
        std::string target;
        const char* reason;
        const char* status;
    };
    // The relative names are resolved in the scratch folder, which is passed as the working
    // directory below. The missing folder and the targets that exist but are no regular files give
    // different statuses.
    std::vector<Target> targets = {
        {dir.file("no/such/dir/o.dcf"), "No such file or directory", "line 0, status = 0x41"},
        {".", "Is a directory", "line 0, status = 0x21"},
        {"fifo", "Invalid argument", "line 0, status = 0x21"},
    };
    std::vector<std::string> devices;
    for (const auto& [name, minor] : {std::pair{"full", 7u}, std::pair{"zero", 5u}}) {
        // Making a device node usually needs privileges. Without them the loop ends and the
        // remaining targets are still tested. On Linux, major 1 with minor 7 is the full device
        // and with minor 5 the zero device.
        if (::mknod(dir.file(name).c_str(), S_IFCHR | 0666, ::makedev(1, minor)) != 0) {
            std::printf("not allowed to make a device node here: no device case\n");
            break;
        }
        targets.push_back({name, "Invalid argument", "line 0, status = 0x21"});
        devices.push_back(dir.file(name));
    }
    for (const auto& [target, reason, status] : targets) {
        const RunResult r = dcftool({"compute", kMono, "-", "-o", target}, dir.path());
        EXPECT_EQ(r.exit_status, 1) << target;
        // Computing succeeds before the save is tried, so its success line still comes first and
        // only the exit status and the last two lines tell of the failure.
        EXPECT_EQ(output_lines(r.out),
                  (std::vector<std::string>{"Register values computed.", "cannot save " + target + ": " + reason, status}));
    }
    // The error text alone would not show a target that was replaced by a regular file, so the
    // file types are checked again after the runs.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo")));
    for (const std::string& device : devices) EXPECT_TRUE(std::filesystem::is_character_file(device)) << device;
}

TEST_F(DcftoolDcf, DiffComparesValuesNotLayout) {
    // Other number formats, order, comments and header do not matter.
    std::string same = with_entry(base, "GENERAL_PARAMETERS", "GEN_MATCH_HW", "1");
    same.insert(same.find("[REG_DIGIT]"), "/ a comment\r\n");
    // The 8 characters replaced are the four of "base" and the line breaks on both sides, which
    // keep the search from matching the word inside another line.
    same.replace(same.find("\r\nbase\r\n"), 8, "\r\nanother comment\r\n");
    ASSERT_TRUE(dir.write_file("same.dcf", same));
    RunResult r = dcftool({"diff", dir.file("base.dcf"), dir.file("same.dcf")});
    EXPECT_EQ(r.exit_status, 0) << r.out;
    EXPECT_EQ(r.out, "");

    std::string other = with_entry(base, "GENERAL_PARAMETERS", "VDT_HTOTAL", "0x999");
    const auto drop_at = other.find("\r\nBOARD_STATUS ", other.find("[REG_DIGIT]"));
    // Erases the break before the entry and the entry itself, leaving the break after it, so no
    // empty line remains. Searching from drop_at + 2 skips the leading break, which would
    // otherwise be found again and give a length of 0.
    other.erase(drop_at, other.find("\r\n", drop_at + 2) - drop_at);
    ASSERT_TRUE(dir.write_file("other.dcf", other));
    r = dcftool({"diff", dir.file("base.dcf"), dir.file("other.dcf")});
    EXPECT_EQ(r.exit_status, 1);
    const auto lines = output_lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("GENERAL_PARAMETERS VDT_HTOTAL 0x[0-9a-f]+ 0x999")));
    // An entry missing from one file is shown as "-" on that file's side. Its mark in
    // REG_MODIF_STATE is still in both files, so it adds no third line.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("REG_DIGIT BOARD_STATUS 0x[0-9a-f]+ -")));

    r = dcftool({"diff", dir.file("base.dcf"), dir.file("missing.dcf")});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.err.find("missing.dcf"), std::string::npos);
}

// Texts from files are shown, never obeyed by the terminal: the product's
// names and comment and the DCF's entry names, in every command that prints
// them, and the names of files that cannot be read.
TEST_F(DcftoolDcf, ControlCharactersFromFilesAreShownInCaretNotation) {
    std::string product = file_contents(kMono);
    // Caret notation shows a control character as "^" and the character 0x40 above it: 0x1b
    // becomes "^[" and 0x07 becomes "^G". An escape followed by its own bracket therefore reads
    // "^[[".
    product.replace(product.find("KESTREL-M mono"), 9, "KESTREL\x1b]2;x\x07");
    product.replace(product.find("Nordane KESTREL-M:"), 7, "Nordane\x1b[1m");
    // The 14 characters are the ten of HCNT_TOTAL and two line breaks, so the register's own name
    // line is renamed and not a mention elsewhere.
    product.replace(product.find("\r\nHCNT_TOTAL\r\n"), 14, "\r\nHCNT\x1b[2J\r\n");
    ASSERT_TRUE(dir.write_file("escaped.inf", product));
    const std::string escaped = dir.file("escaped.inf"), dcf = dir.file("escaped.dcf");
    // Computing with the altered product writes the altered register name into the DCF, which
    // gives show and diff an entry name with an escape in it.
    ASSERT_EQ(dcftool({"compute", escaped, "-", "-o", dcf}).exit_status, 0);
    const struct {
        std::vector<std::string> args;
        std::string shown;
    } cases[] = {
        {{"info", escaped}, "product_name: KESTREL^[]2;x^G\ninfo_revision: 1.02\ncomment: Nordane^[[1m KESTREL-M:"},
        {{"info", escaped}, "\nHCNT^[[2J  "},
        {{"show", escaped, dcf}, "\nHCNT^[[2J 0x"},
        {{"compute", escaped, dcf}, "status = 0x0"},
        {{"load", escaped, dcf}, "status = 0x0"},
        {{"validate", escaped, "--dcf", dcf}, "count = 0"},
        {{"diff", dir.file("base.dcf"), dcf}, "\nREG_DIGIT HCNT^[[2J - 0x"},
        {{"diff", dcf, dir.file("no\x1b[5m.dcf")}, "dcftool: cannot read " + dir.path() + "/no^[[5m.dcf: "},
    };
    for (const auto& c : cases) {
        const RunResult r = dcftool(c.args);
        // Both streams are searched together because diff reports an unreadable file on standard
        // error while the other texts come on standard output.
        EXPECT_EQ((r.out + r.err).find_first_of("\x1b\x07"), std::string::npos) << c.args[0] << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.shown), std::string::npos) << c.shown << "\n" << r.out << r.err;
    }
}

// Files of a gigabyte, made of a hole that reads as NUL bytes without taking
// room on the disk: read in pieces, they cost the programs little memory.
TEST_F(DcftoolDcf, LargeFilesCostLittleMemory) {
    constexpr off_t GIB = off_t(1) << 30;
    // 256 MiB is a quarter of the hole, so a program that held the whole file in memory would go
    // over the limit.
    constexpr long MEMORY_LIMIT_KIB = 256 * 1024;
    // An old DCF ends with its "[EOF]" line: what follows is neither carried
    // over nor read.
    ASSERT_TRUE(dir.write_file("big.dcf", base + "\r\n"));
    ASSERT_EQ(::truncate(dir.file("big.dcf").c_str(), static_cast<off_t>(base.size() + 2) + GIB), 0);
    RunResult r = dcftool({"compute", kMono, "-", "-o", dir.file("big.dcf")});
    EXPECT_EQ(r.exit_status, 0) << r.out;
    EXPECT_LT(r.peak_memory_kib, MEMORY_LIMIT_KIB);
    const std::string saved = dir.read_file("big.dcf");
    // Twice the size of base leaves room for what the save carries over, yet is far below a
    // gigabyte, so a copied hole would show.
    EXPECT_LT(saved.size(), 2 * base.size());
    // A new file has no line break after "[EOF]", so the one expected here is the old file's, kept
    // by the save.
    EXPECT_TRUE(saved.ends_with("\r\n[EOF]\r\n"));

    // A file that is no DCF is refused at its first line, not read whole.
    ASSERT_TRUE(dir.write_file("zeros", ""));
    ASSERT_EQ(::truncate(dir.file("zeros").c_str(), GIB), 0);
    r = dcftool({"compute", kMono, "-", "-o", dir.file("zeros")});
    EXPECT_EQ(r.exit_status, 1) << r.out;
    EXPECT_TRUE(r.out.ends_with("\ncannot save " + dir.file("zeros") +
                                ": the file there is no DCF: line 1: malformed line\nline 1, status = 0x111\n"))
        << r.out;
    EXPECT_LT(r.peak_memory_kib, MEMORY_LIMIT_KIB);
    // The refused file must keep its full size: a save that truncated it before checking its
    // contents would be caught here.
    EXPECT_EQ(std::filesystem::file_size(dir.file("zeros")), static_cast<std::uintmax_t>(GIB));

    // diff reads DCFs: a file that does not load is a usage error, told at
    // its line. No product has more than 200 registers: a DCF naming more is
    // refused at the first name too many, so its entries are never all kept.
    ASSERT_TRUE(dir.write_file("notes.txt", "just some notes\r\n"));
    std::string registers = base;
    // Each entry goes in just before the next section, so all 200 land at the end of REG_DIGIT,
    // after the registers already there, and push the section over the limit.
    for (int i = 0; i < 200; ++i)
        registers.insert(registers.find("[REG_MODIF_STATE]"), "EXTRA_" + std::to_string(i) + " 0x1\r\n");
    ASSERT_TRUE(dir.write_file("registers.dcf", registers));
    // With the section's header on line L, registers 1 to 200 stand on lines L + 1 to L + 200, so
    // the first one too many is on line L + 201.
    const std::string too_many = "(line " + std::to_string(line_of(base, "[REG_DIGIT]") + 201) + ", status = 0x111)";
    const std::pair<const char*, std::string> not_dcfs[] = {{"zeros", "malformed line (line 1, status = 0x111)"},
                                                            {"notes.txt", "not the expected header line (line 1, status = 0x411)"},
                                                            {"registers.dcf", "malformed line " + too_many}};
    for (const auto& [name, reason] : not_dcfs) {
        r = dcftool({"diff", dir.file("base.dcf"), dir.file(name)});
        EXPECT_EQ(r.exit_status, 2) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(r.err, "dcftool: " + dir.file(name) + " is not a DCF: " + reason + "\n");
        EXPECT_LT(r.peak_memory_kib, MEMORY_LIMIT_KIB) << name;
    }
}

// Erases from the section's header up to the bracket of the next one; the 2 skips the line break
// before that bracket. Another header must follow, and "[EOF]" counts as one.
std::string without_section(std::string text, const std::string& section) {
    const auto start = text.find("[" + section + "]");
    return text.erase(start, text.find("\r\n[", start) + 2 - start);
}

TEST_F(DcftoolDcf, LoadPrintsTheValidationTheFlagTheStatusInWordsAndTheStatus) {
    std::string two_kinds = with_entry(base, "GENERAL_PARAMETERS", "VDC_DIG", "0x1");
    two_kinds = with_entry(two_kinds, "GENERAL_PARAMETERS", "VDC_MONO", "0x1");
    std::string foreign = base;
    // The 15 characters are the whole product name with its revision, so the DCF no longer names
    // the product it is loaded with.
    foreign.replace(foreign.find("KESTREL-M REV.B"), 15, "OTHER-CARD");
    std::string no_level_flag = base;
    const auto flag_at = no_level_flag.find("VDL_USE_DEFVAL ");
    // Erases the line together with its own break, so the entry is gone rather than left empty.
    no_level_flag.erase(flag_at, no_level_flag.find("\r\n", flag_at) + 2 - flag_at);
    std::string foreign_missing = no_level_flag;
    foreign_missing.replace(foreign_missing.find("KESTREL-M REV.B"), 15, "OTHER-CARD");
    // Broken after a description with errors: nothing of it is taken, so
    // nothing is validated.
    const std::string broken = with_entry(two_kinds, "REG_DIGIT", "HCNT_TOTAL", "0xZZ");
    // Ten bits hold at most 0x3ff, so 0x400 is the smallest value that does not fit.
    const std::string too_wide = with_entry(base, "REG_DIGIT", "HCNT_TOTAL", "0x400");  // 10 bits
    std::filesystem::copy_file(GRABTUNE_DATA_DIR "/kestrel_m_rs170.dcf", dir.file("sample.dcf"));
    const std::string sample = dir.read_file("sample.dcf");
    const std::vector<std::string> kinds_report = {" - General parameter error (type of video signal).",
                                                   " - Analog sync composite with digital video signal, not supported.",
                                                   "description_has_errors = 1"};
    // Description errors alone do not fail a load: those cases still exit with 0. The combined
    // case's status is the two single ones together: 0x1000000 + 0x20000000 = 0x21000000.
    const struct {
        const char* what;
        std::string dcf;
        int exit_status;
        std::vector<std::string> lines;  // all but the last
        std::string status;              // the last line, at the line of this text
        std::string at;
    } cases[] = {
        {"clean", base, 0, {"description_has_errors = 0"}, "0x0", "[EOF]"},
        {"a shipped sample", sample, 0, {"description_has_errors = 0"}, "0x0", "[EOF]"},
        {"no marks", without_section(base, "REG_MODIF_STATE"), 0, {"description_has_errors = 0"}, "0x0", "[EOF]"},
        {"validation errors", two_kinds, 0, kinds_report, "0x0", "[EOF]"},
        // Its product-specific parameters are cleared, the gain among them.
        {"foreign", foreign, 0,
         {" - The analog video gain, not supp. by digit.(ref Video sign. menu)", "description_has_errors = 1",
          "a DCF of another product: only its camera description was taken"},
         "0x1000000", "[EOF]"},
        {"an entry missing", no_level_flag, 0,
         {"description_has_errors = 0", "entries missing from the DCF: their values were derived or kept"},
         "0x20000000", "[EOF]"},
        // Two bits of the high half: their words on one line.
        {"foreign, an entry missing", foreign_missing, 0,
         {" - The analog video gain, not supp. by digit.(ref Video sign. menu)", "description_has_errors = 1",
          "a DCF of another product: only its camera description was taken; "
          "entries missing from the DCF: their values were derived or kept"},
         "0x21000000", "[EOF]"},
        // A failure in words last, after the high half's.
        {"too wide", too_wide, 1,
         {"description_has_errors = 0", "a register value is wider than its register",
          "cannot load " + dir.file("case.dcf") + ": line " + std::to_string(line_of(too_wide, "HCNT_TOTAL ")) +
              ": a value wider than its item"},
         "0x80001", "HCNT_TOTAL "},
        {"broken", broken, 1,
         {"description_has_errors = 0", "cannot load " + dir.file("case.dcf") + ": line " +
                                            std::to_string(line_of(broken, "HCNT_TOTAL ")) + ": malformed line"},
         "0x111", "HCNT_TOTAL "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is written under the same name, because the expected messages above already
        // contain it.
        ASSERT_TRUE(dir.write_file("case.dcf", c.dcf));
        const RunResult r = dcftool({"load", kMono, dir.file("case.dcf")});
        EXPECT_EQ(r.exit_status, c.exit_status) << r.out << r.err;
        std::vector<std::string> expected = c.lines;
        // The line number is counted in the case's own text, so it stays right when entries were
        // removed: successful loads end at "[EOF]", failed ones at the entry that stopped them.
        expected.push_back("line " + std::to_string(line_of(c.dcf, c.at)) + ", status = " + c.status);
        EXPECT_EQ(output_lines(r.out), expected);
    }
    const RunResult missing = dcftool({"load", kMono, dir.file("missing.dcf")});
    EXPECT_EQ(missing.exit_status, 1);
    // The flag line is printed even when the DCF cannot be opened.
    EXPECT_EQ(missing.out, "description_has_errors = 0\ncannot open " + dir.file("missing.dcf") +
                               ": No such file or directory\nline 0, status = 0x41\n");
    // Leaving out the DCF is a usage error with status 2, apart from the 1 of a DCF that fails to
    // load.
    EXPECT_EQ(dcftool({"load", kMono}).exit_status, 2);
}

}  // namespace
}  // namespace grabtune::harness
