// The synchronisation forms on the screen: both windows' layout; opened from
// the summary, a digital sync described in the main form and its detail
// form, committed into the summary's button label; the detail form opened
// from " more ... " returns to it, and its ESC puts back what it changed;
// each form lists its own items.
#include <string>

#include <gtest/gtest.h>

#include "editor_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

constexpr const char* SYNC_TITLE = " Synchronisation signal information ";
constexpr const char* DETAIL_TITLE = " Digital synchro. signal characteristic ";
constexpr int SYNC_BUTTON = 4;

// Interiors: the main form's at screen row 2, column 11; the detail form's
// at row 2, column 8. Data columns follow the prompts.
constexpr int FORMAT_ROW = 3, FORMAT_COL = 11 + 30 + 10;
constexpr int SIGNALS_ROW = 7, SIGNALS_COL = 11 + 3 + 29;
constexpr int OTHER_ROW = 3, OTHER_COL = 8 + 3 + 38;
constexpr int HSYNC_IO_ROW = 6, VSYNC_IO_ROW = 10, IO_COL = 8 + 12 + 11;
constexpr int HSYNC_IN_FORMAT_ROW = 7, IN_COL = 8 + 6 + 11;

class SyncScreens : public EditorScreens {
protected:
    ::testing::AssertionResult open_sync() { return open_form(SYNC_BUTTON, SYNC_TITLE); }
};

// Both windows at their places, with every item's prompt and text and the
// background, on an analog csync from the camera.
TEST_F(SyncScreens, TheMainAndDetailFormsLayout) {
    ASSERT_TRUE(open_sync());
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_TRUE(term->region_matches(1, 10, {
        "╔════════ Synchronisation signal information ════════╗",
        "║                                                    ║",
        "║   Source:  camera            Format:   analog      ║",
        "║                                                    ║",
        "║   Camera output signals latency: unused    (pclk)  ║",
        "║                                                    ║",
        "║   Synchro. signals available:  csync               ║",
        "║   (From/to the camera only)                        ║",
        "║                                                    ║",
        "║   Block sync type: no                              ║",
        "║                                                    ║",
        "║   External vsync signal:         unused            ║",
        "║   (From ext. circuit, not camera)                  ║",
        "║  ────────────────────────────────────────────────  ║",
        "║                                                    ║",
        "║   Digital signal characteristic:     more ...      ║",
        "║                                                    ║",
        "║   Analog signal characteristic                     ║",
        "║                                                    ║",
        "║   (Sync & video) signal type:  composite           ║",
        "║                                                    ║",
        "╚════════════════════════════════════════════════════╝",
    }));
    term->send_key(Key::Tab, 4);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(DETAIL_TITLE));
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_TRUE(term->region_matches(1, 7, {
        "╔════════════ Digital synchro. signal characteristic ═════════════╗",
        "║                                                                 ║",
        "║   Other digital output signal require:  no                      ║",
        "║   (To ext. circuit, other than camera)                          ║",
        "║                                                                 ║",
        "║   Hsync    I/O type:  unused     (I/O refer to/from digitizer)  ║",
        "║   In Format:    unused           Out Format:    unused          ║",
        "║      Polarity:  unused               Polarity:  unused          ║",
        "║                                                                 ║",
        "║   Vsync    I/O type:  unused                                    ║",
        "║   In Format:    unused           Out Format:    unused          ║",
        "║      Polarity:  unused               Polarity:  unused          ║",
        "║                                                                 ║",
        "║   Csync    I/O type:  unused                                    ║",
        "║   In Format:    unused           Out Format:    unused          ║",
        "║      Polarity:  unused               Polarity:  unused          ║",
        "║                                                                 ║",
        "║   Digital output csync characteristic                           ║",
        "║                                                                 ║",
        "║   Serr. pulses:  unused    Equal. pulses:  unused               ║",
        "║                                                                 ║",
        "╚═════════════════════════════════════════════════════════════════╝",
    }));
}

TEST_F(SyncScreens, DigitalHsyncFromTheCameraCommitsIntoTheSummaryLabel) {
    ASSERT_TRUE(open_sync());
    EXPECT_TRUE(shows(FORMAT_ROW, FORMAT_COL, "analog"));
    term->send_key(Key::Tab);
    enter("digital");
    ASSERT_TRUE(shows(FORMAT_ROW, FORMAT_COL, "digital"));
    enter("hsync only");  // the latency is skipped while the camera generates the sync
    ASSERT_TRUE(shows(SIGNALS_ROW, SIGNALS_COL, "hsync only"));
    term->send_key(Key::Tab, 2);  // block sync, external vsync, then " more ... "
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(DETAIL_TITLE));
    EXPECT_TRUE(shows(HSYNC_IO_ROW, IO_COL, "not used"));
    EXPECT_TRUE(shows(VSYNC_IO_ROW, IO_COL, "unused"));
    term->send_key(Key::Tab);
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│input"));
    term->send_key(Key::Enter);
    ASSERT_TRUE(shows(HSYNC_IO_ROW, IO_COL, "input"));
    ASSERT_TRUE(shows(HSYNC_IN_FORMAT_ROW, IN_COL, "unknown"));
    term->send_key(Key::Tab);
    enter("TTL");
    enter("pos. edge trig");
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(DETAIL_TITLE));
    ASSERT_TRUE(term->contains(SYNC_TITLE));
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(SYNC_TITLE));
    EXPECT_TRUE(summary_shows(SYNC_BUTTON, "digital hsync"));
}

TEST_F(SyncScreens, TheDetailFormReturnsToMoreAndEscPutsBackItsChanges) {
    ASSERT_TRUE(open_sync());
    term->send_key(Key::Tab, 4);  // format, signals, block sync, then " more ... "
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(DETAIL_TITLE));
    ASSERT_TRUE(shows(OTHER_ROW, OTHER_COL, "no"));
    enter("yes");
    ASSERT_TRUE(shows(VSYNC_IO_ROW, IO_COL, "not used"));
    ASSERT_TRUE(cancel_form());
    ASSERT_TRUE(term->wait_for_text_gone(DETAIL_TITLE));
    // The cursor is back on " more ... ": Enter opens the detail form again.
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(DETAIL_TITLE));
    EXPECT_TRUE(shows(OTHER_ROW, OTHER_COL, "no "));
    EXPECT_TRUE(shows(VSYNC_IO_ROW, IO_COL, "unused"));
}

// The detail form's double click lists its own item; back in the main form
// F2 lists the main form's item again.
TEST_F(SyncScreens, EachFormListsItsOwnItems) {
    ASSERT_TRUE(open_sync());
    term->send_key(Key::Tab, 4);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(DETAIL_TITLE));
    ASSERT_TRUE(term->wait_until_stable());
    ASSERT_TRUE(term->double_click(Button::Left, OTHER_ROW, OTHER_COL + 1));
    ASSERT_TRUE(term->wait_for_text("│yes"));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone("│yes"));
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(DETAIL_TITLE));
    term->send_key(Key::BackTab, 2);  // block sync, then the signals available
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│csync"));
    EXPECT_FALSE(term->contains("│yes"));
}

TEST_F(SyncScreens, AnalogFromTheDigitizerIsRefused) {
    ASSERT_TRUE(open_sync());
    enter("digitizer");
    type("analog");
    term->send_key(Key::Tab);
    ASSERT_TRUE(message("Invalid parameter value"));
    ASSERT_TRUE(term->wait_for_text_gone("Invalid parameter value"));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│digital"));
    EXPECT_FALSE(term->contains("│analog"));
}

}  // namespace
}  // namespace grabtune::harness
