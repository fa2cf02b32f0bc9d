// dcftool edit: the camera editor driven by a script, what it prints for
// each command, and when it saves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "dcf_text.hpp"
#include "run.hpp"

namespace grabtune::harness {
namespace {

// Runs dcftool as a child process with command-line arguments and edit scripts, then checks its
// exit status, its output streams and the file it saved or left alone. Status 0 stands for a
// completed run, 1 for an edit, load, save or computation that failed, and 2 for a command line or
// script that cannot be followed. Bad inputs are made by altering the text of a shipped
// description in a scratch folder. Runs with a script text go through one helper; the tests of
// unreadable and endless input start the program directly, with a descriptor as its standard
// input.
const std::string kDcftool = GRABTUNE_BUILD_DIR "/dcftool";
const std::string kMono = GRABTUNE_DATA_DIR "/kestrel_m.inf";
const std::string kColour = GRABTUNE_DATA_DIR "/kestrel_cx.inf";
const std::string kMonoDcf = GRABTUNE_DATA_DIR "/kestrel_m_rs170.dcf";

RunResult dcftool(std::vector<std::string> args, const std::string& script = "") {
    args.insert(args.begin(), kDcftool);
    return run_program({.argv = std::move(args), .stdin_text = script});
}

TEST(DcftoolEdit, FieldsListsTheItemsOfAForm) {
    RunResult r = dcftool({"edit", "--fields", "summary"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // These numbers are what scripts may write in place of a name, as in `show 0`.
    EXPECT_EQ(r.out,
              "0 camera_type\n1 video_signal_type\n2 video_timings\n3 pixel_clock\n4 synchronisation\n"
              "5 exposure\n6 grab_type\n");
    // An unknown form: the forms there are.
    r = dcftool({"edit", "--fields", "nonesuch"});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "dcftool: no form nonesuch; the forms: summary video_signal timings pixel_clock sync "
                     "sync_detail exposure grab\n");
}

TEST(DcftoolEdit, AScriptEditsTheSummaryAndSavesWhatItCommitted) {
    ScratchDir dir;
    const std::string out = dir.file("line.dcf");
    // Comment and blank lines print nothing. `pick 0 2` sets item 0 to row 2 of the list just
    // printed, line scan.
    RunResult r = dcftool({"edit", kColour, "-", "-o", out, "--comment", "line scan variant"},
                          "# the camera type by list and by name\n"
                          "list camera_type\n"
                          "pick 0 2\n"
                          "show 0\n"
                          "\n"
                          "show pixel_clock\n"
                          "accept\n");
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out,
              "1: area scan\n2: line scan\n"
              "camera_type: line scan\n"
              "pixel_clock: 10.000 MHz\n"
              "line 0, status = 0x0\n");
    RunResult shown = dcftool({"show", kColour, out});
    EXPECT_NE(shown.out.find("\nCT_AS 0\nCT_LS 1\n"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.rfind("GEN_MATCH_HW 0\n", 0), 0u);
    EXPECT_NE(dir.read_file("line.dcf").find("line scan variant\r\n"), std::string::npos);
}

TEST(DcftoolEdit, ARefusedFieldKeepsTheCursorAndNothingIsSaved) {
    ScratchDir dir;
    // The refused text stays in the field, so the accept checks it again and fails. Correcting it
    // afterwards is not enough to save, since no accept follows, and the earlier refusals keep the
    // exit status at 1.
    RunResult r = dcftool({"edit", kMono, kMonoDcf, "-o", dir.file("out.dcf")},
                          "set camera_type round scan\n"
                          "show camera_type\n"
                          "accept\n"
                          "set 0 AREA SCAN\n"
                          "show 0\n");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out,
              "message: Invalid parameter value\nrefused camera_type\n"
              "camera_type: round scan\n"
              "message: Invalid parameter value\nnot accepted summary camera_type\n"
              "camera_type: area scan\n");
    EXPECT_FALSE(dir.exists("out.dcf"));
}

TEST(DcftoolEdit, AnAcceptAfterALoadWithErrorsPrintsTheReport) {
    ScratchDir dir;
    ASSERT_TRUE(dir.write_file("two.dcf", with_parameter(file_contents(kMonoDcf), "CT_LS", "0x1")));
    RunResult r = dcftool({"edit", kMono, dir.file("two.dcf")}, "accept\nset 0 area scan\naccept\nvalues\n");
    EXPECT_EQ(r.exit_status, 2) << "values after the summary closed";
    EXPECT_EQ(r.out.substr(0, r.out.find("not accepted")),
              "report:  - General parameter error (camera type). \n"
              "message: Select the appropriate menu to correct error\n");
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
}

// Every row of the report and every line of a question on a line of its own
// with its prefix; a question without an answer left takes its first answer.
TEST(DcftoolEdit, ReportRowsAndQuestionLinesPrintOneALine) {
    ScratchDir dir;
    // with_parameter returns the changed text, so calls nest, here to give two bad values and thus
    // two report rows with one closing message.
    const std::string two = with_parameter(with_parameter(file_contents(kMonoDcf), "CT_LS", "0x1"), "VDC_MONO", "0x0");
    ASSERT_TRUE(dir.write_file("two.dcf", two));
    RunResult report = dcftool({"edit", kMono, dir.file("two.dcf")}, "accept\n");
    EXPECT_EQ(report.exit_status, 1);
    EXPECT_EQ(report.out,
              "report:  - General parameter error (camera type). \n"
              "report:  - General parameter error (type of video signal).\n"
              "message: Select the appropriate menu to correct error\n"
              "not accepted summary camera_type\n");
    RunResult asked = dcftool({"edit", kMono, kMonoDcf}, "open timings\nset pixel_clock 12000000\n");
    EXPECT_EQ(asked.exit_status, 0) << asked.err;
    EXPECT_EQ(asked.out,
              "question: Identify the reference value to be used in timings\n"
              "question: computation. (A - timing(usec) B - timings(clk)) :?\n"
              "answer: A\n");
}

TEST(DcftoolEdit, AFailedSaveEndsWithItsReasonAndStatusAndExitsOne) {
    ScratchDir dir;
    // The folder `missing` is not created, so opening the target fails although the accept itself
    // succeeded.
    RunResult r = dcftool({"edit", kMono, kMonoDcf, "-o", dir.file("missing/out.dcf")}, "set 0 area scan\naccept\n");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "cannot save " + dir.file("missing/out.dcf") + ": No such file or directory\n"
                     "line 0, status = 0x41\n");
}

// --compute asks about registers edited by hand as compute does, with the
// answers of --answers; a computation stopped saves nothing.
TEST(DcftoolEdit, ComputeTakesTheAnswersOfCompute) {
    ScratchDir dir;
    std::string edited = file_contents(kMonoDcf);
    const auto marks = edited.find("[REG_MODIF_STATE]");
    const auto mark = edited.find("not_modified", marks);
    // 12 is the length of "not_modified". If either search failed, replace would throw on the npos
    // position and the test would fail there.
    edited.replace(mark, 12, "manually_altered");
    ASSERT_TRUE(dir.write_file("edited.dcf", edited));
    const std::string script = "set 0 area scan\naccept\n";
    // With two answers of n the computation completes and the hand-made mark survives into the
    // saved file.
    RunResult r = dcftool({"edit", kMono, dir.file("edited.dcf"), "-o", dir.file("kept.dcf"), "--compute",
                           "--answers", "nn"},
                          script);
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with("Register values computed.\nline 0, status = 0x0\n")) << r.out;
    EXPECT_NE(file_contents(dir.file("kept.dcf")).find("manually_altered"), std::string::npos);

    // The second answer is now Stop, which ends the computation before the save is reached.
    r = dcftool({"edit", kMono, dir.file("edited.dcf"), "-o", dir.file("stopped.dcf"), "--compute", "--answers", "ns"},
                script);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_TRUE(r.out.starts_with("Computing register aborted.\ncannot compute the registers: stopped by the answer "
                                  "Stop, at "))
        << r.out;
    EXPECT_FALSE(dir.exists("stopped.dcf"));
    EXPECT_EQ(dcftool({"edit", kMono, "-", "--answers", "y"}, script).exit_status, 2) << "--answers without --compute";
}

TEST(DcftoolEdit, CancelAsksAndDropsTheChanges) {
    ScratchDir dir;
    const std::string out = dir.file("out.dcf");
    // `values` shows the edit in memory before cancel drops it. The cancel question takes its
    // first answer, y, as none is queued. The program then still writes the -o file, with the
    // unedited camera type, and exits 0.
    RunResult r = dcftool({"edit", kColour, "-", "-o", out}, "set 0 line scan\nvalues\ncancel\n");
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.out.find("\nCT_AS 0\nCT_LS 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("question: Do you want to quit this form and cancel any changes [y/n] ?\nanswer: y\n"),
              std::string::npos);
    RunResult shown = dcftool({"show", kColour, out});
    EXPECT_NE(shown.out.find("\nCT_AS 1\nCT_LS 0\n"), std::string::npos) << shown.out;
}

TEST(DcftoolEdit, UsageErrorsNameTheScriptLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Items of the summary run from 0 to 6 and camera_type has two rows, so 9 and 7 are out of
    // range. video_timings is listed in the summary but takes no typed value, and sync_detail
    // exists but is not opened from the summary.
    const Case cases[] = {
        {"show 0\nfrobnicate\n", "script line 2: unknown command frobnicate"},
        {"set 9 x\n", "script line 1: no item 9 in form summary"},
        {"set video_timings x\n", "the cursor does not stop on video_timings"},
        {"open sync_detail\n", "form summary opens no form sync_detail"},
        {"pick 0 7\n", "no row 7 in the list of camera_type"},
    };
    for (const Case& c : cases) {
        RunResult r = dcftool({"edit", kMono, "-"}, c.script);
        EXPECT_EQ(r.exit_status, 2) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // And on the command line.
    EXPECT_EQ(dcftool({"edit", kMono}).exit_status, 2);
    // -o needs a value, and at most one script may follow the description.
    EXPECT_EQ(dcftool({"edit", kMono, "-", "-o"}).exit_status, 2);
    EXPECT_EQ(dcftool({"edit", kMono, "-", "script", "extra"}).exit_status, 2);
}

TEST(DcftoolEdit, ADcfThatFailsToLoadEndsWithItsStatus) {
    ScratchDir dir;
    ASSERT_TRUE(dir.write_file("broken.dcf", with_parameter(file_contents(kMonoDcf), "VDT_HTOTAL", "zz")));
    RunResult r = dcftool({"edit", kMono, dir.file("broken.dcf")}, "accept\n");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_TRUE(r.out.starts_with("cannot load " + dir.file("broken.dcf") + ": line ")) << r.out;
    EXPECT_NE(r.out.find(": malformed line\nline "), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with(", status = 0x111\n")) << r.out;
    EXPECT_EQ(dcftool({"edit", kMono, "-", dir.path()}).exit_status, 2) << "a folder as the script";
    // The first line is 2 + 1048576 characters and the second is a valid command, so the length
    // alone causes the error.
    ASSERT_TRUE(dir.write_file("long.edit", "# " + std::string(1 << 20, 'x') + "\nshow 0\n"));
    RunResult long_line = dcftool({"edit", kMono, "-", dir.file("long.edit")});
    EXPECT_EQ(long_line.exit_status, 2);
    EXPECT_NE(long_line.err.find("script line 1: longer than"), std::string::npos) << long_line.err;
}

// Standard input that cannot be read is a script error, as for a script file:
// exit 2 at the line reached, and the -o target stays as it was.
TEST(DcftoolEdit, AScriptThatCannotBeReadIsAScriptErrorAndNothingIsWritten) {
    ScratchDir dir;
    const std::string old = file_contents(kMonoDcf);
    // Two lines, then the connection reset: the lines come, the next read fails.
    int cut_short[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, cut_short), 0);
    const std::string script = "set 0 area scan\nshow 0\n";
    ASSERT_EQ(::write(cut_short[0], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // Without this unread byte, closing the other end would read as a normal end of script instead
    // of an error.
    ASSERT_EQ(::write(cut_short[1], "x", 1), 1);  // unread when its reader goes: a reset
    ::close(cut_short[0]);
    // Opening a folder for reading works; it is the read that fails, with EISDIR.
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const struct {
        const char* what;
        int input;
        const char* out;
        const char* error;
    } cases[] = {
        {"a folder", folder, "", "dcftool: script line 1: the script could not be read (Is a directory)\n"},
        {"a read error part way", cut_short[1], "camera_type: area scan\n",
         "dcftool: script line 3: the script could not be read (Connection reset by peer)\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dir.write_file("out.dcf", old));
        RunResult r = run_program({.argv = {kDcftool, "edit", kMono, kMonoDcf, "-o", dir.file("out.dcf")},
                                   .stdin_fd = c.input});
        ::close(c.input);
        EXPECT_EQ(r.exit_status, 2) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, c.error) << c.what;
        EXPECT_EQ(dir.read_file("out.dcf"), old) << c.what;
    }
}

// What a script line holds, and what a field holds from it, is shown: its
// control characters reach the terminal in caret notation.
TEST(DcftoolEdit, ControlCharactersOfTheScriptAreShownInCaretNotation) {
    RunResult r = dcftool({"edit", kMono, "-"},
                          "set camera_type \x1b[2Jround\n"
                          "show camera_type\n"
                          "texts\n"
                          "frobnicate \x1b]2;retitled\x07\n");
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ((r.out + r.err).find_first_of("\x1b\x07"), std::string::npos) << r.out << r.err;
    // Caret notation adds 64 to the code: escape is 27, and 91 is `[`, giving ^[; bell is 7, and
    // 71 is G, giving ^G.
    EXPECT_NE(r.out.find("camera_type: ^[[2Jround\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "dcftool: script line 4: unknown command frobnicate ^[]2;retitled^G\n");
}

// Answers no question has taken are bounded: a script may queue 1,000, and
// one that queues more, even without end, is a script error at its line.
TEST(DcftoolEdit, AnswersWaitingAreBoundedEvenInAnEndlessStream) {
    // Each letter counts as one answer: 999 + 1 reaches the limit of 1000 exactly, and answers
    // left over at the end are no error.
    RunResult most = dcftool({"edit", kMono, "-"}, "answer " + std::string(999, 'A') + "\nanswer B\nshow 0\n");
    EXPECT_EQ(most.exit_status, 0) << most.err;
    EXPECT_EQ(most.out, "camera_type: area scan\n");

    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ScratchDir logs;
    std::vector<ResourceLimit> limits;
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's shadow memory needs more address space
    // Caps the address space at 256 * 2^20 bytes, or 256 MiB, so a program that hoarded the
    // endless input would fail here rather than exhaust the machine.
    limits.push_back({RLIMIT_AS, rlim_t{256} << 20});
#endif
    // Started without waiting, because the test must keep writing while the program reads. The log
    // receives the error stream as well, which the last check relies on.
    const pid_t pid = start_program(
        {.argv = {kDcftool, "edit", kMono, "-"}, .stdin_fd = input[0], .output = logs.file("out"), .limits = limits});
    ASSERT_GT(pid, 0);
    ::close(input[0]);
    // Until the program stops reading, or for at most 20 s.
    ::fcntl(input[1], F_SETFL, O_NONBLOCK);
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += "answer " + std::string(100, 'A') + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (std::size_t at = 0; std::chrono::steady_clock::now() < deadline;) {
        // The timeout of 50 ms and the non-blocking descriptor bring control back to the deadline
        // check even when the pipe stays full.
        pollfd ready{input[1], POLLOUT, 0};
        ::poll(&ready, 1, 50);
        const ssize_t written = ::write(input[1], lines.data() + at, lines.size() - at);
        // A full pipe or an interrupted call is tried again; other errors, such as the pipe having
        // lost its reader, end the loop.
        if (written < 0 && errno != EAGAIN && errno != EINTR) break;
        // A write may stop inside a line. Carrying on from that byte, and wrapping at the end of
        // the block (1000 lines of 108 bytes, 108000), makes the stream one unbroken run of whole
        // lines.
        if (written > 0) at = (at + static_cast<std::size_t>(written)) % lines.size();
    }
    ::close(input[1]);
    EXPECT_EQ(wait_program(pid), 2);
    EXPECT_EQ(logs.read_file("out"), "dcftool: script line 11: more than 1000 answers waiting for a question\n");
}

}  // namespace
}  // namespace grabtune::harness
