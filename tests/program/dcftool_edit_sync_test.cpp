// dcftool edit on the synchronisation forms: a script per behaviour against
// the shipped products, and against copies that lack an option or a video
// type, compared with what it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Drives the sync form and its detail form with scripts and compares the printed text and exit
// status with what each row expects. The fixture first writes altered copies of a product and a
// camera description into a scratch folder; expect_case then writes a row's script next to them,
// resolves the row's file names and runs the program. Tables of rows cover the main and the detail
// form, while separate tests follow one description through the summary into a saved file and pin
// the field numbering. Detail changes reach the main form on `accept`, and the main form's reach
// the summary the same way.
const std::string kDcftool = GRABTUNE_BUILD_DIR "/dcftool";
const std::string kData = GRABTUNE_DATA_DIR "/";

// `text` with the first "FROM" replaced by "TO".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Text that does not contain `from` comes back unchanged and without an error, so the caller's
    // spelling must match the file exactly, down to the run of spaces between a parameter and its
    // value.
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One script with its full expected output; nothing is filtered out, so messages and questions
// have to be written into `expected` too.
struct ScriptCase {
    // Shown in failure messages, as one test function runs many rows.
    const char* name;
    std::string product;  // in the data folder; "scratch:NAME": the test's own copy
    // Resolved by path() just like `product`, so it accepts the scratch: prefix as well.
    std::string dcf;
    std::string script;
    std::string expected;
    // 1 in the rows where a field or form is refused, 0 in the others.
    int exit_status;
};

// GoogleTest builds a new fixture for each TEST_F, so each test has its own scratch folder and
// altered copies. Rows inside one test share that folder.
class DcftoolEditSync : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded and checked first, because replacing text in an empty string would write an empty
        // product file and the failure would appear much later in some row. A fatal failure in
        // SetUp keeps the test body from running.
        const std::string mono = file_contents(kData + "kestrel_m.inf");
        ASSERT_FALSE(mono.empty());
        // A monochrome digitizer without serration and equalisation pulses.
        ASSERT_TRUE(dir.write_file("no_pulses.inf",
                                   replaced(replaced(mono, "VDT_SERRATION_AVAIL yes", "VDT_SERRATION_AVAIL no"),
                                            "VDT_EQUALIZAT_AVAIL yes", "VDT_EQUALIZAT_AVAIL no")));
        // A camera description without any video type.
        const std::string rs170 = file_contents(kData + "kestrel_m_rs170.dcf");
        // Turns VDC_MONO off without turning another type on; FormatListWithoutVideoType loads
        // this copy to see the format list when no type is given.
        ASSERT_TRUE(dir.write_file("no_video_type.dcf", replaced(rs170, "VDC_MONO                     0x1",
                                                                 "VDC_MONO                     0x0")));
    }

    // The prefix `scratch:` is eight characters long, so `scratch:no_pulses.inf` becomes
    // `no_pulses.inf` in the scratch folder. A name without the prefix is taken from the shipped
    // data. Changing the prefix means changing the 8 as well.
    std::string path(const std::string& name) const {
        return name.starts_with("scratch:") ? dir.file(name.substr(8)) : kData + name;
    }

    void expect_case(const ScriptCase& row) {
        // Each row overwrites the same script file, which works because the program has ended
        // before the next row starts. The fatal check leaves only this function, so the caller's
        // loop still goes on to the remaining rows.
        ASSERT_TRUE(dir.write_file("script.txt", row.script));
        const RunResult r = run_program(
            {.argv = {kDcftool, "edit", path(row.product), path(row.dcf), dir.file("script.txt")}});
        // The output is checked before the status and neither check is fatal, so one run reports
        // both. The row name and the program's error text go into the message.
        EXPECT_EQ(r.out, row.expected) << row.name << "\n" << r.err;
        EXPECT_EQ(r.exit_status, row.exit_status) << row.name << "\n" << r.err;
    }

    // Filled by SetUp and expect_case and read through path(); it has to outlive the program runs
    // that use its files.
    ScratchDir dir;
};

// What `cancel` prints when the script supplies no answer: the question, then the first answer, y,
// which drops the changes. Rows splice it in at the point where the form is cancelled.
const std::string kQuit =
    "question: Do you want to quit this form and cancel any changes [y/n] ?\n"
    "answer: y\n";

TEST_F(DcftoolEditSync, MainForm) {
    // A refused field keeps the entry that was typed, so after `set format analog` is turned down
    // `show format` still prints analog. The list rows use pairs of product and description to
    // show what decides the choices: the monochrome product offers digital and analog sync, the
    // colour product with the PAL description only analog. DirectionMissing passes field by field
    // and fails at `accept`, since only the check of the whole form sees that no signal has a
    // direction.
    const ScriptCase cases[] = {
        {"AnalogRefusedWhileTheDigitizerGeneratesIt", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         "open sync\nset source digitizer\nshow camera_output_signals_latency\nset format analog\nshow format\n",
         "camera_output_signals_latency: 0\n"
         "message: Invalid parameter value\n"
         "refused format\n"
         "format: analog\n",
         1},
        {"AnalogSyncIsCsync", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         "open sync\nlist synchro_signals_available\nset synchro_signals_available hsync only\n",
         "1: csync\n"
         "message: Invalid parameter value\n"
         "refused synchro_signals_available\n",
         1},
        // Monochrome allows digital sync on the one product, colour does
        // not on the other.
        {"FormatListMonochrome", "kestrel_m.inf", "kestrel_m_rs170.dcf", "open sync\nlist format\n",
         "1: digital\n2: analog\n", 0},
        {"FormatListCompositeColour", "kestrel_cx.inf", "kestrel_cx_pal.dcf", "open sync\nlist format\n",
         "1: analog\n", 0},
        {"FormatListWithoutVideoType", "kestrel_m.inf", "scratch:no_video_type.dcf", "open sync\nlist format\n",
         "1: digital\n2: analog\n", 0},
        {"BlockSyncFromTheCamera", "kestrel_cx.inf", "kestrel_cx_pal.dcf",
         "open sync\nlist block_sync_type\nset block_sync_type yes\nshow block_sync_type\n",
         "1: no\n2: yes\nblock_sync_type: yes\n", 0},
        {"BlockSyncNotSupported", "kestrel_m.inf", "kestrel_m_rs170.dcf", "open sync\nlist block_sync_type\n",
         "1: no\n", 0},
        {"SignalTypeListDigitalVideo", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nlist sync_video_signal_type\n", "1: separate\n", 0},
        {"SignalTypeListMonochrome", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         "open sync\nlist sync_video_signal_type\n", "1: composite\n", 0},
        // Digital csync from the camera without a direction: the exit check
        // points to the detail form.
        {"DirectionMissing", "kestrel_m.inf", "kestrel_m_rs170.dcf", "open sync\nset format digital\naccept\n",
         "message:  - Missing information in synchro. signals identification.\n"
         "message: Select the Digital signal characteristic menu to correct the error\n"
         "not accepted sync format\n",
         1},
    };
    for (const ScriptCase& row : cases) expect_case(row);
}

TEST_F(DcftoolEditSync, DetailForm) {
    // Prepares the monochrome description for hsync rows and ends inside sync_detail, so the
    // commands appended to it act on the detail form. The format is set first because analog sync
    // offers csync only.
    const std::string hsync_only =
        "open sync\nset format digital\nset synchro_signals_available hsync only\nopen sync_detail\n";
    // The source decides the direction offered: hsync lists input when the camera drives it and
    // output when the digitizer does. In HsyncOnlyFromTheDigitizer, vsync and csync are skipped
    // until the other outputs are answered yes, then open as `not used`.
    // AcceptThenCancelTheMainForm checks the nesting: the accepted vsync output is still there
    // when the detail form is opened again, and is gone after the main form is cancelled. The quit
    // question appears once, as `accept` asks nothing.
    const ScriptCase cases[] = {
        // The camera's hsync is an input; driven by the digitizer, an
        // output only. The other groups open with "yes" only.
        {"HsyncOnlyFromTheCamera", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nopen sync_detail\nlist hsync_io_type\nshow vsync_io_type\nshow csync_io_type\n",
         "1: input\nvsync_io_type: unused (skipped)\ncsync_io_type: unused (skipped)\n", 0},
        {"HsyncOnlyFromTheDigitizer", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nset source digitizer\nopen sync_detail\nlist hsync_io_type\nshow vsync_io_type\n"
         "show csync_io_type\nset other_digital_output_signal_require yes\nshow vsync_io_type\n"
         "show csync_io_type\nlist vsync_io_type\n",
         "1: output\nvsync_io_type: unused (skipped)\ncsync_io_type: unused (skipped)\nvsync_io_type: not used\n"
         "csync_io_type: not used\n1: output\n2: not used\n",
         0},
        // Input and output at once where the product allows it.
        {"InAndOutAllowed", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nopen sync_detail\nset other_digital_output_signal_require yes\nlist hsync_io_type\n"
         "set hsync_io_type in & out\nshow hsync_io_type\nshow hsync_out_format\n",
         "1: input\n2: in & out\nhsync_io_type: in & out\nhsync_out_format: unknown\n", 0},
        {"InAndOutNotAllowed", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         hsync_only + "set other_digital_output_signal_require yes\nlist hsync_io_type\n", "1: input\n", 0},
        {"InputFormatsOfTheProduct", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nopen sync_detail\nlist hsync_in_format\n", "1: TTL\n2: RS-422\n", 0},
        {"InputFormatOfTheProduct", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         hsync_only + "set hsync_io_type input\nlist hsync_in_format\n", "1: TTL\n", 0},
        // Serration and equalisation: only "no" without the feature.
        {"PulsesAvailable", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         "open sync\nopen sync_detail\nlist serr_pulses\nlist equal_pulses\n", "1: no\n2: yes\n1: no\n2: yes\n", 0},
        {"PulsesNotAvailable", "scratch:no_pulses.inf", "kestrel_m_rs170.dcf",
         "open sync\nopen sync_detail\nlist serr_pulses\nlist equal_pulses\n", "1: no\n1: no\n", 0},
        {"CsyncInputOnlyHasNoPulses", "kestrel_m.inf", "kestrel_m_rs170.dcf",
         "open sync\nset format digital\nopen sync_detail\nset csync_io_type input\nshow serr_pulses\n"
         "show equal_pulses\n",
         "serr_pulses: unused (skipped)\nequal_pulses: unused (skipped)\n", 0},
        // ESC answered "y" puts back what the detail form changed, the
        // other outputs' answer too.
        {"CancelPutsBack", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nopen sync_detail\nset other_digital_output_signal_require yes\nset vsync_io_type output\n"
         "show vsync_io_type\ncancel\nopen sync_detail\nshow other_digital_output_signal_require\n"
         "show vsync_io_type\n",
         "vsync_io_type: output\n" + kQuit +
             "other_digital_output_signal_require: no\nvsync_io_type: unused (skipped)\n",
         0},
        // Accepted into the main form, dropped with it.
        {"AcceptThenCancelTheMainForm", "kestrel_cx.inf", "kestrel_cx_linescan.dcf",
         "open sync\nopen sync_detail\nset other_digital_output_signal_require yes\nset vsync_io_type output\n"
         "accept\nopen sync_detail\nshow vsync_io_type\naccept\ncancel\nopen sync\nopen sync_detail\n"
         "show other_digital_output_signal_require\nshow vsync_io_type\n",
         "vsync_io_type: output\n" + kQuit +
             "other_digital_output_signal_require: no\nvsync_io_type: unused (skipped)\n",
         0},
    };
    // Rows are independent program runs starting from the same files, so their order has no
    // influence on the results.
    for (const ScriptCase& row : cases) expect_case(row);
}

// A digital camera description built in the forms, committed through the
// summary and saved.
TEST_F(DcftoolEditSync, CommitsThroughTheSummary) {
    // Three accepts climb one level each: from sync_detail to sync, from sync to the summary, and
    // from the summary to the saved file. `show synchronisation` sits before the last one because
    // it is an item of the summary and can be shown only while that form is open.
    ASSERT_TRUE(dir.write_file("script.txt",
                               "open sync\nset format digital\nset synchro_signals_available hsync only\n"
                               "set external_vsync_signal yes\nopen sync_detail\nset hsync_io_type input\n"
                               "set hsync_in_format TTL\nset hsync_in_polarity neg. edge trig\n"
                               "set vsync_io_type input\nset vsync_in_format TTL\n"
                               "set vsync_in_polarity pos. edge trig\naccept\naccept\nshow synchronisation\n"
                               "accept\n"));
    // The script is given as a file after the description, with -o and its path in between; the
    // other rows use the same position for the script without saving.
    const RunResult r = run_program({.argv = {kDcftool, "edit", kData + "kestrel_m.inf", kData + "kestrel_m_rs170.dcf",
                                              "-o", dir.file("out.dcf"), dir.file("script.txt")}});
    EXPECT_EQ(r.out, "synchronisation: digital hsync\nline 0, status = 0x0\n") << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // Reads the file itself instead of asking `dcftool show`, so the padding, the hexadecimal form
    // and the line ends are covered too.
    const std::string saved = dir.read_file("out.dcf");
    // Each entry is a form choice seen as a parameter: `neg. edge trig` on hsync becomes
    // SYC_H_INEG, `pos. edge trig` on vsync becomes SYC_V_IPOS, and the external vsync answer
    // becomes SYC_EXT_VSY. The surrounding line ends force a match on a whole line.
    for (const char* line : {"SYC_DIG                      0x1", "SYC_MD_HSYN                  0x1",
                             "SYC_EXT_VSY                  0x1", "SYC_H_INEG                   0x1",
                             "SYC_V_IPOS                   0x1", "SYC_COMP                     0x0"})
        EXPECT_NE(saved.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
}

// Scripts may address an item by number instead of name, so the order is part of the interface and
// inserting a field shifts every number after it. In the detail form the three signals take five
// numbers each starting at 1: csync, the third, starts at 1 + 2 * 5 = 11, and its input format is
// 12.
TEST_F(DcftoolEditSync, FieldNames) {
    const RunResult main = run_program({.argv = {kDcftool, "edit", "--fields", "sync"}});
    EXPECT_EQ(main.out,
              "0 source\n1 format\n2 camera_output_signals_latency\n3 synchro_signals_available\n"
              "4 block_sync_type\n5 external_vsync_signal\n6 more\n7 sync_video_signal_type\n");
    const RunResult detail = run_program({.argv = {kDcftool, "edit", "--fields", "sync_detail"}});
    EXPECT_EQ(detail.out,
              "0 other_digital_output_signal_require\n"
              "1 hsync_io_type\n2 hsync_in_format\n3 hsync_in_polarity\n4 hsync_out_format\n5 hsync_out_polarity\n"
              "6 vsync_io_type\n7 vsync_in_format\n8 vsync_in_polarity\n9 vsync_out_format\n10 vsync_out_polarity\n"
              "11 csync_io_type\n12 csync_in_format\n13 csync_in_polarity\n14 csync_out_format\n"
              "15 csync_out_polarity\n16 serr_pulses\n17 equal_pulses\n");
}

}  // namespace
}  // namespace grabtune::harness
