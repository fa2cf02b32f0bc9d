// The exposure and grab forms on the screen, on KESTREL-CX at its defaults
// (10 MHz pixel clock): each window's layout; each opens from the summary and
// commits into its button label; the exposure timers' seconds and counts
// follow each other; the grab form's activation help keeps its lines; the
// left double click lists in the exposure form but not in the grab form.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

constexpr const char* EXPOSURE_TITLE = " Exposure signal information ";
constexpr const char* GRAB_TITLE = " Grab mode information ";
constexpr int EXPOSURE_BUTTON = 5, GRAB_BUTTON = 6;

// The exposure window's interior starts at screen row 2, column 11; the
// timers' seconds at interior column 20, their counts at 35.
constexpr int EXPOSURE_TOP = 2, EXPOSURE_LEFT = 11;
constexpr int T0_ROW = EXPOSURE_TOP + 17, T1_ROW = EXPOSURE_TOP + 18;
constexpr int SECONDS_COL = EXPOSURE_LEFT + 20, COUNT_COL = EXPOSURE_LEFT + 35;
constexpr int CLOCK_USED_ROW = EXPOSURE_TOP + 4, CLOCK_USED_COL = EXPOSURE_LEFT + 3 + 20;
// The grab window's interior starts at screen row 4, column 10.
constexpr int GRAB_MODE_ROW = 4 + 1, GRAB_MODE_COL = 10 + 3 + 13;

class ExposureAndGrab : public EditorScreens {
protected:
    ExposureAndGrab() { product = 1; }

    void open(int button, const char* title) {
        ASSERT_TRUE(open_form(button, title));
        ASSERT_TRUE(term->wait_until_stable());
    }
    // A periodic exposure on the pixel clock, TTL and positive: the cursor
    // ends on the first timer's seconds.
    void describe_periodic_exposure() {
        enter("yes");
        ASSERT_TRUE(shows(CLOCK_USED_ROW - 1, CLOCK_USED_COL, "unknown"));
        enter("synchr. to pixel clk");
        ASSERT_TRUE(shows(CLOCK_USED_ROW, CLOCK_USED_COL, "bclk / 1"));
        term->send_key(Key::Tab);
        enter("periodic");
        enter("TTL");
        enter("pos. edge trig");
        ASSERT_TRUE(shows(T0_ROW, COUNT_COL, "0     "));
        ASSERT_TRUE(term->wait_until_stable());
        ASSERT_EQ(term->cursor(), (Position{T0_ROW, SECONDS_COL}));
    }
};

// The windows at their places, with every item's prompt and text and the
// background, on a description without exposure and with a continuous grab.
TEST_F(ExposureAndGrab, TheExposureFormsLayout) {
    open(EXPOSURE_BUTTON, EXPOSURE_TITLE);
    EXPECT_TRUE(term->region_matches(EXPOSURE_TOP - 1, EXPOSURE_LEFT - 1, {
        "╔══════════════════ Exposure signal information ═══════════════════╗",
        "║                                                                  ║",
        "║   Exposure signal required:   no                                 ║",
        "║                                                                  ║",
        "║   Exp. clock type:    unused                                     ║",
        "║   Clock freq. used:   unused      base clk freq.:   unused       ║",
        "║                                                                  ║",
        "║  ──────────────────────────────────────────────────────────────  ║",
        "║   Generation mode:   unused                                      ║",
        "║                                                                  ║",
        "║   Trigger type:   unused                                         ║",
        "║         Format:   unused     Polarity:   unused                  ║",
        "║                                                                  ║",
        "║   Exposure signal characteristic                                 ║",
        "║         Format:   unused     Polarity:   unused                  ║",
        "║  ──────────────────────────────────────────────────────────────  ║",
        "║   Exposure signal delayed from trigger event:   unused           ║",
        "║                      sec.         clk                            ║",
        "║   T low            0              unused                         ║",
        "║   T high           0              0                              ║",
        "║                                                                  ║",
        "╚══════════════════════════════════════════════════════════════════╝",
    }));
}

TEST_F(ExposureAndGrab, TheGrabFormsLayout) {
    open(GRAB_BUTTON, GRAB_TITLE);
    EXPECT_TRUE(term->region_matches(3, 9, {
        "╔═══════════════ Grab mode information ═══════════════╗",
        "║                                                     ║",
        "║   Grab mode:   continuous                           ║",
        "║                                                     ║",
        "║   Starting on:  any field                           ║",
        "║                                                     ║",
        "║   Trigger type:  unused                             ║",
        "║                                                     ║",
        "║   Grab activation mode:  unused                     ║",
        "║                                                     ║",
        "║  ─────────────────────────────────────────────────  ║",
        "║                                                     ║",
        "║   Trigger signal characteristic                     ║",
        "║                                                     ║",
        "║   Signal:  unused                                   ║",
        "║                                                     ║",
        "║   Format:  unused     Polarity:  unused             ║",
        "║                                                     ║",
        "╚═════════════════════════════════════════════════════╝",
    }));
}

TEST_F(ExposureAndGrab, TheExposureFormCommitsIntoItsButtonLabel) {
    ASSERT_TRUE(open_summary());
    ASSERT_TRUE(summary_shows(EXPOSURE_BUTTON, "not used            "));
    open_button(EXPOSURE_BUTTON);
    ASSERT_TRUE(term->wait_for_text(EXPOSURE_TITLE));
    describe_periodic_exposure();
    enter("0.001");
    term->send_key(Key::Tab);
    enter("0.002");
    ASSERT_TRUE(shows(T1_ROW, COUNT_COL, "20000"));
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(EXPOSURE_TITLE));
    EXPECT_TRUE(summary_shows(EXPOSURE_BUTTON, "periodic  generated "));
}

TEST_F(ExposureAndGrab, TheTimersSecondsAndCountsFollowEachOther) {
    open(EXPOSURE_BUTTON, EXPOSURE_TITLE);
    describe_periodic_exposure();
    enter("0.001");
    ASSERT_TRUE(shows(T0_ROW, COUNT_COL, "10000 "));
    enter("2500");  // the count: the seconds follow
    ASSERT_TRUE(shows(T0_ROW, SECONDS_COL, "0.00025 "));
    // A divider keeps the seconds; the count follows.
    term->send_key(Key::BackTab, 6);
    ASSERT_TRUE(term->wait_until_stable());
    ASSERT_EQ(term->cursor(), (Position{CLOCK_USED_ROW, CLOCK_USED_COL}));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│bclk / 128"));
    term->send_key(Key::Down, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(shows(CLOCK_USED_ROW, CLOCK_USED_COL, "bclk / 4"));
    EXPECT_TRUE(shows(T0_ROW, COUNT_COL, "625 "));
    EXPECT_TRUE(shows(T0_ROW, SECONDS_COL, "0.00025 "));
}

// A key the count's picture refuses rings the terminal's bell, and the
// seconds of a few periods show in fixed notation.
TEST_F(ExposureAndGrab, ARefusedKeyRingsTheBellAndSmallDurationsShowInFixedNotation) {
    open(EXPOSURE_BUTTON, EXPOSURE_TITLE);
    describe_periodic_exposure();
    term->send_key(Key::Tab, 3);  // the second timer's count
    ASSERT_TRUE(term->wait_until_stable());
    ASSERT_EQ(term->cursor(), (Position{T1_ROW, COUNT_COL}));
    auto bells = [&](std::size_t from) {
        const std::string output = term->raw_output().substr(from);
        return std::count(output.begin(), output.end(), '\a');
    };
    std::size_t before = term->raw_output().size();
    type("0");
    ASSERT_TRUE(shows(T1_ROW, COUNT_COL, "0 "));
    EXPECT_EQ(bells(before), 0);
    before = term->raw_output().size();
    type(".");
    ASSERT_TRUE(term->wait_until([&] { return bells(before) == 1; }));
    type("0002");
    term->send_key(Key::Tab);
    EXPECT_TRUE(shows(T1_ROW, SECONDS_COL, "0.0000002 "));  // 2 periods of 10 MHz
    EXPECT_TRUE(shows(T1_ROW, COUNT_COL, "2 "));
}

TEST_F(ExposureAndGrab, TheExposureRefusesSecondsWithoutACount) {
    open(EXPOSURE_BUTTON, EXPOSURE_TITLE);
    describe_periodic_exposure();
    enter("-1");
    ASSERT_TRUE(message("Invalid parameter value"));
    ASSERT_TRUE(term->wait_for_text_gone("Invalid parameter value"));
    enter("0.5");  // replaces the refused text
    EXPECT_TRUE(shows(T0_ROW, COUNT_COL, "5000000"));
}

TEST_F(ExposureAndGrab, TheGrabFormCommitsIntoItsButtonLabel) {
    ASSERT_TRUE(open_summary());
    ASSERT_TRUE(summary_shows(GRAB_BUTTON, "continuous   "));
    open_button(GRAB_BUTTON);
    ASSERT_TRUE(term->wait_for_text(GRAB_TITLE));
    enter("with trigger");
    ASSERT_TRUE(term->wait_for_text("unknown"));
    term->send_key(Key::Tab);  // "any field" stays
    enter("hardware");
    enter("next frame");
    term->send_key(Key::F2);  // the product's trigger inputs
    ASSERT_TRUE(term->wait_for_text("│OPTO_IN1"));
    term->send_key(Key::Down, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│OPTO_IN1"));
    ASSERT_TRUE(term->wait_for_text("OPTO_IN0"));
    term->send_key(Key::Tab);  // the cursor moves on after a pick
    enter("TTL");
    enter("pos. edge trig");
    ASSERT_TRUE(term->wait_until_stable());
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(GRAB_TITLE));
    EXPECT_TRUE(summary_shows(GRAB_BUTTON, "with trigger"));
}

// The activation mode's help keeps its eight lines, trailing blanks too.
TEST_F(ExposureAndGrab, TheActivationHelpShowsItsEightLines) {
    open(GRAB_BUTTON, GRAB_TITLE);
    enter("with trigger");
    ASSERT_TRUE(term->wait_for_text("unknown"));
    term->send_key(Key::Tab, 2);  // "Starting on:", the trigger type, then the activation mode
    term->send_key(Key::F1);
    ASSERT_TRUE(term->wait_for_text(" Help window "));
    // The help window's interior starts at screen row 8; its text at column 22.
    const std::vector<std::string> lines = {"Select the proper camera-digitizer behavior    ",
                                            " on a grab basis, following a trigger event.    ",
                                            "                                                ",
                                            "  next frame: grab on next frame from trigger.  ",
                                            "  immediate:  camera timing are resetted,       ",
                                            "              grab on next frame from trigger.  ",
                                            "  imm & skip: camera timing resetted, grab on   ",
                                            "              second next frame from trigger.   "};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(shows(8 + static_cast<int>(i), 22, lines[i])) << term->dump();
    term->send_key(Key::Enter);
    EXPECT_TRUE(term->wait_for_text_gone(" Help window "));
}

TEST_F(ExposureAndGrab, TheDoubleClickListsInTheExposureFormOnly) {
    open(GRAB_BUTTON, GRAB_TITLE);
    ASSERT_TRUE(term->double_click(Button::Left, GRAB_MODE_ROW, GRAB_MODE_COL + 1));
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_FALSE(term->contains("│with trigger"));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│with trigger"));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone("│with trigger"));
    ASSERT_TRUE(cancel_form());
    ASSERT_TRUE(term->wait_for_text_gone(GRAB_TITLE));

    term->send_key(Key::BackTab);  // the cursor is back on the grab button
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(EXPOSURE_TITLE));
    ASSERT_TRUE(term->wait_until_stable());
    ASSERT_TRUE(term->double_click(Button::Left, EXPOSURE_TOP + 1, EXPOSURE_LEFT + 3 + 28 + 1));
    EXPECT_TRUE(term->wait_for_text("│yes"));
}

}  // namespace
}  // namespace grabtune::harness
