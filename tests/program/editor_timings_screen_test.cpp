// The video timings form on the screen: a standard picked from its list, a
// typed duration rounded to whole pixel clocks, the reference question and
// the line drawn to scale on the form's last row.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

// The form's window stands at screen row 1, column 9: its interior starts
// one cell further.
constexpr int TOP = 2, LEFT = 10;
constexpr int TIMINGS_BUTTON = 2;
constexpr int SYNC_ROW = TOP + 9, ACTIVE_ROW = TOP + 11, TOTAL_ROW = TOP + 13;
constexpr int USEC_COL = LEFT + 12, PCLK_COL = LEFT + 23;
constexpr int PICTURE_ROW = TOP + 19, PICTURE_COL = LEFT + 3, PICTURE_COLUMNS = 55;
// The help window stands at screen row 7, column 20, 53 wide; its text
// starts one column inside its interior.
constexpr int HELP_TOP = 8, HELP_COL = 22, HELP_COLUMNS = 49;

std::string repeated(const char* glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

class TimingsScreen : public EditorScreens {
protected:
    ::testing::AssertionResult open_timings() { return open_form(TIMINGS_BUTTON, " Video timings "); }
    // F2 on the standard, then the row (from 0) of the list, counted from
    // its top.
    ::testing::AssertionResult pick_standard(int row) {
        term->send_key(Key::F2);
        auto listed = term->wait_for_text("│PAL compatible");
        if (!listed) return listed;
        term->send_key(Key::Home);
        if (row > 0) term->send_key(Key::Down, row);
        term->send_key(Key::Enter);
        return term->wait_for_text_gone("│PAL compatible");
    }
    // F1 on the current item: the help window's rows hold `lines` as laid
    // out, one line a row; any key closes it.
    ::testing::AssertionResult help_shows(const std::vector<std::string>& lines) {
        term->send_key(Key::F1);
        auto shown = term->wait_for_text(" Help window ");
        if (!shown) return shown;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string row = lines[i];
            row.resize(HELP_COLUMNS, ' ');
            auto at = shows(HELP_TOP + static_cast<int>(i), HELP_COL, row);
            if (!at) return at << "\n" << term->dump();
        }
        term->send_key(Key::Enter);
        return term->wait_for_text_gone(" Help window ");
    }
    ::testing::AssertionResult picture_shows(const std::string& picture) {
        return term->wait_until([&] { return term->text_at(PICTURE_ROW, PICTURE_COL, PICTURE_COLUMNS) == picture; },
                                kDefaultTimeout, "the line picture " + picture);
    }
};

TEST_F(TimingsScreen, TheStandardPickedFromItsListFillsTheForm) {
    ASSERT_TRUE(open_timings());
    term->send_key(Key::F2);
    // The list stands at its own place: screen row 3, column 40.
    ASSERT_TRUE(term->wait_for_text("│non-standard"));  // the last row: the list is drawn
    EXPECT_TRUE(term->contains("│RS-330 compatible"));
    EXPECT_NE(term->row(4).find("│RS-170A compatible"), std::string::npos) << term->dump();
    EXPECT_EQ(term->text_at(4, 40, 1), "│") << term->dump();
    // The list opens on the row of the text shown.
    term->send_key(Key::Up, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(shows(TOP + 1, LEFT + 20, "CCIR compatible"));
    EXPECT_TRUE(shows(SYNC_ROW, PCLK_COL, "47 "));
    EXPECT_TRUE(shows(SYNC_ROW + 1, USEC_COL, "5.7 "));
    EXPECT_TRUE(shows(SYNC_ROW + 1, PCLK_COL, "57 "));
    EXPECT_TRUE(shows(ACTIVE_ROW, PCLK_COL, "520 "));
    EXPECT_TRUE(shows(TOTAL_ROW, PCLK_COL, "640 "));
    EXPECT_TRUE(shows(TOP + 3, LEFT + 26, "interlaced "));
    EXPECT_TRUE(shows(TOP + 11, LEFT + 49, "570 "));
    EXPECT_TRUE(shows(TOP + 13, LEFT + 49, "625 "));
    EXPECT_TRUE(shows(TOP + 15, LEFT + 12, "15.625 KHz"));
    EXPECT_TRUE(shows(TOP + 15, LEFT + 47, "25.000 Hz"));
}

TEST_F(TimingsScreen, ATypedDurationIsRoundedToWholeClocksAndShown) {
    ASSERT_TRUE(open_timings());
    ASSERT_TRUE(pick_standard(0));
    ASSERT_TRUE(shows(SYNC_ROW, USEC_COL, "4.7 "));
    term->send_key(Key::Tab, 2);
    type("4.76");
    term->send_key(Key::Tab);
    EXPECT_TRUE(shows(SYNC_ROW, USEC_COL, "4.8 "));
    EXPECT_TRUE(shows(SYNC_ROW, PCLK_COL, "48 "));
    EXPECT_TRUE(shows(TOTAL_ROW, PCLK_COL, "637 "));
    EXPECT_TRUE(shows(TOP + 1, LEFT + 20, "non-standard "));
}

TEST_F(TimingsScreen, TheReferenceQuestionAsksAndItsAnswerActs) {
    ASSERT_TRUE(open_timings());
    term->send_key(Key::Tab, 14);  // the pixel clock; the totals are skipped
    type("13500000");
    term->send_key(Key::Tab);
    // The dialog stands at screen row 7, column 12; its texts from interior column 3.
    ASSERT_TRUE(term->wait_for_text("Identify the reference value to be used in timings"));
    EXPECT_TRUE(shows(9, 16, "Identify the reference value to be used in timings"));
    EXPECT_TRUE(shows(10, 16, "computation. (A - timing(usec) B - timings(clk)) :? A"));
    type("B");
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("Identify the reference value"));
    // The counts stay, the durations follow the new clock.
    EXPECT_TRUE(shows(SYNC_ROW, PCLK_COL, "48 "));
    EXPECT_TRUE(shows(SYNC_ROW, USEC_COL, "3.56 "));
    EXPECT_TRUE(shows(ACTIVE_ROW, USEC_COL, "37.93 "));
    EXPECT_TRUE(shows(TOP + 17, LEFT + 18, "13500000"));
}

// A new pixel clock keeping the durations gives an active count of 691,
// which the product wants a multiple of 8: F10 shows why, and the cursor
// waits on the active count until it is put right.
TEST_F(TimingsScreen, F10PutsTheCursorOnTheTimingTheRulesRefuse) {
    ASSERT_TRUE(open_timings());
    term->send_key(Key::Tab, 14);
    type("13500000");
    term->send_key(Key::Tab);
    ASSERT_TRUE(term->wait_for_text("Identify the reference value to be used in timings"));
    term->send_key(Key::Enter);  // A: the durations stay
    ASSERT_TRUE(shows(ACTIVE_ROW, PCLK_COL, "691 "));
    term->send_key(Key::F10);
    ASSERT_TRUE(message("Horizontal active value must be a multiple of 8."));
    const Position active{ACTIVE_ROW, PCLK_COL};
    EXPECT_TRUE(term->wait_until([&] { return term->cursor() == active; }, kDefaultTimeout, "the cursor on 691"));
    EXPECT_TRUE(term->contains(" Video timings "));
    type("688");
    term->send_key(Key::Tab);
    ASSERT_TRUE(term->wait_for_text("computation. (A - timing(usec) B - pixel clock)  :? A"));
    type("B");
    term->send_key(Key::Enter);
    ASSERT_TRUE(shows(ACTIVE_ROW, USEC_COL, "50.96 "));
    term->send_key(Key::F10);
    EXPECT_TRUE(term->wait_for_text_gone(" Video timings "));
}

TEST_F(TimingsScreen, TheMultiLineHelpsKeepTheirLayoutInTheHelpWindow) {
    ASSERT_TRUE(open_timings());
    term->send_key(Key::Tab);  // the vertical timing type
    EXPECT_TRUE(help_shows({"Vertical timings information:",
                            " interlaced    : one frame divided in two",
                            "                 fields, generated alternately",
                            "                 by the camera.",
                            " non-interlaced: one frame, not divided in",
                            "                 fields.",
                            " no vertical   : no vertical signal is used in",
                            "                 the camera-digitizer interface."}));
    term->send_key(Key::Tab, 9);  // the vertical sync; the totals are skipped
    EXPECT_TRUE(help_shows({"Enter the Vertical sync duration, in lines",
                            "Note: the value is for 1 frame in non-interlaced",
                            "      video, and for 1 frame (2 fields) in",
                            "      interlaced video."}));
}

TEST_F(TimingsScreen, TheLastRowDrawsTheLineToScale) {
    ASSERT_TRUE(open_timings());
    ASSERT_TRUE(picture_shows("└──┘" + repeated("─", 5) + repeated("═", 43) + repeated("─", 3)));
    EXPECT_EQ(term->text_at(PICTURE_ROW - 1, PICTURE_COL, 53), "Line to scale: sync, back porch, active, front porch ");
    ASSERT_TRUE(pick_standard(0));
    EXPECT_TRUE(picture_shows("└──┘" + repeated("─", 4) + repeated("═", 46) + "─"));
}

}  // namespace
}  // namespace grabtune::harness
