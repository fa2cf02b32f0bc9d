// The DCF load and save dialogs in the terminal program: the choice lists,
// loading with the file description and the validation report, saving with
// the overwrite question and the refusals.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dcf_dialogs_fixture.hpp"
#include "dcf_text.hpp"

namespace grabtune::harness {
namespace {

// Runs the terminal program in a pseudo-terminal and drives its load and save dialogs with keys
// and mouse, then checks screen cells, the written files and the configuration. The fixture's
// directory is ready before SetUp starts the session, and each test opens a dialog by its hot key
// and moves between fields with Tab and BackTab. Typed text lands in whichever field has the
// focus, so the count of Tabs before each type() is part of the test. Waits stand between the
// steps because the program draws on its own time; a plain read of the screen is used after a wait
// has shown that the dialog is up.
constexpr const char* RS170_COMMENT = "RS-170 monochrome camera";
constexpr const char* OVERWRITE_PROMPT = "The file already exists. overwrite it ? (y/n) ";
// Most checks of this cell compare 15 characters: up to 14 of the file name, then blanks.
// "kestrel_m_rs170.dcf" shows as "kestrel_m_rs17 ", and a shorter name is padded, so remnants of a
// longer earlier name would fail the check.
constexpr int STATUS_FILE_ROW = 18, STATUS_FILE_COL = 60;
constexpr int SAVE_NAME_ROW = 11, SAVE_NAME_COL = 29, SAVE_COMMENT_ROW = 13;

class DcfDialogs : public DialogsScreen {
protected:
    void SetUp() override {
        term = std::make_unique<TerminalSession>(d.options());
        ASSERT_TRUE(start_to_menu(*term));  // KESTREL-M
    }
    // The message line, whose trailing blanks the screen rows drop.
    ::testing::AssertionResult message(const std::string& text) {
        return term->wait_for_text_at(MESSAGE_ROW, text.substr(0, text.find_last_not_of(' ') + 1));
    }
    // The save dialog, a new name typed, "  Save  ": the dialog closes.
    ::testing::AssertionResult save_as(const std::string& name) {
        auto opened = open(SAVE_KEY, " Save Utility Box ");
        if (!opened) return opened;
        term->send_key(Key::Tab);
        type(name);
        term->send_key(Key::Tab, 2);
        term->send_key(Key::Enter);
        return term->wait_for_text_gone(" Save Utility Box ");
    }
    // The load dialog, dcf/name, its description confirmed: the dialog closes.
    ::testing::AssertionResult load_sample(const std::string& name) {
        auto opened = open(LOAD_KEY, " Load Utility Box ");
        if (!opened) return opened;
        load_from_dcf(name);
        auto described = term->wait_for_text(" File description ");
        if (!described) return described;
        term->send_key(Key::Enter);
        return term->wait_for_text_gone(" Load Utility Box ");
    }
    void quit() {
        term->send_text("q");
        ASSERT_TRUE(term->wait_for_text("Do you really want to quit ?"));
        term->send_text("y");
        term->send_key(Key::Enter);
        ASSERT_EQ(term->wait_for_exit(), 0);
    }
};

TEST_F(DcfDialogs, LoadsADcfChosenThroughBothChoiceLists) {
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    EXPECT_EQ(term->text_at(DCF_PATH_ROW, DCF_PATH_COL, 35).substr(0, d.root.size()), d.root);
    EXPECT_EQ(term->text_at(DCF_NAME_ROW, DCF_NAME_COL, 12), "*.dcf       ");
    term->send_key(Key::F2);  // the directories: ".", "..", "dcf"
    ASSERT_TRUE(term->wait_for_text("│dcf"));
    term->send_key(Key::Down, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│dcf"));
    EXPECT_TRUE(shows(DCF_PATH_ROW, DCF_PATH_COL, d.root + "dcf/ "));

    // The file list by a double click in the file name field: the names
    // shortened in their middle to the list's width, the whole name taken.
    ASSERT_TRUE(term->double_click(Button::Left, DCF_NAME_ROW, DCF_NAME_COL + 1));
    ASSERT_TRUE(term->wait_for_text("│kestrel~170.dcf"));
    EXPECT_TRUE(term->contains("│kestrel~pal.dcf"));
    EXPECT_TRUE(term->contains("│kestrel~cir.dcf"));
    std::optional<Position> row = term->find("kestrel~170.dcf");
    ASSERT_TRUE(term->double_click(Button::Left, row->row, row->col));
    ASSERT_TRUE(term->wait_for_text_gone("│kestrel~170.dcf"));
    EXPECT_TRUE(shows(DCF_NAME_ROW, DCF_NAME_COL, "kestrel_m_rs "));  // being edited: 12 of the name

    term->send_key(Key::Tab);  // to "  Load  "
    EXPECT_TRUE(shows(DCF_NAME_ROW, DCF_NAME_COL, "kestr~70.dcf "));  // left: its start and end
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(" File description "));
    EXPECT_TRUE(term->contains(RS170_COMMENT));
    EXPECT_TRUE(term->contains("Press any key to continue"));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "kestre~170.dcf "));  // shortened to 14
    quit();
    EXPECT_EQ(d.configuration(), d.root + "dcf/\r\n" + d.root + "\r\n");
}

// The file list's first row lies over the "  Load  " button: a double click
// that picks the file there leaves the button alone.
TEST_F(DcfDialogs, ADoubleClickOnAListRowOverTheLoadButtonOnlyPicksTheFile) {
    constexpr int FIRST_LIST_ROW = 14, LOAD_BUTTON_COL = 28;  // "  Load  " on columns 28 to 35
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    type(d.root + "dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│kestrel~pal.dcf"));
    ASSERT_EQ(term->text_at(FIRST_LIST_ROW, LOAD_BUTTON_COL + 4, 4), "│kes");  // over the button's end
    ASSERT_TRUE(term->double_click(Button::Left, FIRST_LIST_ROW, LOAD_BUTTON_COL + 6));
    ASSERT_TRUE(term->wait_for_text_gone("│kestrel~pal.dcf"));
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_FALSE(term->contains(" File description "));
    EXPECT_TRUE(term->contains(" Load Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "no file used   "));
}

TEST_F(DcfDialogs, LoadingADcfWithErrorsShowsTheValidationReport) {
    // The changed value can still be read, so the load goes through and the report comes before
    // the description. A value that cannot be read ends the load instead, as the next test shows
    // with "zz".
    ASSERT_TRUE(d.dir.write_file("dcf/two types.dcf",
                                 with_parameter(d.dir.read_file("dcf/kestrel_m_rs170.dcf"), "CT_LS", "0x1")));
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    type(d.root + "dcf");  // normalised when loading
    term->send_key(Key::Tab);
    type("two types.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(" DCF validation error report "));
    EXPECT_TRUE(term->contains(" The following errors/warnings occurred in the DCF."));
    EXPECT_TRUE(term->contains(" - "));
    // This key leaves the report for the description; the one after it ends the dialog.
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(" File description "));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "two types.dcf  "));
}

// A message longer than the report window goes on over the next row,
// indented, so that the menu it names is read.
TEST_F(DcfDialogs, ALongReportLineWrapsInsideTheReportWindow) {
    ASSERT_TRUE(d.dir.write_file("dcf/odd gain.dcf",
                                 with_parameter(d.dir.read_file("dcf/kestrel_m_rs170.dcf"), "VDL_GAIN", "0x7")));
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    load_from_dcf("odd gain.dcf");
    ASSERT_TRUE(term->wait_for_text(" DCF validation error report "));
    // The window where it always was: its interior from screen row 6, column
    // 8, 63 columns wide; the report from its row 4, the prompt on its row 14.
    auto interior_row = [&](int row) { return term->text_at(6 + row, 8, 63); };
    auto padded = [](std::string text) { return text + std::string(63 - text.size(), ' '); };
    EXPECT_EQ(term->find(" DCF validation error report ")->row, 5);
    EXPECT_EQ(interior_row(4), padded(" - The analog video gain, not supp. by digit.(ref Video sign."));
    EXPECT_EQ(interior_row(5), padded("   menu)"));
    EXPECT_EQ(interior_row(6), padded(""));
    EXPECT_EQ(interior_row(14), padded("                   Press any key to continue"));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(" File description "));
}

TEST_F(DcfDialogs, AFailedLoadKeepsTheDialogWithTheReason) {
    ASSERT_TRUE(d.dir.write_file("dcf/broken.dcf",
                                 with_parameter(d.dir.read_file("dcf/kestrel_m_rs170.dcf"), "VDT_HTOTAL", "zz")));
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    // The focus order is path, file name, "  Load  ", so two Tabs pass both fields without
    // changing them.
    term->send_key(Key::Tab, 2);
    term->send_key(Key::Enter);  // the name is still "*.dcf"
    ASSERT_TRUE(message(" Error access file: File not found.  "));
    // After a failed load the focus is still on "  Load  ", and two steps back reach the path. The
    // first key typed there replaces the old path, so nothing has to be erased.
    term->send_key(Key::BackTab, 2);
    type(d.root + "nowhere/");
    term->send_key(Key::Tab);
    type("kestrel_m_rs170.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(message(" Error access file: Path not found.  "));
    term->send_key(Key::BackTab, 2);
    type(d.root + "dcf/");
    term->send_key(Key::Tab);
    type("broken.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    // The line of VDT_HTOTAL: five header lines, three of the product, the section's.
    ASSERT_TRUE(message("Error occurred in loading configuration file. (line 62, status = 0x111)"));
    // message() leaves out where the text starts; this compares the cells from column 0 and also
    // wants two blanks after the closing bracket, so no rest of an earlier message may follow.
    EXPECT_TRUE(shows(MESSAGE_ROW, 0, "Error occurred in loading configuration file. (line 62, status = 0x111)  "));
    EXPECT_TRUE(term->contains(" Load Utility Box "));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));
    // None of the three failed loads may have changed the current file.
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "no file used   "));
}

TEST_F(DcfDialogs, ALoadOfAFileThatFailsToReadShowsTheErrorAndTheSessionGoesOn) {
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    type("/proc/self/");  // the program's own memory, which fails to read at its start
    term->send_key(Key::Tab);
    type("mem");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(message("Error occurred in loading configuration file. (line 1, status = 0x41) "));
    EXPECT_TRUE(term->contains(" Load Utility Box "));

    term->send_key(Key::BackTab, 2);
    type(d.root + "dcf/");
    term->send_key(Key::Tab);
    type("kestrel_m_rs170.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(" File description "));
    EXPECT_TRUE(term->contains(RS170_COMMENT));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "kestre~170.dcf "));
    quit();
}

// A folder (the sample DCFs') and a DCF of mode 0444 are not replaced.
TEST_F(DcfDialogs, SavingOntoAFoldersNameOrAReadOnlyDcfShowsTheErrorAndTheSessionGoesOn) {
    namespace fs = std::filesystem;
    constexpr fs::perms mode_0444 = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::copy_file(d.dir.file("dcf/kestrel_m_ccir.dcf"), d.dir.file("read-only.dcf"));
    fs::permissions(d.dir.file("read-only.dcf"), mode_0444);
    // Kept from before the attempts, to prove afterwards that the refused save did not touch a
    // single byte.
    const std::string read_only = d.dir.read_file("read-only.dcf");
    ASSERT_TRUE(open(SAVE_KEY, " Save Utility Box "));
    // The path field already holds the directory from the configuration, so one Tab goes to the
    // file name. Each round of the loop expects the focus there at its start.
    term->send_key(Key::Tab);
    for (const char* name : {"dcf", "read-only.dcf"}) {
        SCOPED_TRACE(name);
        type(name);
        // Passes over the comment field to the save button.
        term->send_key(Key::Tab, 2);
        term->send_key(Key::Enter);
        ASSERT_TRUE(term->wait_for_text(OVERWRITE_PROMPT));
        type("y");
        term->send_key(Key::Enter);
        ASSERT_TRUE(message("Error occurred while saving configuration. (line 0, status = 0x21) "));
        EXPECT_TRUE(term->contains(" Save Utility Box "));
        // Back from the button over the comment to the file name, ready for the next round or for
        // "saved.dcf" after the loop.
        term->send_key(Key::BackTab, 2);
        // Both rounds end in the same error text. Waiting until the usual hint has replaced it
        // keeps the second round from taking the first round's message for its own.
        ASSERT_TRUE(message("<F1> - Help   <F2> - Choice list"));
    }
    EXPECT_TRUE(fs::is_directory(d.dir.file("dcf")));
    EXPECT_EQ(d.dir.read_file("read-only.dcf"), read_only);
    // The mask keeps the nine permission bits and drops the special ones, so the comparison is
    // with 0444 exactly.
    EXPECT_EQ(fs::status(d.dir.file("read-only.dcf")).permissions() & fs::perms::all, mode_0444);

    // The same dialog must still save under a free name, here without the overwrite question
    // because no such file exists.
    type("saved.dcf");
    term->send_key(Key::Tab, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "saved.dcf      "));
    // The section name in its brackets has 13 characters and the line end 2, which gives the 15
    // compared.
    EXPECT_EQ(d.dir.read_file("saved.dcf").substr(0, 15), "[CONFIG_FILE]\r\n");
    quit();
}

// The default description has no registers computed for it (GEN_MATCH_HW
// 0): its save says so, and the status window marks the file on its lower
// border, its four rows where they were. A DCF whose registers were
// computed, loaded, takes the mark away. The 15 characters of the name show
// with their end.
TEST_F(DcfDialogs, ASaveWithoutComputedRegistersSaysSoAndTheStatusWindowMarksIt) {
    constexpr int STATUS_TOP = 14, STATUS_LEFT = 54;
    ASSERT_TRUE(save_as("rs170a_mono.dcf"));
    EXPECT_TRUE(term->wait_for_text_at(
        MESSAGE_ROW, "Configuration file saved (registers not computed: Compute, then save again)."));
    EXPECT_TRUE(term->region_matches(STATUS_TOP, STATUS_LEFT, {"┌────────────────────┐",
                                                               "│ Product name:      │",
                                                               "│     KESTREL-M      │",
                                                               "│ Current file:      │",
                                                               "│     rs170a~ono.dcf │",
                                                               "└ regs not computed ─┘"}));

    ASSERT_TRUE(open(SAVE_KEY, " Save Utility Box "));  // the name offered, not being edited
    EXPECT_TRUE(shows(SAVE_NAME_ROW, SAVE_NAME_COL, "rs170~no.dcf "));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));

    ASSERT_TRUE(load_sample("kestrel_m_rs170.dcf"));
    EXPECT_TRUE(term->region_matches(STATUS_TOP + 4, STATUS_LEFT, {"│     kestre~170.dcf │",
                                                                   "└────────────────────┘"}));
}

TEST_F(DcfDialogs, SavesToANewNameThenOverwritesOnlyAfterYes) {
    ASSERT_TRUE(open(SAVE_KEY, " Save Utility Box "));
    // The path is two rows above the name, row 9 as in the load dialog, but starts one column
    // further left.
    EXPECT_EQ(term->text_at(SAVE_NAME_ROW - 2, SAVE_PATH_COL, d.root.size()), d.root);
    EXPECT_EQ(term->text_at(SAVE_NAME_ROW, SAVE_NAME_COL, 12), "noname.dcf  ");
    EXPECT_EQ(term->text_at(SAVE_COMMENT_ROW, SAVE_NAME_COL, 11), "no_comments");
    term->send_key(Key::Tab);
    type("first.dcf");
    term->send_key(Key::Tab);
    type("first comment");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "first.dcf      "));
    std::string first = d.dir.read_file("first.dcf");
    ASSERT_EQ(first.substr(0, 15), "[CONFIG_FILE]\r\n");
    // With a line end on both sides the comment has to fill a line of its own.
    EXPECT_NE(first.find("\r\nfirst comment\r\n"), std::string::npos);

    // Again: the dialog offers the current file and its comment.
    ASSERT_TRUE(open(SAVE_KEY, " Save Utility Box "));
    EXPECT_EQ(term->text_at(SAVE_NAME_ROW, SAVE_NAME_COL, 12), "first.dcf   ");
    EXPECT_EQ(term->text_at(SAVE_COMMENT_ROW, SAVE_NAME_COL, 13), "first comment");
    // Skips path and name, leaving the offered "first.dcf" in place, so that the save meets the
    // existing file.
    term->send_key(Key::Tab, 2);
    type("second comment");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(OVERWRITE_PROMPT));
    // The prompt ends in a blank and the answer field follows at once, so the appended "n" is the
    // answer offered in advance.
    EXPECT_TRUE(term->contains(std::string(OVERWRITE_PROMPT) + "n"));
    term->send_key(Key::Enter);  // "n" as offered
    ASSERT_TRUE(term->wait_for_text_gone(OVERWRITE_PROMPT));
    EXPECT_TRUE(term->contains(" Save Utility Box "));
    EXPECT_EQ(d.dir.read_file("first.dcf"), first);

    // After the "no" the focus is still on the save button, so Enter alone repeats the save.
    // "second comment" is not typed again either: the dialog has kept it, and the file must
    // contain it at the end.
    term->send_key(Key::Enter);  // Save again, and yes
    ASSERT_TRUE(term->wait_for_text(OVERWRITE_PROMPT));
    // The capital letter is accepted as well as the small one used in the other tests.
    type("Y");
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));
    EXPECT_NE(d.dir.read_file("first.dcf").find("\r\nsecond comment\r\n"), std::string::npos);
}

TEST_F(DcfDialogs, SaveRefusesADcfOfAnotherProductAndAPatternName) {
    // The session runs with KESTREL-M, while this DCF belongs to the colour product.
    const std::string foreign = d.dir.read_file("dcf/kestrel_cx_pal.dcf");
    ASSERT_TRUE(open(SAVE_KEY, " Save Utility Box "));
    type(d.root + "dcf");
    term->send_key(Key::Tab);
    type("kestrel_cx_pal.dcf");
    term->send_key(Key::Tab, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(OVERWRITE_PROMPT));
    type("y");
    term->send_key(Key::Enter);
    // The product is compared after the user has said yes, so the answer does not override the
    // refusal.
    ASSERT_TRUE(message("Error: unable to overwrite DCF created for another product then current one"));
    EXPECT_EQ(d.dir.read_file("dcf/kestrel_cx_pal.dcf"), foreign);
    EXPECT_TRUE(term->contains(" Save Utility Box "));

    term->send_key(Key::BackTab, 2);
    // The path field is left alone, so the pattern is tried in the dcf directory, and no overwrite
    // question is expected for it.
    type("*.dcf");
    term->send_key(Key::Tab, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(message(" Error occurred. Saving operation aborted."));
    EXPECT_TRUE(shows(DCF_PATH_ROW, SAVE_PATH_COL, d.root + "dcf/ "));  // normalised
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));
    EXPECT_TRUE(shows(STATUS_FILE_ROW, STATUS_FILE_COL, "no file used   "));
}

TEST_F(DcfDialogs, FiftyOneFilesAreTooManyChoices) {
    // The names end in ".DCF" while the name field offers "*.dcf": capital letters must count as
    // matches for the limit to be reached.
    for (int i = 0; i < 51; ++i) ASSERT_TRUE(d.dir.write_file("many/c" + std::to_string(i) + ".DCF", "x"));
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    type(d.root + "many");
    term->send_key(Key::Tab);
    term->send_key(Key::F2);
    ASSERT_TRUE(message(" Too many choices available !  "));
    EXPECT_TRUE(shows(DCF_PATH_ROW, DCF_PATH_COL, d.root + "many/ "));
    // This would match the entries c1.DCF and c10.DCF to c19.DCF, so its absence shows that no
    // partial list was opened.
    EXPECT_FALSE(term->contains("│c1"));
}

TEST_F(DcfDialogs, DotDotInTheDirectoryListGoesUpAndStopsAtTheRoot) {
    ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
    type(d.root + "dcf/");
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│.."));
    // One step from "." to "..".
    term->send_key(Key::Down);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│.."));
    // Compares the whole field of 35 cells: a root of 20 characters is followed by 15 blanks, so a
    // remaining "dcf/" would be seen. The root has to fit in the field for this count to work.
    EXPECT_TRUE(shows(DCF_PATH_ROW, DCF_PATH_COL, d.root + std::string(35 - d.root.size(), ' ')));

    // Leaving the field and coming back makes the next key replace its text instead of adding to
    // it.
    term->send_key(Key::Tab);
    term->send_key(Key::BackTab);
    type("/");
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│.."));
    term->send_key(Key::Down);
    term->send_key(Key::Enter);
    ASSERT_TRUE(message("Error occurred in changing of directory !!"));
    // The failed step up leaves the path as it was typed.
    EXPECT_TRUE(shows(DCF_PATH_ROW, DCF_PATH_COL, "/ "));
}

// Each comment on the rows of the " File description " window (row 5,
// column 13): from its interior's row 1, column 5 (screen row 7, column 19)
// when longer than 40 characters, broken at a blank where there is one;
// centred when shorter.
TEST_F(DcfDialogs, TheFileDescriptionShowsACommentOf79CharactersWhole) {
    const std::string rs170 = d.dir.read_file("dcf/kestrel_m_rs170.dcf");
    const std::string forty(40, 'c');
    const std::string longest = "Inspection camera CX-7, progressive_scan_1024x768_at_40MHz_external_trigger_A/B";
    // The expected rows below depend on this length: 23 characters, the blank at the break, 43 and
    // 12 make 79.
    ASSERT_EQ(longest.size(), 79u);
    const struct {
        std::string comment;
        int col;
        std::vector<std::string> rows;  // from screen row 7, column `col`
    } cases[] = {
        {forty, 18, {forty, "", ""}},
        {forty + "d", 19, {forty + "d", "", ""}},
        {longest, 19, {"Inspection camera CX-7,", "progressive_scan_1024x768_at_40MHz_external", "_trigger_A/B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        std::string dcf = rs170;
        const auto line_at = dcf.find(RS170_COMMENT);
        // Replaces the comment up to its line end, which stays. Each case starts from the
        // unchanged sample, so an earlier comment cannot remain.
        dcf.replace(line_at, dcf.find("\r\n", line_at) - line_at, c.comment);
        ASSERT_TRUE(d.dir.write_file("dcf/comment.dcf", dcf));
        ASSERT_TRUE(open(LOAD_KEY, " Load Utility Box "));
        load_from_dcf("comment.dcf");
        ASSERT_TRUE(term->wait_for_text("Press any key to continue"));
        std::vector<std::string> cells;
        // Pads each row up to the window's right border in column 62. The 40 characters from
        // column 18 need 4 blanks, the 41 from column 19 need 2, and the middle row of the longest
        // comment, 43 from column 19, touches the border with none.
        for (const std::string& row : c.rows) cells.push_back(row + std::string(62 - c.col - row.size(), ' ') + "║");
        EXPECT_TRUE(term->region_matches(7, c.col, cells));
        // The interior is 48 cells wide from column 14; the 25 characters of the text leave 23
        // blanks, 11 before and 12 after.
        EXPECT_EQ(term->text_at(10, 14, 48), "           Press any key to continue            ");
        term->send_key(Key::Enter);
        ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));
        // Past the success on the status line; Esc and the next key ("l")
        // arrive together and reach the menu in their order.
        term->send_key(Key::Esc);
    }
}

// The success of a load or a save stays on the status line after its dialog
// closed, until a key or a button is pressed; that press still reaches the
// menu.
TEST_F(DcfDialogs, ASuccessStaysOnTheStatusLineUntilTheNextPress) {
    ASSERT_TRUE(load_sample("kestrel_m_rs170.dcf"));
    ASSERT_TRUE(term->wait_until_stable(milliseconds(300)));
    EXPECT_EQ(term->row(MESSAGE_ROW), "Configuration file loaded.");
    term->send_key(Key::F1);  // the help of the menu's current entry
    ASSERT_TRUE(term->wait_for_text("Loads a DCF."));
    EXPECT_EQ(term->row(MESSAGE_ROW), "<F1> - Help");
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone("Loads a DCF."));

    ASSERT_TRUE(save_as("saved.dcf"));
    ASSERT_TRUE(term->wait_until_stable(milliseconds(300)));
    EXPECT_EQ(term->row(MESSAGE_ROW), "Configuration file saved.");
    ASSERT_TRUE(term->click(Button::Left, 12, 5));  // on the desktop
    ASSERT_TRUE(term->wait_for_text_at(MESSAGE_ROW, "<F1> - Help"));
    EXPECT_EQ(term->row(MESSAGE_ROW), "<F1> - Help");
    quit();
}

// A dialog left with ESC says so on the status line until the next key or
// button press, as a success does.
TEST_F(DcfDialogs, AnAbortedDialogsMessageStaysUntilTheNextPress) {
    struct Dialog {
        const char* key;
        const char* title;
        const char* message;
    };
    const Dialog dialogs[] = {{LOAD_KEY, " Load Utility Box ", "Loading configuration file aborted."},
                              {SAVE_KEY, " Save Utility Box ", "Saving configuration file aborted."},
                              {GRAB_KEY, " Grab Test Utility Box ", "Test of grab aborted."}};
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.title);
        ASSERT_TRUE(open(dialog.key, dialog.title));
        term->send_key(Key::Esc);
        ASSERT_TRUE(term->wait_for_text_gone(dialog.title));
        ASSERT_TRUE(term->wait_until_stable(milliseconds(300)));
        EXPECT_EQ(term->row(MESSAGE_ROW), dialog.message);
        ASSERT_TRUE(term->click(Button::Left, 12, 5));  // on the desktop
        EXPECT_TRUE(term->wait_for_text_at(MESSAGE_ROW, "<F1> - Help"));
    }
}

}  // namespace
}  // namespace grabtune::harness
