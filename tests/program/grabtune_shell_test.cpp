// The terminal program's main menu in a pseudo-terminal: the quit question,
// the command shell round trip, the register editor's entry with and without
// "-hwreg", the configuration file across two runs, help and the mouse.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grabtune_fixture.hpp"

namespace grabtune::harness {
namespace {

// The text stops before the answer field, so it matches whatever the field holds; its appearance
// means the question is open, its disappearance that the question is closed.
constexpr const char* QUIT_PROMPT = "Do you really want to quit ? (y/n)";

// The tests' menu plus an entry named hw_reg, unselectable at first, that
// opens the shell (a function of the program that exists today).
std::string menu_with_hw_reg() {
    // The new entry must follow test_desktop(), whose text ends inside the Quit entry: the
    // "[entry]" line opens a third one. Sharing the call dshell lets a test see from the shell's
    // prompt whether the entry ran.
    return test_desktop() +
           crlf({"", "[entry]", "label = Registers", "key = R", "call = dshell", "name = hw_reg",
                 "selectable = no", "help = The register editor."});
}

TEST(GrabtuneQuit, YesInEitherCaseEndsTheProgram) {
    // Each answer needs its own directory and session, because yes ends the program.
    for (const char* answer : {"y", "Y"}) {
        GrabtuneDir dir;
        TerminalSession term(dir.options());
        ASSERT_TRUE(start_to_menu(term));
        term.send_text("q");
        ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
        // The prompt can arrive before the rest of the box is drawn, so the region is compared
        // once the output has settled.
        ASSERT_TRUE(term.wait_until_stable(milliseconds(100)));
        EXPECT_TRUE(term.region_matches(7, 10, {"╔══════════════════════════════════════════════════════════╗",
                                                "║                                                          ║",
                                                "║            Do you really want to quit ? (y/n) n          ║",
                                                "║                                                          ║",
                                                "║    (Warning: The current DCF will not be auto-saved)     ║"}));
        // The field starts with "n"; the first character typed replaces it, and Enter then accepts
        // the answer.
        term.send_text(answer);
        term.send_key(Key::Enter);
        EXPECT_EQ(term.wait_for_exit(), 0) << answer;
        EXPECT_EQ(console_rows(term), BANNER);
    }
}

TEST(GrabtuneQuit, NoOrEscKeepsTheProgramRunning) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    // One session serves all four: a plain no, a letter that is neither answer, a yes dropped with
    // Esc, and Enter alone, which accepts the "n" already in the field.
    for (const char* keys : {"n\r", "x\r", "y\x1b", "\r"}) {
        term.send_text("q");
        ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT)) << keys;
        term.send_raw(keys);
        // The old prompt must be gone before the next round, or that round's wait would match it
        // at once.
        ASSERT_TRUE(term.wait_for_text_gone(QUIT_PROMPT)) << keys;
        EXPECT_TRUE(term.running()) << keys;
        EXPECT_TRUE(term.wait_for_text("Product name:")) << keys;
    }
}

TEST(GrabtuneShell, RunsTheShellAndComesBackToTheMenu) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term, 1));
    term.send_text("s");
    ASSERT_TRUE(term.wait_for_text("Type exit to return to Grabtune ..."));
    EXPECT_EQ(term.row(0), "Type exit to return to Grabtune ...");  // on a cleared terminal
    EXPECT_FALSE(term.contains("Product name:"));
    term.send_text("echo shell-$((6*7))\r");
    ASSERT_TRUE(term.wait_for_text("shell-42"));
    term.send_text("exit\r");
    ASSERT_TRUE(term.wait_for_text("Product name:"));
    ASSERT_TRUE(term.wait_until_stable());
    EXPECT_FALSE(term.contains("shell-42"));
    EXPECT_TRUE(term.contains("TWOCARD"));
    EXPECT_EQ(term.row(0).substr(0, 14), "  Shell  Quit");
    term.send_text("q");  // the menu still answers
    ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
}

TEST(GrabtuneMenu, TheRegisterEntryIsSelectableOnlyWithTheSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        bool selectable;
    };
    const Case cases[] = {{{"-hwreg"}, true}, {{}, false}, {{"hwreg"}, false}, {{"x", "-hwreg"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no argument" : c.arguments.back());
        GrabtuneDir dir;
        dir.dir.write_file("desktop.vvd", menu_with_hw_reg());
        TerminalSession term(dir.options(c.arguments));
        ASSERT_TRUE(start_to_menu(term));
        std::optional<Position> entry = term.find("Registers");
        ASSERT_TRUE(entry);
        Cell look = term.cell(entry->row, entry->col + 1);  // past the hot key
        Cell quit = term.cell(0, term.find("Quit")->col + 1);
        EXPECT_EQ(look.fg == quit.fg && look.bg == quit.bg, c.selectable);
        term.send_text("r");
        if (c.selectable) {
            EXPECT_TRUE(term.wait_for_text("Type exit to return to Grabtune ..."));
        } else {
            EXPECT_FALSE(term.wait_for_text("Type exit", milliseconds(600)));
            term.click(Button::Left, entry->row, entry->col);
            EXPECT_FALSE(term.wait_for_text("Type exit", milliseconds(600)));
        }
    }
}

// Without "-hwreg" the shipped menu's "HW registers" says why it does
// nothing, whichever way it is chosen: the first sentence of its help on the
// message line, until the next key.
TEST(GrabtuneMenu, TheDisabledRegisterEntryShowsItsHelpWhenChosen) {
    const std::string help = "Edits the hardware registers by hand: start Grabtune with -hwreg to use it.";
    GrabtuneDir dir;
    dir.dir.write_file("desktop.vvd", shipped_desktop());
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    const std::optional<Position> entry = term.find("HW registers");
    ASSERT_TRUE(entry);
    struct Way {
        const char* name;
        std::function<void()> choose;
    };
    const Way ways[] = {
        {"its hot key", [&] { term.send_text("h"); }},
        {"Enter", [&] {  // the arrows stop on it
             term.send_key(Key::Left);
             term.send_key(Key::Right);
             term.send_key(Key::Enter);
         }},
        {"a click", [&] { term.click(Button::Left, entry->row, entry->col + 1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.choose();
        EXPECT_TRUE(term.wait_for_text_at(24, help));
        term.send_key(Key::Esc);
        EXPECT_TRUE(term.wait_for_text_at(24, "<F1> - Help"));
        EXPECT_FALSE(term.contains("HW register Editor"));
    }
}

TEST(GrabtuneConfiguration, WrittenAtShutdownAndReadAtTheNextStart) {
    GrabtuneDir dir;
    // HOME stays in `dir` for each run, so a later run finds the file an earlier one wrote. The
    // lambda returns only after the program has exited, since the file is written at shutdown.
    auto run_and_quit = [&dir](const std::string& program) {
        SessionOptions options = dir.options();
        options.argv[0] = program;
        TerminalSession term(options);
        ASSERT_TRUE(start_to_menu(term));
        term.send_text("q");
        ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
        term.send_text("y\r");
        EXPECT_EQ(term.wait_for_exit(), 0);
    };
    // Without a file the grab program's folder is the program's own, where
    // snapimg.exe is.
    run_and_quit(GRABTUNE_BUILD_DIR "/grabtune");
    EXPECT_EQ(dir.dir.read_file(".config/grabtune.cfg"),
              dir.dir.path() + "\r\n" + std::filesystem::canonical(GRABTUNE_BUILD_DIR).string() + "\r\n");
    // What the file holds is taken (and so written back), not the current directory.
    dir.dir.write_file(".config/grabtune.cfg", "/data/dcf/\r\n/opt/grab/\r\n");
    run_and_quit(GRABTUNE_BUILD_DIR "/grabtune");
    EXPECT_EQ(dir.dir.read_file(".config/grabtune.cfg"), "/data/dcf/\r\n/opt/grab/\r\n");
    // A program without snapimg.exe beside it offers the current directory.
    std::filesystem::create_directories(dir.dir.file("alone"));
    // Only the executable is copied, so the new folder holds no snapimg.exe.
    std::filesystem::copy_file(GRABTUNE_BUILD_DIR "/grabtune", dir.dir.file("alone/grabtune"));
    // The earlier run left "/opt/grab/" in the file, which would be read back in place of the
    // default under test.
    std::filesystem::remove(dir.dir.file(".config/grabtune.cfg"));
    run_and_quit(dir.dir.file("alone/grabtune"));
    EXPECT_EQ(dir.dir.read_file(".config/grabtune.cfg"), dir.dir.path() + "\r\n" + dir.dir.path() + "\r\n");
}

// A configuration file that is no regular file at the end of its link (a
// device node, as a link to /dev/null is) is left as it is: the program
// starts and quits as always, and says once, on the console after the
// terminal is restored, that the configuration was not saved and why.
TEST(GrabtuneConfiguration, WhatIsNoRegularFileIsLeftAndTheConsoleSaysWhy) {
    GrabtuneDir dir;
    const std::string node = dir.dir.file("null");
    const bool device = ::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    if (!device) {
        ASSERT_EQ(::mkfifo(node.c_str(), 0666), 0) << "not allowed to make a device node: a FIFO then";
    }
    std::filesystem::create_directories(dir.dir.file(".config"));
    std::filesystem::create_symlink(node, dir.dir.file(".config/grabtune.cfg"));
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    term.send_text("q");
    ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
    term.send_text("y\r");
    EXPECT_EQ(term.wait_for_exit(), 0);
    std::vector<std::string> rows = console_rows(term);
    ASSERT_GE(rows.size(), BANNER.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 2), BANNER);
    std::string console;
    for (auto row = rows.begin() + 2; row != rows.end(); ++row) console += *row;  // one line, wrapped
    EXPECT_EQ(console, " The configuration was not saved: " + node + " is not a regular file.");
    struct stat info {};
    ASSERT_EQ(::lstat(node.c_str(), &info), 0);
    EXPECT_TRUE(device ? S_ISCHR(info.st_mode) && info.st_rdev == ::makedev(1, 3) : S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.dir.file(".config/grabtune.cfg")));
}

TEST(GrabtuneMenu, EscFollowedByADigitActsAsAFunctionKey) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    // The literal is split because a hex escape takes in every hex digit after it: "\x1b1" would
    // be read as one character.
    term.send_raw("\x1b" "1");
    ASSERT_TRUE(term.wait_for_text("Runs a command shell."));  // the entry's help
    EXPECT_TRUE(term.contains("Help window"));
    term.send_key(Key::Enter);
    ASSERT_TRUE(term.wait_for_text_gone("Help window"));
    // Right moves the highlight from Shell to Quit, so the help now shown must be that of the
    // other entry.
    term.send_key(Key::Right);
    term.send_key(Key::F1);
    ASSERT_TRUE(term.wait_for_text("Leaves Grabtune."));
}

TEST(GrabtuneMenu, TheMouseChoosesAnEntryAndTheRightButtonCancelsTheQuestion) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    std::optional<Position> quit = term.find("Quit");
    ASSERT_TRUE(quit);
    term.click(Button::Left, quit->row, quit->col);
    ASSERT_TRUE(term.wait_for_text(QUIT_PROMPT));
    // Row 10 is the blank row of the box, between the question and the warning, so the click hits
    // neither text nor field.
    term.click(Button::Right, 10, 40);
    ASSERT_TRUE(term.wait_for_text_gone(QUIT_PROMPT));
    EXPECT_TRUE(term.running());
}

}  // namespace
}  // namespace grabtune::harness
