// The grab test in the terminal program: the missing program, and a run of
// the stand-in example program with a DCF path holding a blank and shell
// characters, the command processor after it and the way back to the menu;
// a DCF path beginning with "-".
#include <string>

#include <gtest/gtest.h>

#include "dcf_dialogs_fixture.hpp"

namespace grabtune::harness {
namespace {

constexpr int PROGRAM_PATH_ROW = 8, DCF_PATH_ROW_GRAB = 12, GRAB_NAME_ROW = 13, GRAB_FIELD_COL = 17;
constexpr int GRAB_NAME_COL = 21;

class GrabTest : public DialogsScreen {
protected:
    void start() {
        term = std::make_unique<TerminalSession>(d.options());
        ASSERT_TRUE(start_to_menu(*term));
        ASSERT_TRUE(open(GRAB_KEY, " Grab Test Utility Box "));
    }
};

TEST_F(GrabTest, WithoutTheProgramNothingRuns) {
    start();
    EXPECT_TRUE(term->contains("Digitizer example program to grab (snapimg.exe)"));
    EXPECT_TRUE(shows(PROGRAM_PATH_ROW, GRAB_FIELD_COL, d.root));
    EXPECT_TRUE(shows(DCF_PATH_ROW_GRAB, GRAB_FIELD_COL, d.root));
    EXPECT_TRUE(shows(GRAB_NAME_ROW, GRAB_NAME_COL, "noname.dcf  "));
    term->send_key(Key::Tab, 3);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_at(24, "Digitizer example program to grab is not found. (snapimg.exe)"));
    EXPECT_TRUE(term->contains(" Grab Test Utility Box "));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone(" Grab Test Utility Box "));
}

TEST_F(GrabTest, RunsTheProgramWithTheDcfPathAsOneArgumentThenTheShell) {
    const std::string folder = "my dcf;touch hacked";
    ASSERT_TRUE(d.dir.write_file(folder + "/cam 1.dcf", d.dir.read_file("dcf/kestrel_m_rs170.dcf")));
    start();
    term->send_text(GRABTUNE_BUILD_DIR);  // without the final "/"
    term->send_key(Key::Tab);
    term->send_text(d.root + folder);
    term->send_key(Key::Tab);
    term->send_text("cam 1.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text("Type exit to return to Grabtune ..."));
    EXPECT_EQ(term->row(0), "snapimg: grab test with " + d.root + folder + "/cam 1.dcf");
    EXPECT_TRUE(term->contains("  Active window   : 640 x 480 pixels"));
    EXPECT_TRUE(term->contains("  Test frame      : " + d.root + folder + "/cam 1.pgm"));
    EXPECT_FALSE(term->contains("Product name:"));
    term->send_text("echo in-the-shell\r");
    ASSERT_TRUE(term->wait_for_text("in-the-shell"));
    term->send_text("exit\r");
    ASSERT_TRUE(term->wait_for_text("Product name:"));
    ASSERT_TRUE(term->wait_for_text_gone(" Grab Test Utility Box "));
    EXPECT_TRUE(d.dir.exists(folder + "/cam 1.pgm"));
    EXPECT_FALSE(d.dir.exists("hacked"));

    // The program's directory is kept, normalised, for the next time.
    term->send_text(GRAB_KEY);
    ASSERT_TRUE(term->wait_for_text(" Grab Test Utility Box "));
    std::string build = std::string(GRABTUNE_BUILD_DIR) + "/";
    EXPECT_TRUE(shows(PROGRAM_PATH_ROW, GRAB_FIELD_COL, build.substr(0, 35)));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone(" Grab Test Utility Box "));
    term->send_text("q");
    ASSERT_TRUE(term->wait_for_text("Do you really want to quit ?"));
    term->send_text("y");
    term->send_key(Key::Enter);
    ASSERT_EQ(term->wait_for_exit(), 0);
    EXPECT_EQ(d.configuration(), d.root + "\r\n" + build + "\r\n");
}

// A DCF folder typed relative to the working directory and beginning with
// "-": the program gets the same file, not an option.
TEST_F(GrabTest, ADcfPathBeginningWithADashReachesTheProgramAsAFile) {
    ASSERT_TRUE(d.dir.write_file("-odd/cam.dcf", d.dir.read_file("dcf/kestrel_m_rs170.dcf")));
    start();
    term->send_text(GRABTUNE_BUILD_DIR);
    term->send_key(Key::Tab);
    term->send_text("-odd");
    term->send_key(Key::Tab);
    term->send_text("cam.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text("Type exit to return to Grabtune ..."));
    EXPECT_EQ(term->row(0), "snapimg: grab test with ./-odd/cam.dcf");
    EXPECT_TRUE(term->contains("  Test frame      : ./-odd/cam.pgm"));
    term->send_text("exit\r");
    ASSERT_TRUE(term->wait_for_text_gone(" Grab Test Utility Box "));
    EXPECT_TRUE(d.dir.exists("-odd/cam.pgm"));
}

}  // namespace
}  // namespace grabtune::harness
