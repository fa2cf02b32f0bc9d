// The terminal program's start-up in a pseudo-terminal: every failure of the
// main sequence with its console messages, line and status, the product
// choice and a terminal that is too small.
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/product_info.hpp"
#include "grabtune_fixture.hpp"
#include "model/product_model.hpp"

namespace grabtune::harness {
namespace {

// One way for a start to fail. A row changes a fresh GrabtuneDir, may type something at the
// product list, and gives the text the console must then hold.
struct StartFailure {
    const char* what;
    // Runs before the session exists, so it may change both the files and dir.program, which
    // options() copies into the command line.
    std::function<void(GrabtuneDir&)> prepare;
    std::vector<std::string> keys;  // typed once the product list shows; none: the list never shows
    // Only the rows after the banner and its empty line, which banner_and puts in front. The
    // comparison is exact, apart from empty rows at the bottom of the screen.
    std::vector<std::string> console;
};

std::string fifty_products() {
    std::vector<std::pair<std::string, std::string>> products;
    for (int i = 0; i < 50; ++i) products.emplace_back("P" + std::to_string(i), "one.inf");
    return product_list(products);
}

const StartFailure FAILURES[] = {
    {"no desktop.vvd",
     [](GrabtuneDir& d) {
         // Removing the folder's menu is not enough: the build's program would fall back on the
         // shipped one beside it and start normally.
         d.without_shared_files();
         std::remove(d.dir.file("desktop.vvd").c_str());
     },
     {},
     {" User interface description file not found (desktop.vvd)", "", " Execution aborted."}},
    {"no inf_list.doc",
     [](GrabtuneDir& d) {
         d.without_shared_files();
         std::remove(d.dir.file("inf_list.doc").c_str());
     },
     {},
     {" Document including the info file list not found (inf_list.doc)", "", " Execution aborted."}},
    {"inf_list.doc a folder",
     [](GrabtuneDir& d) {
         std::remove(d.dir.file("inf_list.doc").c_str());
         // The file has to go first, because a folder cannot take its name while it exists. The
         // program remains the build's own here, so the expected message also shows that a folder
         // of this name is not passed over for the shipped list.
         std::filesystem::create_directory(d.dir.file("inf_list.doc"));
     },
     {},
     {" Document including the info file list not found (inf_list.doc)", "", " Execution aborted."}},
    {"a document without a list", [](GrabtuneDir& d) { d.dir.write_file("inf_list.doc", "[EOF]\r\n"); }, {},
     {" Error occurred while loading the inf_list.doc file", " Execution aborted.  (line 1, status = 0x211)"}},
    {"a label of 23 characters",
     [](GrabtuneDir& d) { d.dir.write_file("inf_list.doc", product_list({{std::string(23, 'L'), "one.inf"}})); }, {},
     {" Error occurred while loading the inf_list.doc file", " Execution aborted.  (line 3, status = 0x111)"}},
    {"fifty products", [](GrabtuneDir& d) { d.dir.write_file("inf_list.doc", fifty_products()); }, {},
     {" Too many info filename choice available!!", "", " Error occurred while loading the inf_list.doc file",
      " Execution aborted.  (line 52, status = 0x1)"}},
    {"the list left with Esc", [](GrabtuneDir&) {}, {"\x1b"}, {" Execution aborted."}},
    {"a chosen file that does not exist",
     [](GrabtuneDir& d) { d.dir.write_file("inf_list.doc", product_list({{"GONE", "gone/missing.inf"}})); }, {"\r"},
     {" Path or filename of the information file not found.", " (gone/missing.inf)", "", " Execution aborted."}},
    // Escape sequences that would retitle the window and clear the screen.
    {"a chosen file name with control characters",
     [](GrabtuneDir& d) { d.dir.write_file("inf_list.doc", product_list({{"ODD", "\x1b]2;retitled\x07\x1b[2J.inf"}})); },
     {"\r"},
     {" Path or filename of the information file not found.", " (^[]2;retitled^G^[[2J.inf)", "", " Execution aborted."}},
};

// Runs each row in its own folder and session, so nothing one failure leaves behind reaches the
// next.
TEST(GrabtuneStartup, EveryFailureEndsWithItsMessagesAndStatusOne) {
    for (const StartFailure& failure : FAILURES) {
        SCOPED_TRACE(failure.what);
        GrabtuneDir dir;
        failure.prepare(dir);
        TerminalSession term(dir.options());
        // Rows without keys end before the list is drawn, so waiting for its title would fail
        // there. The others wait, so that the keys are typed at the list.
        if (!failure.keys.empty()) {
            ASSERT_TRUE(term.wait_for_text("Identify your Nordane digitizer"));
            for (const std::string& keys : failure.keys) term.send_raw(keys);
        }
        EXPECT_EQ(term.wait_for_exit(), 1);
        EXPECT_EQ(console_rows(term), banner_and(failure.console));
        // HOME is the test folder, so a configuration written by the failed start would appear
        // here.
        EXPECT_FALSE(dir.dir.exists(".config/grabtune.cfg"));
    }
}

// The expected line and status are not written out: the test loads the same truncated file with
// load_product_info in its own process and requires the program to report the same two values.
TEST(GrabtuneStartup, AFaultyProductFileIsReportedWithItsLineAndStatus) {
    GrabtuneDir dir;
    dir.dir.write_file("one.inf", crlf({"[INFO_FILE]", "60BF 1.02"}));
    ProductModel model;
    create(model);
    Status status = load_product_info(model, dir.dir.file("one.inf"));
    ASSERT_TRUE(is_error(status));
    // Built after the load, because line_number is not a local of this test and is read as the
    // load leaves it.
    const std::string expected = " Execution aborted.  (line " + std::to_string(line_number) +
                                 ", status = " + format_status(status) + ")";
    TerminalSession term(dir.options());
    ASSERT_TRUE(term.wait_for_text("Identify your Nordane digitizer"));
    // Enter without an arrow key takes the first product, CARD-ONE, whose file is the truncated
    // one.inf.
    term.send_key(Key::Enter);
    EXPECT_EQ(term.wait_for_exit(), 1);
    EXPECT_EQ(console_rows(term),
              banner_and({" Loading the product information file ...", "",
                          " An error occurred while loading the product information file.", "", expected}));
}

TEST(GrabtuneStartup, TheMenuFileIsFoundInUtilBesideTheWorkingDirectory) {
    GrabtuneDir dir;
    // The fixture's constructor has already put a menu in the folder; it is removed so that util
    // holds the only one there.
    std::remove(dir.dir.file("desktop.vvd").c_str());
    // The program's directory is a subdirectory, the menu in ../util.
    dir.dir.write_file("run/inf_list.doc", product_list({{"CARD-ONE", "../one.inf"}}));
    dir.dir.write_file("util/desktop.vvd", test_desktop());
    SessionOptions options = dir.options();
    // Relative names now start from run: the menu is ../util/desktop.vvd and the list's ../one.inf
    // is the fixture's file, which gives ONECARD below.
    options.cwd = dir.dir.file("run");
    TerminalSession term(options);
    ASSERT_TRUE(start_to_menu(term));
    EXPECT_TRUE(term.contains("Quit"));
    EXPECT_TRUE(term.contains("ONECARD"));
}

TEST(GrabtuneStartup, TheProductChosenShowsInTheStatusWindow) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(term.wait_for_text("Identify your Nordane digitizer"));
    // The title can arrive before the rest of the box, so the screen must settle before its rows
    // are compared.
    ASSERT_TRUE(term.wait_until_stable(milliseconds(100)));
    // The box is 40 columns wide from column 20, so its right border is column 59, where a scroll
    // bar would show.
    EXPECT_TRUE(term.region_matches(8, 20, {"┌── Identify your Nordane digitizer ───┐",
                                            "│     CARD-ONE                         │",
                                            "│     CARD-TWO                         │"}));
    EXPECT_EQ(term.text_at(9, 59, 1), "│");  // two labels: no scroll bar
    // The list is still open, so the helper finds its title at once; one Down moves from CARD-ONE
    // to CARD-TWO.
    ASSERT_TRUE(start_to_menu(term, 1));
    EXPECT_TRUE(term.region_matches(14, 54, {"┌────────────────────┐",
                                             "│ Product name:      │",
                                             "│      TWOCARD       │",
                                             "│ Current file:      │",
                                             "│     no file used   │",
                                             "└────────────────────┘"}));
    EXPECT_EQ(term.row(24), "<F1> - Help");
}

TEST(GrabtuneStartup, SevenProductsGetAScrollBarSixDoNot) {
    for (int count : {6, 7}) {
        GrabtuneDir dir;
        std::vector<std::pair<std::string, std::string>> products;
        for (int i = 0; i < count; ++i) products.emplace_back("LABEL" + std::to_string(i), "one.inf");
        dir.dir.write_file("inf_list.doc", product_list(products));
        TerminalSession term(dir.options());
        // LABEL5 is the sixth label, the last one visible in both runs.
        ASSERT_TRUE(term.wait_for_text("LABEL5"));
        ASSERT_TRUE(term.wait_until_stable(milliseconds(100)));
        EXPECT_EQ(term.text_at(9, 59, 1), count > 6 ? "▲" : "│") << count;
        // Holds for both counts: with six products the label does not exist, with seven it lies
        // below the visible rows.
        EXPECT_EQ(term.contains("LABEL6"), false);
        if (count == 7) {
            term.send_key(Key::End);
            ASSERT_TRUE(term.wait_for_text("LABEL6"));
            // Six labels fit, so showing LABEL6 at the end pushes LABEL0 out at the top.
            EXPECT_FALSE(term.contains("LABEL0"));
        }
    }
}

// Each size misses just one limit by one, so the two limits are tested separately.
TEST(GrabtuneStartup, ATerminalSmallerThan80x25IsRefusedBeforeAnythingIsDrawn) {
    for (auto [rows, cols] : {std::pair{24, 80}, std::pair{25, 79}}) {
        GrabtuneDir dir;
        TerminalSession term(dir.options({}, rows, cols));
        EXPECT_EQ(term.wait_for_exit(), 1);
        EXPECT_EQ(console_rows(term),
                  banner_and({" Grabtune needs a terminal of at least 80 columns and 25 lines;",
                              " this one has " + std::to_string(cols) + " columns and " + std::to_string(rows) +
                                  " lines."}));
        // This sequence switches to the alternate screen. The raw output is searched because a
        // switch made and undone would not show in the final rows.
        EXPECT_EQ(term.raw_output().find("\x1b[?1049h"), std::string::npos);  // never took the screen
    }
}

TEST(GrabtuneStartup, ASignalStillRestoresTheTerminal) {
    GrabtuneDir dir;
    TerminalSession term(dir.options());
    ASSERT_TRUE(start_to_menu(term));
    kill(term.pid(), SIGTERM);
    // The shell's convention for an end by signal: SIGTERM is 15, so the status is 143.
    EXPECT_EQ(term.wait_for_exit(), 128 + SIGTERM);
    const std::string& output = term.raw_output();
    // Needed before the comparison below: npos is the largest value, so a missing sequence would
    // count as coming last.
    EXPECT_NE(output.rfind("\x1b[?1049l"), std::string::npos);
    EXPECT_GT(output.rfind("\x1b[?1049l"), output.rfind("\x1b[?1049h"));
    EXPECT_EQ(console_rows(term), BANNER);
}

TEST(GrabtuneStartup, AMalformedMenuFileIsReportedWithItsLine) {
    // The second key holds an escape sequence that would clear the screen:
    // it is shown, not obeyed.
    const std::pair<const char*, const char*> cases[] = {
        {"lable", " desktop.vvd, line 4: unknown entry key \"lable\""},
        {"la\x1b[2Jbel", " desktop.vvd, line 4: unknown entry key \"la^[[2Jbel\""},
    };
    for (const auto& [key, error] : cases) {
        GrabtuneDir dir;
        dir.dir.write_file("desktop.vvd", "[menu desktop]\r\nlayout = bar\r\n[entry]\r\n" + std::string(key) + " = Quit\r\n");
        TerminalSession term(dir.options());
        ASSERT_TRUE(term.wait_for_text("Identify your Nordane digitizer"));
        // The menu error is expected only after a product has been chosen, so the list must be
        // answered first.
        term.send_key(Key::Enter);
        EXPECT_EQ(term.wait_for_exit(), 1);
        EXPECT_EQ(console_rows(term), banner_and({" The main menu could not be loaded.", error}));
    }
}

}  // namespace
}  // namespace grabtune::harness
