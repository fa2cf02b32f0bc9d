// Tests of the terminal and process harness itself, with /bin/sh and the
// small ncurses program keyecho instead of grabtune.
#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "run.hpp"
#include "terminal.hpp"

namespace grabtune::harness {
namespace {

// Checks the harness against programs whose behaviour is known beforehand: shell scripts that
// print fixed bytes, and keyecho, which logs the events it receives. The TerminalSession tests run
// a program on a terminal and read its screen back as cells, rows and regions, with positions
// counted from zero. The RunProgram tests instead let a program run to its end and look at the
// collected output, errors and status. Terminal output arrives while the test runs, so a test
// waits for a text, a stable screen or the exit before it inspects cells.
const std::string kKeyecho = GRABTUNE_BUILD_DIR "/keyecho";

SessionOptions shell(const std::string& script) {
    return {.argv = {"/bin/sh", "-c", script}};
}

// keyecho logs one line per event from row 2 down; a tall screen keeps every
// line of a test in view.
class KeyechoTest : public ::testing::Test {
protected:
    // The program starts as soon as `term` is constructed, so a derived fixture has to hand its
    // environment through this constructor; SetUp would be too late to change TERM.
    explicit KeyechoTest(Environment env = {})
        : term({.argv = {kKeyecho}, .env = std::move(env), .rows = 60}) {}

    // The first screen arrives in pieces; the header line is the first of them.
    void SetUp() override {
        ASSERT_TRUE(term.wait_for_text("keyecho ready 60x80"));
        // Tests that read cells or the mouse mode do so without waiting first, so the rest of the
        // first screen has to be in before a test body starts.
        ASSERT_TRUE(term.wait_until_stable(milliseconds(100)));
    }

    // The next log line must read exactly `line`.
    ::testing::AssertionResult next_line(const std::string& line) {
        // The row is used up even when the wait fails. Events must therefore be checked in the
        // order they were sent, one call for each log line: the first call reads row 2, the second
        // row 3.
        const int r = next_row++;
        return term.wait_until([&] { return term.row(r) == line; }, kDefaultTimeout,
                               "row " + std::to_string(r) + " to read \"" + line + "\"");
    }

    TerminalSession term;
    int next_row = 2;
};

TEST(TerminalSession, ShowsWhatAShellPrintsAndItsExitStatus) {
    // The cursor sequences count from one, the harness from zero: ESC [ 3;5H puts "world" at row
    // 2, column 4, and ESC [ 5;10H leaves the cursor at row 4, column 9.
    TerminalSession term(shell("printf 'hello\\n\\033[3;5Hworld\\033[5;10H'; exit 7"));
    ASSERT_TRUE(term.started()) << term.error();
    EXPECT_EQ(term.wait_for_exit(), 7);
    EXPECT_EQ(term.row(0), "hello");
    // Seven cells from column 4 are the five letters and two cells never written, which read as
    // blanks; row() above leaves such trailing blanks out.
    EXPECT_EQ(term.text_at(2, 4, 7), "world  ");
    EXPECT_EQ(term.find("world"), (Position{2, 4}));
    EXPECT_EQ(term.cursor(), (Position{4, 9}));
    EXPECT_EQ(term.cell(0, 0).fg, -1);  // no colour set: the terminal's default
    EXPECT_EQ(term.cell(0, 0).text, "h");
    // The script prints a bare newline; the terminal's output processing adds the carriage return,
    // and the raw output keeps both bytes.
    EXPECT_NE(term.raw_output().find("hello\r\n"), std::string::npos);
    EXPECT_FALSE(term.running());
}

TEST(TerminalSession, AnswersTheProgramsQueries) {
    // A cursor position report (ESC [ 6 n) must come back as ESC [ row ; col R.
    TerminalSession term(shell(
        "stty -echo -icanon min 0 time 20; printf '\\033[3;7H\\033[6n';"
        "reply=$(dd bs=1 count=6 2>/dev/null | od -An -c | tr -d ' \\n');"
        "printf '\\r\\ngot %s' \"$reply\""));
    ASSERT_TRUE(term.wait_for_text("got 033[3;7R"));
}

TEST(TerminalSession, StartsInTheGivenDirectoryAndEnvironment) {
    ScratchDir dir;
    // The last field joins LINES and OTHER, so nothing after the final bar means that neither is
    // set, although a size was given. The 132 columns leave room for a long scratch path, as only
    // row 0 is compared.
    TerminalSession term({.argv = {"/bin/sh", "-c", "printf '%s|%s|%s|%s' \"$(pwd)\" \"$TERM\" \"$HOME\" \"$LINES$OTHER\""},
                          .cwd = dir.path(),
                          .env = {{"HOME", "/nowhere"}},
                          .rows = 25,
                          .cols = 132});
    EXPECT_EQ(term.wait_for_exit(), 0);
    EXPECT_EQ(term.row(0), dir.path() + "|xterm|/nowhere|");
}

TEST(TerminalSession, ReportsAProgramThatCannotBeExecuted) {
    TerminalSession term({.argv = {"/nonexistent/program"}});
    // A failed start shows up as an exit with 127, the shell's status for a command not found, and
    // the reason is on the screen. run_program reports the same case with -1 and a text in `err`.
    EXPECT_EQ(term.wait_for_exit(), 127);
    EXPECT_TRUE(term.contains("cannot execute /nonexistent/program"));
}

TEST(TerminalSession, WaitsFailWithTheScreenAndTimeOut) {
    TerminalSession term(shell("printf 'still here'; sleep 30"));
    ASSERT_TRUE(term.wait_for_text("still here"));
    const auto missing = term.wait_for_text("never shown", milliseconds(200));
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find(" 0 |still here"), std::string::npos)
        << missing.message();
    // -1 means that the program is still running; a normal exit status lies in 0 to 255 and cannot
    // be mistaken for it.
    EXPECT_EQ(term.wait_for_exit(milliseconds(100)), -1);
    EXPECT_TRUE(term.wait_until_stable(milliseconds(100), milliseconds(1000)));
}

TEST(TerminalSession, EndsTheProgramWhenDestroyed) {
    pid_t pid;
    {
        TerminalSession term(shell("sleep 30"));
        pid = term.pid();
        ASSERT_TRUE(term.running());
    }
    // Signal 0 only asks whether the process exists and would still succeed for a zombie, so
    // ending the child is not enough: the destructor must also have waited for it.
    EXPECT_NE(kill(pid, 0), 0);  // reaped: no such process any more
}

TEST(TerminalSession, ComparesWholeScreensAndRegions) {
    TerminalSession term(shell("printf 'top line\\n  +--+\\n  |ab|\\n  +--+'"));
    ASSERT_EQ(term.wait_for_exit(), 0);
    // One entry for each of the 25 default rows; those left empty stand for blank rows.
    std::vector<std::string> expected(25);
    expected[0] = "top line   ";  // trailing blanks do not count
    expected[1] = "  +--+";
    expected[2] = "  |ab|";
    expected[3] = "  +--+";
    EXPECT_TRUE(term.screen_matches(expected));
    EXPECT_TRUE(term.region_matches(1, 2, {"+--+", "|ab|", "+--+"}));

    expected[2] = "  |xy|";
    const auto differs = term.screen_matches(expected);
    ASSERT_FALSE(differs);
    // Two blanks and the bar fill columns 0 to 2, so "a" against "x" at column 3 is the first
    // difference. The outermost bars in the message only frame the row.
    EXPECT_NE(std::string(differs.message())
                  .find("row 2, first difference at column 3:\n  expected |  |xy||\n  actual   |  |ab||"),
              std::string::npos)
        << differs.message();
    EXPECT_FALSE(term.region_matches(2, 3, {"ab "}));  // the blank after "ab|" is '|'
    EXPECT_FALSE(term.screen_matches({"top line"}));   // every row must be given

    const std::string literals = term.as_literals();
    // rfind with position 0 can match only at the very start, which makes it a test for the
    // prefix.
    EXPECT_EQ(literals.rfind("{\n    \"top line\",\n    \"  +--+\",\n", 0), 0u) << literals;
}

TEST_F(KeyechoTest, NamedKeysReachNcursesAsTheirKeyCodes) {
    // The 27 keys fill log rows 2 to 28, more than a default screen of 25 rows could show.
    const std::vector<std::pair<Key, std::string>> keys = {
        {Key::F1, "KEY_F(1)"},   {Key::F2, "KEY_F(2)"},     {Key::F3, "KEY_F(3)"},
        {Key::F4, "KEY_F(4)"},   {Key::F5, "KEY_F(5)"},     {Key::F6, "KEY_F(6)"},
        {Key::F7, "KEY_F(7)"},   {Key::F8, "KEY_F(8)"},     {Key::F9, "KEY_F(9)"},
        {Key::F10, "KEY_F(10)"}, {Key::F11, "KEY_F(11)"},   {Key::F12, "KEY_F(12)"},
        {Key::Up, "KEY_UP"},     {Key::Down, "KEY_DOWN"},   {Key::Left, "KEY_LEFT"},
        {Key::Right, "KEY_RIGHT"}, {Key::Home, "KEY_HOME"}, {Key::End, "KEY_END"},
        {Key::PageUp, "KEY_PPAGE"}, {Key::PageDown, "KEY_NPAGE"}, {Key::Insert, "KEY_IC"},
        {Key::Delete, "KEY_DC"}, {Key::BackTab, "KEY_BTAB"}, {Key::Backspace, "KEY_BACKSPACE"},
        {Key::Tab, "^I"},        {Key::Enter, "^J"},        {Key::Esc, "^["},
    };
    for (const auto& [key, name] : keys) {
        term.send_key(key);
        ASSERT_TRUE(next_line("key " + name));
    }
}

TEST_F(KeyechoTest, TextControlKeysAndRepeatsArriveInOrder) {
    term.send_text("a7");
    term.send_ctrl('x');
    term.send_ctrl('A');
    term.send_key(Key::Down, 2);
    // ESC is also the first byte of the function key sequences. The "z" follows without a wait in
    // the test, yet both must arrive as keys of their own.
    term.send_key(Key::Esc);
    term.send_text("z");
    for (const char* line : {"key a", "key 7", "key ^X", "key ^A", "key KEY_DOWN", "key KEY_DOWN",
                             "key ^[", "key z"})
        ASSERT_TRUE(next_line(line));
}

TEST_F(KeyechoTest, MouseEventsArriveAsNcursesEventsAtTheirCell) {
    const MouseMode mode = term.mouse_mode();
    EXPECT_NE(mode.tracking, 0);
    EXPECT_TRUE(mode.sgr);  // TERM=xterm: ncurses asks for SGR reports

    ASSERT_TRUE(term.click(Button::Left, 5, 10));
    ASSERT_TRUE(next_line("mouse 5 10 BUTTON1_CLICKED"));
    // Column 79 here and row 59 below are the last of the 60x80 screen, where a position wrong by
    // one would show.
    ASSERT_TRUE(term.double_click(Button::Left, 0, 79));
    ASSERT_TRUE(next_line("mouse 0 79 BUTTON1_DOUBLE_CLICKED"));
    ASSERT_TRUE(term.click(Button::Middle, 59, 0));
    ASSERT_TRUE(next_line("mouse 59 0 BUTTON2_CLICKED"));
    ASSERT_TRUE(term.press(Button::Right, 12, 40));
    ASSERT_TRUE(next_line("mouse 12 40 BUTTON3_PRESSED"));
    // The release goes out only after the press has been logged, so ncurses cannot join the two
    // into a click, and each keeps its own column, 40 and 41.
    ASSERT_TRUE(term.release(Button::Right, 12, 41));
    ASSERT_TRUE(next_line("mouse 12 41 BUTTON3_RELEASED"));
    ASSERT_TRUE(term.double_click(Button::Right, 3, 3));
    ASSERT_TRUE(next_line("mouse 3 3 BUTTON3_DOUBLE_CLICKED"));

    // Two clicks in a row, without waiting in between, stay two clicks.
    ASSERT_TRUE(term.click(Button::Left, 1, 1));
    ASSERT_TRUE(term.click(Button::Left, 2, 2));
    ASSERT_TRUE(next_line("mouse 1 1 BUTTON1_CLICKED"));
    ASSERT_TRUE(next_line("mouse 2 2 BUTTON1_CLICKED"));
}

// A terminal type whose mouse key is "\e[M" makes ncurses ask for the old
// X10 encoding; the clicks must follow.
class KeyechoX10Test : public KeyechoTest {
protected:
    KeyechoX10Test() : KeyechoTest({{"TERM", "xterm-xfree86"}}) {}
};

TEST_F(KeyechoX10Test, MouseEventsUseTheX10EncodingWhenAskedFor) {
    const MouseMode mode = term.mouse_mode();
    EXPECT_EQ(mode.tracking, 1000);
    EXPECT_FALSE(mode.sgr);
    ASSERT_TRUE(term.click(Button::Left, 7, 20));
    ASSERT_TRUE(next_line("mouse 7 20 BUTTON1_CLICKED"));
    // The X10 encoding sends a coordinate as one byte, 33 above the zero-based value: row 24
    // becomes 57 and column 79 becomes 112.
    ASSERT_TRUE(term.double_click(Button::Right, 24, 79));
    ASSERT_TRUE(next_line("mouse 24 79 BUTTON3_DOUBLE_CLICKED"));
}

TEST_F(KeyechoTest, AttributesColoursAndLineDrawingReadBack) {
    // "REV BOLD RED" starts at column 30, which puts the B of BOLD at column 34 and the R of RED
    // at 39.
    EXPECT_TRUE(term.cell(0, 30).reverse);
    EXPECT_FALSE(term.cell(0, 30).bold);
    EXPECT_TRUE(term.cell(0, 34).bold);
    EXPECT_FALSE(term.cell(0, 0).reverse);
    const Cell red = term.cell(0, 39);
    EXPECT_EQ(red.text, "R");
    EXPECT_EQ(red.fg, 1);
    EXPECT_EQ(red.bg, 4);
    EXPECT_EQ(term.cell(0, 0).fg, 7);  // ncurses' colour pair 0: white on black
    EXPECT_EQ(term.cell(0, 0).bg, 0);
    EXPECT_EQ(term.row(1), "──────────");
    EXPECT_EQ(term.find("REV"), (Position{0, 30}));
    EXPECT_EQ(term.find("zzz"), std::nullopt);
    const auto box = term.region_matches(1, 8, {"──x"});  // the difference lies past two 3-byte cells
    ASSERT_FALSE(box);
    // Columns 8 and 9 match and the "x" stands at 10. Columns count cells; counting bytes would
    // give 14.
    EXPECT_NE(std::string(box.message()).find("first difference at column 10"), std::string::npos)
        << box.message();
    EXPECT_TRUE(term.region_matches(0, 30, {"REV BOLD RED"}));
}

TEST_F(KeyechoTest, ResizeReachesTheProgram) {
    term.resize(30, 100);
    ASSERT_TRUE(term.wait_for_text("resize 30x100"));
    EXPECT_TRUE(term.contains("keyecho ready 30x100"));
    EXPECT_EQ(term.screen().size(), 30u);
    EXPECT_EQ(term.text_at(0, 90, 20).size(), 10u);  // only 100 columns
}

TEST_F(KeyechoTest, WhatIsPrintedAfterLeavingFullScreenIsKept) {
    term.send_text("q");
    EXPECT_EQ(term.wait_for_exit(), 3);
    // The raw output shows that the text was sent, the screen check after it that the text is
    // still visible once the full-screen contents are gone.
    EXPECT_NE(term.raw_output().find("keyecho says goodbye"), std::string::npos);
    EXPECT_TRUE(term.contains("keyecho says goodbye"));  // back on the normal screen
    EXPECT_FALSE(term.contains("keyecho ready"));
    EXPECT_EQ(term.mouse_mode().tracking, 0);
}

TEST(TerminalSession, MouseModeFollowsRequestsEvenWhenSplitAcrossWrites) {
    // The first request is cut in the middle of the number 1006, so its beginning has to be kept
    // until the next write. The pauses after A and B hold each state long enough to be checked
    // before the next request changes it.
    TerminalSession term(shell(
        "printf '\\033[?10'; sleep 0.2; printf '06;1002hA'; sleep 0.3;"
        "printf '\\033[?1000lB'; sleep 0.3; printf '\\033[?9h\\033cC'; sleep 30"));
    ASSERT_TRUE(term.wait_for_text("A"));
    EXPECT_EQ(term.mouse_mode().tracking, 1002);
    EXPECT_TRUE(term.mouse_mode().sgr);
    ASSERT_TRUE(term.wait_for_text("B"));
    // Switching off 1000 ends tracking although 1002 was the mode set; the SGR encoding is a
    // separate setting and stays.
    EXPECT_EQ(term.mouse_mode().tracking, 0);
    EXPECT_TRUE(term.mouse_mode().sgr);
    ASSERT_TRUE(term.wait_for_text("C"));  // after a full reset
    EXPECT_EQ(term.mouse_mode().tracking, 0);
    EXPECT_FALSE(term.mouse_mode().sgr);
}

TEST(TerminalSession, MouseWithoutReportingIsATestFailure) {
    TerminalSession term(shell("sleep 30"));
    // Starts as true so that the last check proves click() returned false. The macro takes up the
    // failure that click() records, which would otherwise fail this test.
    bool sent = true;
    EXPECT_NONFATAL_FAILURE(sent = term.click(Button::Left, 1, 1), "has not enabled mouse reporting");
    EXPECT_FALSE(sent);
}

TEST(RunProgram, CapturesOutputErrorsAndStatusWithStandardInput) {
    ScratchDir dir;
    // cat ends only at the end of its input, so the pwd line after the text also shows that
    // standard input was closed.
    const RunResult r = run_program({.argv = {"/bin/sh", "-c", "cat; pwd; echo \"oops $WHO\" >&2; exit 4"},
                                     .cwd = dir.path(),
                                     .env = {{"WHO", "me"}},
                                     .stdin_text = "line one\nline two\n"});
    EXPECT_EQ(r.exit_status, 4);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out, "line one\nline two\n" + dir.path() + "\n");
    EXPECT_EQ(r.err, "oops me\n");
}

TEST(RunProgram, LargeOutputAndInputDoNotDeadlock) {
    // One MiB is more than a pipe holds. If all input were written before any output was read, cat
    // would block on its output and the harness on its input.
    const std::string input(1 << 20, 'x');
    const RunResult r = run_program({.argv = {"/bin/cat"}, .stdin_text = input});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.out.size(), input.size());
}

TEST(RunProgram, TimesOutAndReportsUnstartablePrograms) {
    const RunResult slow = run_program({.argv = {"/bin/sleep", "30"}, .timeout = milliseconds(200)});
    EXPECT_TRUE(slow.timed_out);
    EXPECT_EQ(slow.exit_status, -1);

    const RunResult missing = run_program({.argv = {"/nonexistent/program"}});
    // -1 stands for a timeout as well as for a failed start; `timed_out` and the text in `err`
    // tell them apart.
    EXPECT_EQ(missing.exit_status, -1);
    EXPECT_NE(missing.err.find("cannot start /nonexistent/program"), std::string::npos);
}

TEST(RunProgram, KillByASignalGivesTheShellsStatus) {
    // $$ is the shell's own process id, so the shell itself dies of the signal: 128 + 15 = 143.
    const RunResult r = run_program({.argv = {"/bin/sh", "-c", "kill -TERM $$"}});
    EXPECT_EQ(r.exit_status, 128 + SIGTERM);
}

TEST(RunProgram, TheProgramDiesOfABrokenPipeAsUsual) {
    // This run has to come first: an ignored signal stays ignored across exec, so the next program
    // would inherit that state unless the harness resets it.
    run_program({.argv = {"/bin/true"}, .stdin_text = "makes the harness ignore SIGPIPE"});
    // The pause lets `true` exit before `yes` writes, so the pipe is already broken. The status is
    // that of `true`, the last command, so only `err` can show how `yes` ended.
    const RunResult r = run_program({.argv = {"/bin/sh", "-c", "(sleep 0.2; yes) | true"}});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "");  // yes was ended by SIGPIPE instead of reporting a write error
}

TEST(ScratchDir, HoldsFilesAndIsRemoved) {
    std::string path;
    {
        ScratchDir dir;
        path = dir.path();
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(dir.write_file("sub/a.txt", "one\r\ntwo\r\n"));
        EXPECT_TRUE(dir.exists("sub/a.txt"));
        EXPECT_EQ(dir.read_file("sub/a.txt"), "one\r\ntwo\r\n");
        // A missing file reads as empty text, so only exists() can tell it from an empty file.
        EXPECT_EQ(dir.read_file("missing"), "");
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace grabtune::harness
