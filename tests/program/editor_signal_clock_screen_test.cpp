// The video signal and pixel clock forms on the screen, on KESTREL-CX at its
// defaults: each opens from its summary button, F2 lists what the product
// offers, a refused amplitude keeps the cursor after its message, and F10
// carries the change back into the summary.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "editor_screen_fixture.hpp"

namespace grabtune::harness {

// The forms' windows: interior rows from screen row 2, the video signal's
// columns from 11 and the pixel clock's from 10.
constexpr const char* VIDEO_TITLE = " Video signal type ";
constexpr const char* CLOCK_TITLE = " Pixel clock information ";
constexpr int FORM_TOP = 2;
constexpr int VIDEO_LEFT = 11, CLOCK_LEFT = 10;
constexpr int VIDEO_TYPE_COL = VIDEO_LEFT + 2 + 21;       // after "Video signal type:   "
constexpr int CLAMPING_COL = VIDEO_LEFT + 3 + 16;         // after "Clamping in:    "
constexpr int AMPLITUDE_COL = VIDEO_LEFT + 37 + 12;       // after "amplitude:  "
constexpr int CLOCK_SOURCE_COL = CLOCK_LEFT + 3 + 24;     // after "External clock signal:  "
constexpr int CLOCK_FIELD_COL = CLOCK_LEFT + 3 + 11;      // after "Freq:      " and its like
constexpr const char* PLAIN_LINE = "<F1> - Help                                <F10> - Accept   <ESC> - Cancel";
constexpr const char* LIST_LINE = "<F1> - Help   <F2> - Choice list           <F10> - Accept   <ESC> - Cancel";

namespace {

// The cells a UTF-8 text takes: one per character.
int cells(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

class SignalAndClockScreens : public EditorScreens {
protected:
    SignalAndClockScreens() { product = 1; }  // KESTREL-CX

    ::testing::AssertionResult video_shows(int row, int col, const std::string& text) {
        return shows(FORM_TOP + row, col, text);
    }
};

TEST_F(SignalAndClockScreens, TheVideoSignalFormListsTheProductsKindsAndClampPeriods) {
    ASSERT_TRUE(open_form(1, VIDEO_TITLE));
    EXPECT_TRUE(video_shows(1, VIDEO_TYPE_COL, "monochrome"));
    EXPECT_TRUE(video_shows(6, VIDEO_LEFT + 3, "Data bus width:  unused"));
    EXPECT_TRUE(term->contains("Analog video signal information"));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│S-VHS  (Y/C)"));
    for (const char* row : {"│digital", "│monochrome", "│composite color", "│RGB color"})
        EXPECT_TRUE(term->contains(row)) << row;
    EXPECT_FALSE(term->contains("YUV-Video"));
    term->send_key(Key::Enter);  // the list opens on the current kind
    ASSERT_TRUE(term->wait_for_text_gone("│S-VHS  (Y/C)"));

    term->send_key(Key::Tab, 3);  // input channel, default levels, clamping
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│sync pulse"));
    EXPECT_TRUE(term->contains("│back porch"));
    EXPECT_FALSE(term->contains("front porch"));
    term->send_key(Key::Down);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│sync pulse"));
    EXPECT_TRUE(video_shows(13, CLAMPING_COL, "sync pulse"));
}

TEST_F(SignalAndClockScreens, ARefusedAmplitudeKeepsTheCursorAfterItsMessage) {
    ASSERT_TRUE(open_form(1, VIDEO_TITLE));
    term->send_key(Key::Tab, 5);  // input, default levels, clamping, swing, amplitude
    ASSERT_TRUE(term->wait_for_text_at(24, PLAIN_LINE));
    type("50");
    term->send_key(Key::Tab);
    ASSERT_TRUE(message(" - Analog video amplitude is lower than min supp. of 134mV."));
    ASSERT_TRUE(term->wait_for_text_gone("min supp. of 134mV"));
    EXPECT_TRUE(video_shows(14, AMPLITUDE_COL, "50 "));
    EXPECT_EQ(term->cursor().row, FORM_TOP + 14);
    EXPECT_TRUE(term->wait_for_text_at(24, PLAIN_LINE));

    type("1200");  // replaces the refused text
    term->send_key(Key::Tab);
    EXPECT_TRUE(video_shows(15, VIDEO_LEFT + 3 + 22, "no"));  // the pedestal field is current
    EXPECT_TRUE(term->wait_until([&] { return term->cursor().row == FORM_TOP + 15; }));
    EXPECT_TRUE(video_shows(14, AMPLITUDE_COL, "1200"));
    EXPECT_TRUE(video_shows(12, VIDEO_LEFT + 3 + 38, "no "));  // no longer the default levels
}

TEST_F(SignalAndClockScreens, F1OnTheSwingDrawsTheThreeSwingsInLines) {
    const char* const drawing[] = {
        "Identify the swing type of analog video signal:",
        "                     ┌────┐                     ",
        "   positive  :    ───┘    └───   <── blank level",
        "                  ───┐    ┌───   <── blank level",
        "   negative  :       └────┘                     ",
        "                     ┌──┐                       ",
        "   both swing:    ───┘  │  ┌──   <── blank level",
        "                        └──┘",
    };
    ASSERT_TRUE(open_form(1, VIDEO_TITLE));
    term->send_key(Key::Tab, 4);  // input, default levels, clamping, swing
    ASSERT_TRUE(term->wait_until([&] { return term->cursor().row == FORM_TOP + 14; }));
    EXPECT_TRUE(term->wait_for_text_at(24, LIST_LINE));
    term->send_key(Key::F1);
    ASSERT_TRUE(term->wait_for_text(drawing[0]));
    const std::optional<Position> first = term->find(drawing[0]);
    ASSERT_TRUE(first);
    for (int line = 1; line < static_cast<int>(std::size(drawing)); ++line) {
        const std::string text = drawing[line];
        EXPECT_EQ(term->text_at(first->row + line, first->col, cells(text)), text) << line;
    }
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(drawing[0]));
    EXPECT_TRUE(video_shows(14, VIDEO_LEFT + 3 + 22, "positive"));  // the key only closed the help
}

TEST_F(SignalAndClockScreens, F10CarriesANewKindIntoTheSummarysLabel) {
    ASSERT_TRUE(open_form(1, VIDEO_TITLE));
    type("RGB color");
    term->send_key(Key::Tab);
    ASSERT_TRUE(video_shows(10, VIDEO_LEFT + 3 + 16, "RGB "));  // the input channel of an RGB signal
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(VIDEO_TITLE));
    EXPECT_TRUE(summary_shows(1, "RGB color"));
}

TEST_F(SignalAndClockScreens, ThePixelClockFormListsTheSourcesAndF10KeepsTheChoice) {
    ASSERT_TRUE(open_form(3, CLOCK_TITLE));
    EXPECT_TRUE(shows(FORM_TOP + 1, CLOCK_SOURCE_COL, "generated by camera"));
    EXPECT_TRUE(shows(FORM_TOP + 9, CLOCK_LEFT + 3 + 15, "10.000 MHz"));
    EXPECT_TRUE(shows(FORM_TOP + 15, CLOCK_FIELD_COL, "1 * pclk"));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│gen. by digit. & return by cam."));
    for (const char* row : {"│none", "│generated by camera", "│generated by digitizer"})
        EXPECT_TRUE(term->contains(row)) << row;
    term->send_key(Key::Up);  // from the current source to "none"
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│gen. by digit."));
    ASSERT_TRUE(shows(FORM_TOP + 1, CLOCK_SOURCE_COL, "none "));
    EXPECT_TRUE(shows(FORM_TOP + 15, CLOCK_FIELD_COL, "unused"));  // no input clock

    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(CLOCK_TITLE));
    EXPECT_TRUE(summary_shows(3, "10.000 MHz"));
    term->send_key(Key::Enter);  // the cursor stayed on the button
    ASSERT_TRUE(term->wait_for_text(CLOCK_TITLE));
    EXPECT_TRUE(shows(FORM_TOP + 1, CLOCK_SOURCE_COL, "none "));
}

}  // namespace
}  // namespace grabtune::harness
