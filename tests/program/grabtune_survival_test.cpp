// What terminals do to a running grabtune: resizes while a form is open
// (down to a terminal too small for the screen and back), the signals that
// end a session, input that is no key, a terminal without a mouse and one
// that cannot place the cursor.
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grabtune_fixture.hpp"

namespace grabtune::harness {
namespace {

namespace fs = std::filesystem;

constexpr const char* QUIT_PROMPT = "Do you really want to quit ? (y/n)";
constexpr const char* CONFIG = ".config/grabtune.cfg";

// Every cell of the 80x25 screen with its looks, one string per row, so that
// windows, shadows and colours all take part in a comparison.
std::vector<std::string> grid(TerminalSession& term) {
    std::vector<std::string> rows;
    for (int r = 0; r < 25; ++r) {
        std::string row;
        for (int c = 0; c < 80; ++c) {
            Cell cell = term.cell(r, c);
            row += cell.text + static_cast<char>('A' + cell.fg + 1) + static_cast<char>('A' + cell.bg + 1) +
                   (cell.reverse ? 'r' : '-') + (cell.bold ? 'b' : '-') + (cell.underline ? 'u' : '-');
        }
        rows.push_back(row);
    }
    return rows;
}

// The quit question open over the menu and the status window, with `answer`
// typed into its field (not yet accepted).
::testing::AssertionResult open_quit_question(TerminalSession& term, const char* answer) {
    auto menu = start_to_menu(term);
    if (!menu) return menu;
    term.send_text("q");
    auto asked = term.wait_for_text(QUIT_PROMPT);
    if (!asked) return asked;
    term.send_text(answer);
    return term.wait_until_stable(milliseconds(200));
}

TEST(GrabtuneSurvival, AResizeRedrawsTheOpenFormAndATooSmallTerminalGetsAMessage) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(open_quit_question(term, ""));
    const std::vector<std::string> before = grid(term);

    term.resize(30, 100);
    ASSERT_TRUE(term.wait_until_stable());
    EXPECT_EQ(grid(term), before) << term.dump();
    for (int r = 25; r < 30; ++r) EXPECT_EQ(term.row(r), "") << r;

    term.resize(20, 60);
    ASSERT_TRUE(term.wait_for_text("Grabtune needs a terminal"));
    ASSERT_TRUE(term.wait_until_stable());
    std::vector<std::string> message(20);
    message[0] = "Grabtune needs a terminal of at least 80x25; this one is";
    message[1] = "60x20.";
    EXPECT_TRUE(term.screen_matches(message));
    term.send_key(Key::F10);  // nobody sees what it would do: dropped
    ASSERT_TRUE(term.wait_until_stable());

    term.resize(25, 80);
    ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
    ASSERT_TRUE(term.wait_until_stable());
    EXPECT_EQ(grid(term), before) << term.dump();

    // The field is as it was: the first character typed replaces its text.
    term.send_text("y");
    term.send_key(Key::Enter);
    EXPECT_EQ(term.wait_for_exit(), 0);
}

TEST(GrabtuneSurvival, TermAndHupRestoreTheTerminalPromptlyAndLeaveTheConfigurationAlone) {
    const std::string old_configuration = "/old/dcf/\r\n/old/grab/\r\n";
    for (int signal_number : {SIGTERM, SIGHUP}) {
        GrabtuneDir dir;
        dir.dir.write_file(CONFIG, old_configuration);
        TerminalSession term(dir.options());
        ASSERT_TRUE(open_quit_question(term, "y"));
        ASSERT_GT(term.mouse_mode().tracking, 0);
        kill(term.pid(), signal_number);
        EXPECT_EQ(term.wait_for_exit(milliseconds(2000)), 128 + signal_number) << signal_number;
        const std::string& output = term.raw_output();
        ASSERT_NE(output.rfind("\x1b[?1049l"), std::string::npos) << signal_number;
        EXPECT_GT(output.rfind("\x1b[?1049l"), output.rfind("\x1b[?1049h")) << signal_number;
        EXPECT_EQ(term.mouse_mode().tracking, 0) << signal_number;
        EXPECT_TRUE(term.cursor_visible()) << signal_number;
        EXPECT_EQ(console_rows(term), BANNER) << signal_number;
        EXPECT_EQ(dir.dir.read_file(CONFIG), old_configuration) << signal_number;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.dir.file(".config")), fs::directory_iterator()), 1);
    }
}

// Bytes no keyboard sends as a key: NUL, bytes that are no UTF-8, C1
// controls, escape sequences nobody defined (with finals that are hot keys
// of the menu), a sequence cut short.
const std::vector<std::string> NO_KEYS = {
    std::string(1, '\0'),  std::string("\0\0\0\0", 4), "\xff",      "\xfe\x80\xbf", "\xc0\xaf",
    "\xe2\x82",            "\xc2\x9b",                 "\xc2\x85",  "\x1b[9Q",     "\x1b[57;3S",
    "\x1b[?12;4$y",        "\x1b[200~",                "\x1bOZ",    "\x1b[1;",
};

// After `bytes`, Right must still move the menu bar's highlight to Quit and
// Left back: nothing else happened and the keys were answered.
::testing::AssertionResult ignored_in_menu(TerminalSession& term, const std::string& bytes,
                                           const std::vector<std::string>& at_shell,
                                           const std::vector<std::string>& at_quit) {
    term.send_raw(bytes);
    term.send_key(Key::Right);
    auto moved = term.wait_until([&] { return grid(term) == at_quit; }, milliseconds(2000), "Quit highlighted");
    std::string what = bytes.size() < 40 ? ::testing::PrintToString(bytes) : "the burst";
    if (!moved) return moved << " after " << what;
    term.send_key(Key::Left);
    auto back = term.wait_until([&] { return grid(term) == at_shell; }, milliseconds(2000), "Shell highlighted");
    return back ? back : back << " after " << what;
}

TEST(GrabtuneSurvival, InputThatIsNoKeyIsIgnoredInTheMenuAndInAForm) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    const std::vector<std::string> at_shell = grid(term);
    term.send_key(Key::Right);
    ASSERT_TRUE(term.wait_until([&] { return grid(term) != at_shell; }));
    ASSERT_TRUE(term.wait_until_stable(milliseconds(100)));
    const std::vector<std::string> at_quit = grid(term);
    term.send_key(Key::Left);
    ASSERT_TRUE(term.wait_until([&] { return grid(term) == at_shell; }));

    std::string burst;
    for (int i = 0; i < 200; ++i) burst += NO_KEYS[i % NO_KEYS.size()];
    for (const std::string& bytes : NO_KEYS) EXPECT_TRUE(ignored_in_menu(term, bytes, at_shell, at_quit));
    EXPECT_TRUE(ignored_in_menu(term, burst, at_shell, at_quit));

    term.send_text("q");
    ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
    ASSERT_TRUE(term.wait_until_stable(milliseconds(200)));
    const std::vector<std::string> asked = grid(term);
    term.send_raw(burst);
    ASSERT_TRUE(term.wait_until_stable(milliseconds(300)));
    EXPECT_EQ(grid(term), asked) << term.dump();  // not cancelled, the answer still "n"
    term.send_text("y");
    term.send_key(Key::Enter);
    EXPECT_EQ(term.wait_for_exit(), 0);
}

TEST(GrabtuneSurvival, ATerminalWithoutAMouseIsServedByTheKeyboard) {
    GrabtuneDir dir;
    SessionOptions options = dir.options();
    options.env["TERM"] = "vt100";
    TerminalSession term(options);
    ASSERT_TRUE(term.wait_for_text("Identify your Nordane digitizer"));
    EXPECT_EQ(term.mouse_mode().tracking, 0);
    term.send_key(Key::Down);
    term.send_key(Key::Enter);
    ASSERT_TRUE(term.wait_for_text("TWOCARD"));
    term.send_key(Key::F1);
    ASSERT_TRUE(term.wait_for_text("Help window"));
    term.send_key(Key::Esc);
    ASSERT_TRUE(term.wait_for_text_gone("Help window"));
    term.send_text("q");
    ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
    term.send_text("y");
    term.send_key(Key::Enter);
    EXPECT_EQ(term.wait_for_exit(), 0);
    EXPECT_EQ(term.raw_output().find("rror"), std::string::npos);
}

TEST(GrabtuneSurvival, ATerminalThatCannotPlaceTheCursorIsRefused) {
    GrabtuneDir dir;
    SessionOptions options = dir.options();
    options.env["TERM"] = "dumb";
    TerminalSession term(options);
    EXPECT_EQ(term.wait_for_exit(), 1);
    EXPECT_EQ(console_rows(term), banner_and({"Grabtune cannot use this terminal (TERM=dumb)."}));
}

// Nothing describes the terminal: the program ends as for "dumb", having
// set up nothing that stays behind (the sanitized build checks for leaks).
TEST(GrabtuneSurvival, ATerminalWithoutADescriptionIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> argv;
        Environment env;
        const char* shown;  // TERM as the message gives it
    };
    const Case cases[] = {
        {"TERM unset", {"/usr/bin/env", "-u", "TERM", GRABTUNE_BUILD_DIR "/grabtune"}, {}, ""},
        {"TERM unknown", {GRABTUNE_BUILD_DIR "/grabtune"}, {{"TERM", "no-such-terminal"}}, "no-such-terminal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrabtuneDir dir;
        SessionOptions options = dir.options();
        options.argv = c.argv;
        for (const auto& [name, value] : c.env) options.env[name] = value;
        TerminalSession term(options);
        EXPECT_EQ(term.wait_for_exit(), 1);
        EXPECT_EQ(console_rows(term),
                  banner_and({"Grabtune cannot use this terminal (TERM=" + std::string(c.shown) + ")."}));
    }
}

}  // namespace
}  // namespace grabtune::harness
