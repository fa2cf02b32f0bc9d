// Driving a full-screen program the way a person does: the program runs in a
// pseudo-terminal, its output goes through a terminal emulator (libvterm) that
// keeps the screen, keys and mouse events are typed in xterm encoding, and the
// screen is read back as text.
//
//   using namespace grabtune::harness;
//   ScratchDir dir;                                       // from run.hpp
//   TerminalSession term({.argv = {GRABTUNE_BUILD_DIR "/grabtune", "-hwreg"},
//                         .cwd = dir.path(),
//                         .env = {{"HOME", dir.path()}, {"SHELL", "/bin/sh"}}});
//   ASSERT_TRUE(term.wait_for_text("Help"));              // prints the screen on failure
//   term.send_key(Key::Down, 2);
//   term.send_key(Key::Enter);
//   term.send_text("abc");
//   term.send_ctrl('x');
//   term.click(Button::Left, 5, 10);                      // row 5, column 10
//   ASSERT_TRUE(term.wait_for_text_at(24, "<F1> - Help"));
//   EXPECT_TRUE(term.cell(3, 4).reverse);
//   EXPECT_TRUE(term.screen_matches({"row 0", "row 1", ..., "row 24"}));
//   EXPECT_EQ(term.wait_for_exit(), 1);
//   EXPECT_NE(term.raw_output().find("status = 0x"), std::string::npos);
//
// Rules of the game:
// - Rows and columns count from 0 (row 0 is the top line), as in ncurses.
// - Screen text is UTF-8, one character per cell; line drawing comes back as
//   the Unicode box characters ("─", "│", "┌", "═", ...). Row texts drop
//   trailing blanks; text_at() keeps them.
// - Nothing runs in the background: the program's output is read into the
//   emulator during the session's calls. Every screen read first takes in what
//   has arrived; to see the effect of a key, wait for it (wait_for_text,
//   wait_until_stable, wait_until) rather than reading at once. A screen
//   arrives in pieces, top to bottom; the waits take in the rest of an update
//   that arrives at once, and a program that goes on drawing for a while
//   needs a wait for the last text you rely on, or for the screen to be
//   stable, before whole screens are compared.
// - Every wait has a time-out (default 5 s) and returns a gtest
//   AssertionResult that carries the screen when it fails, so
//   ASSERT_TRUE(term.wait_for_text(...)) explains itself.
// - The default environment is small: PATH (and sanitizer options), TERM=xterm
//   and ESCDELAY=50, so a lone Esc reaches ncurses after 50 ms instead of 1 s.
//   Anything in `env` is added or overrides (HOME, SHELL, LANG, ... are unset
//   unless given). Esc followed by other keys in the same instant is still
//   read as two keys by ncurses.
// - The emulator has the alternate screen of xterm: while the program is in
//   full-screen mode the screen shows its windows; once it has left (endwin)
//   the screen shows the normal console again, with what was printed before
//   and after, e.g. start-up errors. raw_output() has every byte as well.
// - For a new golden screen, print term.as_literals() once and paste it.
// - Mouse events are encoded the way the program asked for (X10 "\e[M..." or
//   SGR "\e[<b;x;yM"); sending one while the program has not enabled mouse
//   reporting records a test failure and sends nothing. ncurses reports a
//   click only after its click interval (166 ms by default) has passed.
// - The destructor ends the program (SIGTERM, then SIGKILL) if it still runs.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include <gtest/gtest.h>

#include "run.hpp"

struct VTerm;
struct VTermScreen;

namespace grabtune::harness {

using std::chrono::milliseconds;
inline constexpr milliseconds kDefaultTimeout{5000};
inline constexpr milliseconds kClickSpacing{300};
inline constexpr milliseconds kSettleQuiet{20};

enum class Key {
    Enter, Esc, Tab, BackTab, Backspace,
    Up, Down, Left, Right,
    Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

enum class Button { Left, Middle, Right };

struct Position {
    int row = 0;
    int col = 0;
    bool operator==(const Position&) const = default;
};

// One screen cell. Colours are palette indexes (0 black, 1 red, 2 green,
// 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 bright), -1 for the
// terminal's default colour.
struct Cell {
    std::string text{};  // the character, " " for an empty cell
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    int fg = -1;
    int bg = -1;
};

struct SessionOptions {
    std::vector<std::string> argv{};  // argv[0] is the program's path (no PATH search)
    std::string cwd{};              // empty: the test's working directory
    Environment env{};              // added to / overriding the default environment
    bool inherit_environment = false;  // start from the test's whole environment
    int rows = 25;
    int cols = 80;
};

// Which mouse reports the program asked for, from its DECSET requests.
struct MouseMode {
    int tracking = 0;  // 0 off, 9 X10 (press only), 1000 normal, 1002 button motion, 1003 any motion
    bool sgr = false;  // 1006: "\e[<b;x;yM" / "...m"
};

class TerminalSession {
public:
    explicit TerminalSession(const SessionOptions& options);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // False when the pseudo-terminal could not be made; error() says why.
    // (A program that cannot be executed starts, prints the reason and exits 127.)
    bool started() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }

    // Keyboard.
    void send_text(std::string_view text);  // UTF-8 text as typed
    void send_key(Key key, int times = 1);
    void send_ctrl(char letter);            // 'a'..'z' (either case), '[', '\\', ']', '^', '_', '@'
    void send_raw(std::string_view bytes);  // exactly these bytes

    // Mouse, at a screen cell. click = press + release; double_click = two
    // clicks at once, well inside ncurses' click interval. A press, click or
    // double click comes at least kClickSpacing after the previous one, so
    // that ncurses does not join separate clicks into a double click. False
    // (and a test failure) when the program has not enabled mouse reporting.
    bool press(Button button, int row, int col);
    bool release(Button button, int row, int col);
    bool click(Button button, int row, int col);
    bool double_click(Button button, int row, int col);
    MouseMode mouse_mode();

    // Screen.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    std::vector<std::string> screen();        // every row, trailing blanks dropped
    std::string row(int r);                   // one row, trailing blanks dropped
    std::string text_at(int r, int c, int n); // n cells from (r, c), blanks kept
    Cell cell(int r, int c);
    Position cursor();
    bool cursor_visible();
    bool contains(std::string_view text);     // anywhere on screen (text does not wrap rows)
    std::optional<Position> find(std::string_view text);  // first occurrence, top to bottom
    std::string dump();                       // the screen with row numbers and a column ruler
    std::string as_literals();                // the screen as C++ row literals, for a golden screen

    // Waiting; each returns once its condition holds and the output has paused
    // for kSettleQuiet, so that a window drawn in several pieces is read whole.
    ::testing::AssertionResult wait_for_text(std::string_view text, milliseconds timeout = kDefaultTimeout);
    ::testing::AssertionResult wait_for_text_at(int r, std::string_view text, milliseconds timeout = kDefaultTimeout);
    ::testing::AssertionResult wait_for_text_gone(std::string_view text, milliseconds timeout = kDefaultTimeout);
    // Until no output has arrived for `quiet`.
    ::testing::AssertionResult wait_until_stable(milliseconds quiet = milliseconds(300),
                                                 milliseconds timeout = kDefaultTimeout);
    // Until `condition` (evaluated after each piece of output) is true.
    ::testing::AssertionResult wait_until(const std::function<bool()>& condition,
                                          milliseconds timeout = kDefaultTimeout,
                                          std::string_view what = "condition");
    // Exit code; 128 + signal number if killed by a signal; -1 if still running at the time-out.
    int wait_for_exit(milliseconds timeout = kDefaultTimeout);
    bool running();

    // Whole-screen comparison with one literal per row (all rows). Trailing
    // blanks do not count. On failure the message lists the differing rows and
    // shows the screen.
    ::testing::AssertionResult screen_matches(const std::vector<std::string>& expected);
    // The same for a rectangle whose top-left cell is (r, c): each line is
    // compared with the cells it covers, blanks included.
    ::testing::AssertionResult region_matches(int r, int c, const std::vector<std::string>& expected);

    // Everything the program has written to the terminal since it started,
    // including what it printed after leaving full-screen mode.
    const std::string& raw_output();

    // New window size for the emulator and the pty (the program gets SIGWINCH).
    void resize(int rows, int cols);
    // Closes the pseudo-terminal, as a terminal window closed or a dropped
    // connection does: the program's side hangs up (its reads end, the
    // session leader gets SIGHUP). The screen stays as it was last read, and
    // nothing can be sent any more.
    void hang_up();

private:
    bool pump(milliseconds wait);
    void settle(std::chrono::steady_clock::time_point deadline);  // until a pause of kSettleQuiet
    void feed(const char* bytes, size_t n);
    void scan_modes();
    void set_private_mode(int mode, bool on);
    void write_all(std::string_view bytes);
    void reap(bool block);
    bool send_mouse(bool starts_click, int row, int col, std::string_view events);
    std::vector<std::string> row_cells(int r);
    ::testing::AssertionResult failure(std::string_view what, milliseconds timeout);
    static void output_callback(const char* bytes, size_t len, void* user);

    VTerm* vt_ = nullptr;
    VTermScreen* vscreen_ = nullptr;
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
    bool eof_ = false;
    int rows_ = 25;
    int cols_ = 80;
    std::string error_;
    std::string raw_;
    size_t scanned_ = 0;  // raw_ bytes already scanned for mode changes
    std::string answers_; // libvterm's replies to the program's queries, not yet written
    bool cursor_keys_application_ = false;  // DECCKM
    bool cursor_visible_ = true;
    MouseMode mouse_;
    std::chrono::steady_clock::time_point last_press_{};
};

}  // namespace grabtune::harness
