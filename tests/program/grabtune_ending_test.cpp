// Sessions the user did not end: SIGHUP and SIGTERM after a change to the
// description (a recovery DCF that loads, its path on the console, the next
// start's notice) and with nothing unsaved (no file); the terminal closed
// under each screen and under the programs Grabtune starts, which get the
// signal too.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "editor_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

namespace fs = std::filesystem;

constexpr const char* NOTICE = "Interrupted run saved as ";
constexpr const char* KEPT = " The unsaved camera description was kept in ";
constexpr const char* QUIT_PROMPT = "Do you really want to quit ? (y/n)";
constexpr const char* TYPE_EXIT = "Type exit to return to Grabtune ...";
constexpr const char* MENU_STATUS = "<F1> - Help";
constexpr int CX = 1;  // KESTREL-CX in the product list: area and line scan
// What the program may take to end once the terminal has gone; with a DCF
// to write (and sync) first, or a child to wait for, a little more.
constexpr milliseconds ENDING_TIME{1000};
constexpr milliseconds ENDING_TIME_WITH_WORK{2000};

const MenuEntry SHELL_ENTRY = {"Shell", "S", "dshell", "Runs a command shell."};
const MenuEntry GRAB_ENTRY = {"Grab test", "G", "prg_grab", "Runs the grab test."};

// The shipped products and DCFs, a menu of every screen, the grab program
// of the build.
struct EndingDir : DialogsDir {
    EndingDir() {
        dir.write_file("desktop.vvd",
                       desktop_of({{"Camera", "A", "edit_gen_parm", "Describes the camera."}, LOAD_ENTRY, SAVE_ENTRY,
                                   SHELL_ENTRY, GRAB_ENTRY, QUIT_ENTRY}));
        set_directories(root, GRABTUNE_BUILD_DIR "/");
    }
};

std::vector<std::string> dcfs_in(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".dcf") found.push_back(entry.path().string());
    return found;
}

// The summary's camera type becomes line scan and F10 puts it into the
// description.
::testing::AssertionResult change_camera_type(TerminalSession& term) {
    term.send_text(CAMERA_KEY);
    auto opened = term.wait_for_text(SUMMARY_TITLE);
    if (!opened) return opened;
    term.send_text("LINE SCAN");
    term.send_key(Key::Tab);
    auto typed = term.wait_for_text("line scan");
    if (!typed) return typed;
    term.send_key(Key::F10);
    return term.wait_for_text_gone(SUMMARY_TITLE);
}

::testing::AssertionResult quit(TerminalSession& term) {
    term.send_text("q");
    auto asked = term.wait_for_text(QUIT_PROMPT);
    if (!asked) return asked;
    term.send_text("y\r");
    const int status = term.wait_for_exit();
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit status " << status;
}

// What dcftool makes of a DCF of KESTREL-CX.
RunResult dcftool(const EndingDir& d, const char* command, const std::string& dcf) {
    return run_program({.argv = {GRABTUNE_BUILD_DIR "/dcftool", command, d.dir.file("kestrel_cx.inf"), dcf}});
}

TEST(GrabtuneEnding, ASignalAfterAChangeKeepsTheDescriptionAndTheNextStartSaysWhere) {
    struct Case {
        int signal_number;
        const char* state_home;  // XDG_STATE_HOME in the test's folder, or none
        const char* folder;      // where the recovery DCF goes, in the test's folder
    };
    const Case cases[] = {{SIGHUP, nullptr, ".local/state/grabtune"}, {SIGTERM, "state", "state/grabtune"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(strsignal(c.signal_number));
        EndingDir d;
        SessionOptions options = d.options();
        if (c.state_home) options.env["XDG_STATE_HOME"] = d.dir.file(c.state_home);
        const std::string folder = d.dir.file(c.folder);
        std::string kept;
        {
            TerminalSession term(options);
            ASSERT_TRUE(start_to_menu(term, CX));
            ASSERT_TRUE(change_camera_type(term));
            kill(term.pid(), c.signal_number);
            ASSERT_EQ(term.wait_for_exit(ENDING_TIME_WITH_WORK), 128 + c.signal_number);
            const std::vector<std::string> dcfs = dcfs_in(folder);
            ASSERT_EQ(dcfs.size(), 1u);
            kept = dcfs[0];
            EXPECT_TRUE(std::regex_match(fs::path(kept).filename().string(),
                                         std::regex("KESTREL-CX-20[0-9]{6}-[0-9]{6}\\.dcf")))
                << kept;
            // On the console, after the terminal was given back.
            const std::string& output = term.raw_output();
            const std::size_t printed = output.rfind(KEPT + kept + "\r\n");
            ASSERT_NE(printed, std::string::npos) << output;
            EXPECT_GT(printed, output.rfind("\x1b[?1049l"));
            EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        const RunResult loaded = dcftool(d, "load", kept);
        EXPECT_EQ(loaded.exit_status, 0) << loaded.out << loaded.err;
        const RunResult shown = dcftool(d, "show", kept);
        EXPECT_NE(shown.out.find("\nCT_AS 0\nCT_LS 1\n"), std::string::npos) << shown.out;

        // The next start says where, until a key; the start after it no more.
        const std::string notice = NOTICE + ("~/" + std::string(c.folder) + "/" + fs::path(kept).filename().string());
        for (bool first : {true, false}) {
            TerminalSession term(options);
            ASSERT_TRUE(start_to_menu(term, CX));
            if (first) {
                ASSERT_TRUE(term.wait_for_text_at(MESSAGE_ROW, notice));
                EXPECT_EQ(term.row(MESSAGE_ROW), notice);
                term.send_key(Key::Right);
                ASSERT_TRUE(term.wait_for_text_at(MESSAGE_ROW, MENU_STATUS));
            }
            ASSERT_TRUE(term.wait_until_stable(milliseconds(200)));
            EXPECT_EQ(term.row(MESSAGE_ROW), MENU_STATUS);
            EXPECT_TRUE(quit(term));
        }
        EXPECT_EQ(dcfs_in(folder), std::vector<std::string>{kept});
    }
}

TEST(GrabtuneEnding, NothingIsKeptWhenNothingIsUnsaved) {
    struct Case {
        const char* name;
        std::function<::testing::AssertionResult(TerminalSession&)> before;
        int signal_number;  // 0: the user quits
    };
    auto nothing = [](TerminalSession&) { return ::testing::AssertionSuccess(); };
    auto change_and_save = [](TerminalSession& term) {
        auto changed = change_camera_type(term);
        if (!changed) return changed;
        term.send_text(SAVE_KEY);
        auto opened = term.wait_for_text(" Save Utility Box ");
        if (!opened) return opened;
        term.send_key(Key::Tab);
        term.send_text("saved.dcf");
        term.send_key(Key::Tab, 2);
        term.send_key(Key::Enter);
        // The registers were not computed for the changed description.
        return term.wait_for_text_at(MESSAGE_ROW, "Configuration file saved (registers not computed");
    };
    const Case cases[] = {
        {"no change, SIGHUP", nothing, SIGHUP},
        {"no change, SIGTERM", nothing, SIGTERM},
        {"a change saved, SIGHUP", change_and_save, SIGHUP},
        {"a change, then quit", change_camera_type, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndingDir d;
        TerminalSession term(d.options());
        ASSERT_TRUE(start_to_menu(term, CX));
        ASSERT_TRUE(c.before(term));
        if (c.signal_number == 0) {
            EXPECT_TRUE(quit(term));
        } else {
            kill(term.pid(), c.signal_number);
            EXPECT_EQ(term.wait_for_exit(ENDING_TIME), 128 + c.signal_number);
        }
        EXPECT_FALSE(fs::exists(d.dir.file(".local/state"))) << console_rows(term).back();
    }
}

// The places a session can be in when its terminal goes, each reached from
// the start.
using Reach = ::testing::AssertionResult (*)(TerminalSession&, const EndingDir&);

struct Place {
    const char* name;
    Reach reach;
};

::testing::AssertionResult open_from_menu(TerminalSession& term, const char* key, const char* text) {
    auto menu = start_to_menu(term, CX);
    if (!menu) return menu;
    term.send_text(key);
    return term.wait_for_text(text);
}

::testing::AssertionResult in_load_dialog(TerminalSession& term, const EndingDir&) {
    return open_from_menu(term, LOAD_KEY, " Load Utility Box ");
}

const Place PLACES[] = {
    {"ProductList",
     [](TerminalSession& term, const EndingDir&) { return term.wait_for_text("Identify your Nordane digitizer"); }},
    {"Menu", [](TerminalSession& term, const EndingDir&) { return start_to_menu(term, CX); }},
    {"QuitQuestion", [](TerminalSession& term, const EndingDir&) { return open_from_menu(term, "q", QUIT_PROMPT); }},
    {"CameraEditor",
     [](TerminalSession& term, const EndingDir&) { return open_from_menu(term, CAMERA_KEY, SUMMARY_TITLE); }},
    {"LoadDialog", in_load_dialog},
    {"DirectoryList",
     [](TerminalSession& term, const EndingDir& d) {
         auto opened = in_load_dialog(term, d);
         if (!opened) return opened;
         term.send_key(Key::F2);
         return term.wait_for_text("│dcf");
     }},
    {"FileDescription",
     [](TerminalSession& term, const EndingDir& d) {
         auto opened = in_load_dialog(term, d);
         if (!opened) return opened;
         term.send_text(d.root + "dcf");
         term.send_key(Key::Tab);
         term.send_text("kestrel_cx_pal.dcf");
         term.send_key(Key::Tab);
         term.send_key(Key::Enter);
         return term.wait_for_text(" File description ");
     }},
    {"Shell", [](TerminalSession& term, const EndingDir&) { return open_from_menu(term, "s", TYPE_EXIT); }},
    {"GrabTestShell",
     [](TerminalSession& term, const EndingDir&) {
         auto opened = open_from_menu(term, GRAB_KEY, " Grab Test Utility Box ");
         if (!opened) return opened;
         term.send_key(Key::Tab, 3);
         term.send_key(Key::Enter);
         return term.wait_for_text(TYPE_EXIT);
     }},
};

// The place, and whether grabtune leads the terminal's session (it then
// gets SIGHUP as the terminal closes) or runs under a shell that survives
// the hang-up (it only finds its reads ending), as when started from a
// shell script in a terminal window.
class TerminalClosed : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(TerminalClosed, EndsTheProgramPromptly) {
    const auto [index, leads_session] = GetParam();
    EndingDir d;
    SessionOptions options = d.options();
    if (!leads_session)
        options.argv = {"/bin/sh", "-c", "trap '' HUP; \"$0\"; echo $? > ended", GRABTUNE_BUILD_DIR "/grabtune"};
    TerminalSession term(options);
    ASSERT_TRUE(PLACES[index].reach(term, d));
    term.hang_up();
    const int status = term.wait_for_exit(ENDING_TIME);
    if (leads_session) {
        EXPECT_EQ(status, 128 + SIGHUP);
    } else {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(d.dir.read_file("ended"), "129\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Places, TerminalClosed,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(PLACES))), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::string(PLACES[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_LeadingTheSession" : "_UnderAShell");
                         });

// What the user typed into a form still open is kept too, as the user left
// it: the summary's camera type typed, never accepted.
TEST(GrabtuneEnding, ASignalWithAFormOpenKeepsWhatWasTypedInIt) {
    EndingDir d;
    const std::string folder = d.dir.file(".local/state/grabtune");
    {
        TerminalSession term(d.options());
        ASSERT_TRUE(start_to_menu(term, CX));
        term.send_text(CAMERA_KEY);
        ASSERT_TRUE(term.wait_for_text(SUMMARY_TITLE));
        term.send_text("LINE SCAN");
        term.send_key(Key::Tab);
        ASSERT_TRUE(term.wait_for_text("line scan"));
        kill(term.pid(), SIGTERM);
        ASSERT_EQ(term.wait_for_exit(ENDING_TIME_WITH_WORK), 128 + SIGTERM);
    }
    const std::vector<std::string> dcfs = dcfs_in(folder);
    ASSERT_EQ(dcfs.size(), 1u);
    const RunResult shown = dcftool(d, "show", dcfs[0]);
    EXPECT_NE(shown.out.find("\nCT_AS 0\nCT_LS 1\n"), std::string::npos) << shown.out;
}

TEST(GrabtuneEnding, ATerminalClosedAfterAChangeKeepsTheDescription) {
    EndingDir d;
    SessionOptions options = d.options();
    options.argv = {"/bin/sh", "-c", "trap '' HUP; \"$0\"", GRABTUNE_BUILD_DIR "/grabtune"};
    TerminalSession term(options);
    ASSERT_TRUE(start_to_menu(term, CX));
    ASSERT_TRUE(change_camera_type(term));
    term.hang_up();
    EXPECT_EQ(term.wait_for_exit(ENDING_TIME_WITH_WORK), 128 + SIGHUP);
    const std::vector<std::string> dcfs = dcfs_in(d.dir.file(".local/state/grabtune"));
    ASSERT_EQ(dcfs.size(), 1u);
    const RunResult shown = dcftool(d, "show", dcfs[0]);
    EXPECT_NE(shown.out.find("\nCT_AS 0\nCT_LS 1\n"), std::string::npos) << shown.out;
}

// Whether process `pid` still runs (a zombie has ended).
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t state = line.rfind(") ");
    return state != std::string::npos && line.compare(state + 2, 1, "Z") != 0;
}

// Process `pid` has ended, or does within a second.
::testing::AssertionResult ends(pid_t pid) {
    for (int i = 0; i < 100 && running(pid); ++i) usleep(10000);
    if (!running(pid)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "process " << pid << " runs on";
}

// The shell started from the menu is a script that notes the signal it gets
// and ends, or one that takes no notice of either: that one is ended, so
// that it does not run on without the program that started it.
TEST(GrabtuneEnding, TheShellGetsTheSignalAndOneThatIgnoresItDoesNotKeepTheProgram) {
    const std::string noting =
        "#!/bin/sh\n"
        "trap 'echo HUP > \"$0.got\"; exit 0' HUP\n"
        "trap 'echo TERM > \"$0.got\"; exit 0' TERM\n"
        "echo $$ > \"$0.pid\"\n"
        "echo child running\n"
        "while :; do sleep 0.05; done\n";
    const std::string ignoring =
        "#!/bin/sh\n"
        "trap '' HUP TERM\n"
        "echo $$ > \"$0.pid\"\n"
        "echo child running\n"
        "while :; do sleep 0.05; done\n";
    struct Case {
        int signal_number;
        const std::string& script;
        const char* noted;  // what the script wrote, or "" when it ignores the signal
    };
    const Case cases[] = {{SIGHUP, noting, "HUP\n"},
                          {SIGTERM, noting, "TERM\n"},
                          {SIGHUP, ignoring, ""},
                          {SIGTERM, ignoring, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal_number)) + (c.noted[0] ? ", noted" : ", ignored"));
        EndingDir d;
        ASSERT_TRUE(d.dir.write_file("child.sh", c.script));
        fs::permissions(d.dir.file("child.sh"), fs::perms::owner_all);
        SessionOptions options = d.options();
        options.env["SHELL"] = d.dir.file("child.sh");
        TerminalSession term(options);
        ASSERT_TRUE(open_from_menu(term, "s", "child running"));
        kill(term.pid(), c.signal_number);
        // An ignoring child has half a second to end before the program
        // goes on without it.
        EXPECT_EQ(term.wait_for_exit(ENDING_TIME_WITH_WORK), 128 + c.signal_number);
        EXPECT_EQ(d.dir.read_file("child.sh.got"), c.noted);
        const pid_t child = std::atoi(d.dir.read_file("child.sh.pid").c_str());
        ASSERT_GT(child, 0);
        EXPECT_TRUE(ends(child));
        if (running(child)) kill(child, SIGKILL);
    }
}

// An interactive shell (as $SHELL usually is) takes the terminal's
// foreground for its own process group and takes no notice of SIGTERM.
// Started from the user's interactive shell, as usual, the program still
// ends by the signal: not stopped in the background as it gives the
// terminal back, nor leaving the shell behind.
TEST(GrabtuneEnding, AnInteractiveShellThatTookTheTerminalDoesNotKeepTheProgram) {
    const char* bash = "/bin/bash";
    if (::access(bash, X_OK) != 0) GTEST_SKIP() << "no " << bash << " to act as an interactive shell";
    EndingDir d;
    ASSERT_TRUE(d.dir.write_file(".bashrc",
                                 "echo $$ > \"$HOME/shell.pid\"\necho $PPID > \"$HOME/grabtune.pid\"\n"
                                 "PS1='shell ready> '\n"));
    SessionOptions options = d.options();
    options.argv = {bash, "--norc", "-i", "-c", "\"$0\"; echo $? > ended", GRABTUNE_BUILD_DIR "/grabtune"};
    options.env["SHELL"] = bash;
    TerminalSession term(options);
    ASSERT_TRUE(open_from_menu(term, "s", "shell ready> "));
    const pid_t shell = std::atoi(d.dir.read_file("shell.pid").c_str());
    ASSERT_GT(shell, 0);
    kill(std::atoi(d.dir.read_file("grabtune.pid").c_str()), SIGTERM);
    EXPECT_EQ(term.wait_for_exit(ENDING_TIME_WITH_WORK), 0);
    EXPECT_EQ(d.dir.read_file("ended"), "143\n");
    EXPECT_TRUE(ends(shell));
    if (running(shell)) kill(shell, SIGKILL);
}

}  // namespace
}  // namespace grabtune::harness
