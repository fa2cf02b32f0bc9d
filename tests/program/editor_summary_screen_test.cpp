// The summary form of the camera editor on the screen: opened from the menu,
// its camera type list and check, accept into the description (seen through
// a saved DCF) and cancel.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "dcf_text.hpp"
#include "editor_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

// The window, its items and lines where they belong, and F1's help of the
// camera type and of a push button, each with its message line.
TEST_F(EditorScreens, TheSummaryShowsItsItemsHelpAndMessageLines) {
    ASSERT_TRUE(open_summary());
    EXPECT_TRUE(term->region_matches(1, 10, {
        "╔════════ General Characteristics Editor ════════╗",
        "║                                                ║",
        "║    Camera type:         area scan              ║",
        "║                                                ║",
        "║    Video signal type:   monochrome             ║",
        "║                                                ║",
        "║   ──────────────────────────────────────────   ║",
        "║                                                ║",
        "║    Video timings:       non-standard           ║",
        "║                                                ║",
        "║    Pixel clock:         10.000 MHz             ║",
        "║                                                ║",
        "║    Synchronisation:     analog  csync          ║",
        "║                                                ║",
        "║   ──────────────────────────────────────────   ║",
        "║                                                ║",
        "║    Exposure:            not used               ║",
        "║                                                ║",
        "║    Grab type:           continuous             ║",
        "║                                                ║",
        "╚════════════════════════════════════════════════╝",
    }));
    term->send_key(Key::F1);
    ASSERT_TRUE(term->wait_for_text("in the previous choices."));
    EXPECT_TRUE(term->region_matches(8, 22, {
        " Area scan: continuous bi-dimensional scan       ",
        "            with horiz. & vert. constant timings.",
        " Line scan: line basis uni-dimensional scan with ",
        "            variable or constant horiz. timings. ",
        " Frame sc.: one-shot bi-dimensional scan         ",
        "            triggered by an incoming vert. reset.",
        " non-stand: other camera type not included       ",
        "            in the previous choices.             ",
    }));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Help window "));

    term->send_key(Key::Tab);
    ASSERT_TRUE(term->wait_for_text_at(MESSAGE_ROW,
                                       "<F1> - Help                                <F10> - Accept   <ESC> - Cancel"));
    term->send_key(Key::F1);
    ASSERT_TRUE(term->wait_for_text(" Help window "));
    EXPECT_TRUE(term->contains("Based on the information type to be view/edit,"));
    EXPECT_TRUE(term->contains("select the appropriate menu"));
}

// The shipped main menu's first entry opens the summary, by its label.
class ShippedMenu : public EditorScreens {
protected:
    ShippedMenu() { desktop = shipped_desktop(); }
};

TEST_F(ShippedMenu, CameraOpensTheSummary) {
    const std::optional<Position> camera = term->find("Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->row, 0);
    ASSERT_TRUE(term->click(Button::Left, camera->row, camera->col));
    ASSERT_TRUE(term->wait_for_text(SUMMARY_TITLE));
    EXPECT_TRUE(summary_shows(0, "area scan"));
}

class SummaryOnColour : public EditorScreens {
protected:
    SummaryOnColour() { product = 1; }  // KESTREL-CX: area and line scan

    // Saves the description as `name` in the test's directory.
    void save_as(const std::string& name) {
        term->send_text(SAVE_KEY);
        ASSERT_TRUE(term->wait_for_text(" Save Utility Box "));
        term->send_key(Key::Tab);
        type(name);
        term->send_key(Key::Tab);
        type("edited");
        term->send_key(Key::Tab);
        term->send_key(Key::Enter);
        ASSERT_TRUE(term->wait_for_text_gone(" Save Utility Box "));
    }
    std::string shown_description(const std::string& name) {
        RunResult r = run_program({.argv = {GRABTUNE_BUILD_DIR "/dcftool", "show", d.dir.file("kestrel_cx.inf"),
                                            d.dir.file(name)}});
        EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
        return r.out;
    }
};

TEST_F(SummaryOnColour, TheListOffersOnlyTheSupportedCameraTypes) {
    ASSERT_TRUE(open_summary());
    EXPECT_TRUE(summary_shows(0, "area scan"));
    EXPECT_TRUE(summary_shows(3, "10.000 MHz"));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│line scan"));
    EXPECT_TRUE(term->contains("│area scan"));
    EXPECT_FALSE(term->contains("frame scan"));
    EXPECT_FALSE(term->contains("│non-standard"));
    term->send_key(Key::Down);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│line scan"));
    EXPECT_TRUE(summary_shows(0, "line scan"));
}

TEST_F(SummaryOnColour, ATypedTypeInCapitalsIsAcceptedAndF10CommitsIt) {
    ASSERT_TRUE(open_summary());
    type("LINE SCAN");
    term->send_key(Key::Tab);
    ASSERT_TRUE(summary_shows(0, "line scan"));  // the field shows the value text again
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(SUMMARY_TITLE));
    save_as("line.dcf");
    const std::string shown = shown_description("line.dcf");
    EXPECT_NE(shown.find("\nCT_AS 0\nCT_LS 1\n"), std::string::npos) << shown;
    // The registers no longer follow from the description.
    EXPECT_EQ(shown.rfind("GEN_MATCH_HW 0\n", 0), 0u) << shown;
}

TEST_F(SummaryOnColour, AnUnknownTypeIsRefusedAndTheCursorStays) {
    ASSERT_TRUE(open_summary());
    type("round scan");
    term->send_key(Key::Tab);
    ASSERT_TRUE(message("Invalid parameter value"));
    ASSERT_TRUE(term->wait_for_text_gone("Invalid parameter value"));
    type("AREA SCAN");  // replaces the refused text, and is shown as the value text
    term->send_key(Key::Tab);
    EXPECT_TRUE(summary_shows(0, "area scan "));
}

TEST_F(SummaryOnColour, EscAsksAndCancelsEveryChange) {
    ASSERT_TRUE(open_summary());
    type("line scan");
    term->send_key(Key::Tab);
    ASSERT_TRUE(summary_shows(0, "line scan"));
    ASSERT_TRUE(cancel_form());
    ASSERT_TRUE(term->wait_for_text_gone(SUMMARY_TITLE));
    ASSERT_TRUE(open_summary());
    EXPECT_TRUE(summary_shows(0, "area scan"));
}

// The left double click lists as F2 does, on the field under the pointer;
// the right button accepts.
TEST_F(SummaryOnColour, TheDoubleClickListsAndTheRightButtonAccepts) {
    ASSERT_TRUE(open_summary());
    term->send_key(Key::Tab);  // onto the video signal button
    ASSERT_TRUE(term->wait_for_text_at(MESSAGE_ROW, "<F1> - Help                                <F10>"));
    ASSERT_TRUE(term->double_click(Button::Left, SUMMARY_TOP + 1, CAMERA_TYPE_COL + 1));
    ASSERT_TRUE(term->wait_for_text("│line scan"));
    EXPECT_FALSE(term->contains("frame scan"));
    term->send_key(Key::Down);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("│line scan"));
    ASSERT_TRUE(summary_shows(0, "line scan"));
    ASSERT_TRUE(term->click(Button::Right, SUMMARY_TOP + 19, SUMMARY_LEFT + 5));
    ASSERT_TRUE(term->wait_for_text_gone(SUMMARY_TITLE));
    ASSERT_TRUE(open_summary());
    EXPECT_TRUE(summary_shows(0, "line scan"));
}

// A double click that picks a row of the camera type list uses the whole
// click: the video signal button under that row does not get its release.
TEST_F(SummaryOnColour, ADoubleClickOnAListRowOverAButtonOnlyPicksTheRow) {
    ASSERT_TRUE(open_summary());
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("│line scan"));
    const std::optional<Position> area = term->find("│area scan");
    ASSERT_TRUE(area);
    ASSERT_EQ(area->row, SUMMARY_TOP + SUMMARY_BUTTON_ROWS[1]);  // the video signal button's row
    ASSERT_TRUE(term->double_click(Button::Left, area->row, SUMMARY_LABEL_COL + 1));
    ASSERT_TRUE(term->wait_for_text_gone("│line scan"));
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_FALSE(term->contains(" Video signal type "));
    EXPECT_TRUE(summary_shows(0, "area scan"));
    EXPECT_TRUE(term->contains(SUMMARY_TITLE));
}

// A left click (its release) puts the cursor in the field under the pointer.
TEST_F(SummaryOnColour, ALeftClickPutsTheCursorInTheFieldUnderIt) {
    ASSERT_TRUE(open_summary());
    term->send_key(Key::Tab, 3);  // onto the pixel clock button
    ASSERT_TRUE(term->wait_until([&] { return term->cursor().row == SUMMARY_TOP + SUMMARY_BUTTON_ROWS[3]; }));
    ASSERT_TRUE(term->click(Button::Left, SUMMARY_TOP + 1, CAMERA_TYPE_COL + 2));
    ASSERT_TRUE(term->wait_for_text_at(MESSAGE_ROW, "<F1> - Help   <F2> - Choice list"));
    EXPECT_TRUE(term->wait_until([&] { return term->cursor().row == SUMMARY_TOP + 1; }));
    type("line scan");  // the first key replaces the field's text, as on entering it
    term->send_key(Key::Tab);
    EXPECT_TRUE(summary_shows(0, "line scan "));
}

// A type the digitizer lacks gets through the field (its "-" too) and is
// refused by the rule.
TEST_F(SummaryOnColour, ATypeTheDigitizerLacksIsRefusedByItsRule) {
    ASSERT_TRUE(open_summary());
    type("non-standard");
    term->send_key(Key::Tab);
    ASSERT_TRUE(message(" - Non-standard scan camera type, not supported by digitizer."));
    ASSERT_TRUE(term->wait_for_text_gone("not supported by digitizer"));
    EXPECT_TRUE(summary_shows(0, "non-standard "));
    EXPECT_TRUE(term->wait_until([&] { return term->cursor().row == SUMMARY_TOP + 1; }));
}

// After an accepted change a sub-form draws a field that shows "unused"
// inactive, and one that applies again as the other fields; the hints of
// the change come first, one at a time.
TEST_F(SummaryOnColour, ASubFormDrawsItsUnusedFieldsInactive) {
    // The video signal form's chrominance input, and its clamping field as a
    // field in the normal attribute (never current here).
    constexpr int CHROMA_ROW = SUMMARY_TOP + 10, CHROMA_COL = 58, CLAMPING_ROW = SUMMARY_TOP + 13, CLAMPING_COL = 30;
    auto looks_normal = [&] {
        const Cell a = term->cell(CHROMA_ROW, CHROMA_COL), b = term->cell(CLAMPING_ROW, CLAMPING_COL);
        return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold;
    };
    ASSERT_TRUE(open_summary());
    open_button(1);
    ASSERT_TRUE(term->wait_for_text(" Video signal type "));
    ASSERT_TRUE(shows(CHROMA_ROW, CHROMA_COL, "unused"));
    EXPECT_FALSE(looks_normal());
    type("S-VHS  (Y/C)");
    term->send_key(Key::Tab);
    // Accepted, with the hints of what the new signal breaks elsewhere.
    ASSERT_TRUE(message(" - PCLK freq (based on video signal) lower than min supp. of 12000000 Hz."));
    ASSERT_TRUE(term->wait_for_text_gone(" - PCLK freq"));
    ASSERT_TRUE(message("Select the Video timings menu to correct the error"));
    ASSERT_TRUE(term->wait_for_text_gone("Select the Video timings menu"));
    EXPECT_TRUE(term->wait_until([&] {
        return term->text_at(CHROMA_ROW, CHROMA_COL, 6) != "unused" && looks_normal();
    }));
}

class SummaryAfterALoadWithErrors : public EditorScreens {};

TEST_F(SummaryAfterALoadWithErrors, CannotBeAcceptedUntilTheValidationPasses) {
    ASSERT_TRUE(d.dir.write_file("dcf/two.dcf",
                                 with_parameter(d.dir.read_file("dcf/kestrel_m_rs170.dcf"), "CT_LS", "0x1")));
    term->send_text(LOAD_KEY);
    ASSERT_TRUE(term->wait_for_text(" Load Utility Box "));
    load_from_dcf("two.dcf");
    ASSERT_TRUE(term->wait_for_text(" DCF validation error report "));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text(" File description "));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone(" Load Utility Box "));

    ASSERT_TRUE(open_summary());
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text(" DCF validation error report "));
    EXPECT_TRUE(term->wait_for_text("camera type"));  // the report arrives after its title
    term->send_key(Key::Enter);
    ASSERT_TRUE(message("Select the appropriate menu to correct error"));
    ASSERT_TRUE(term->wait_for_text_gone("Select the appropriate menu"));
    EXPECT_TRUE(term->contains(SUMMARY_TITLE));

    type("area scan");  // clears CT_LS
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone(SUMMARY_TITLE));
    EXPECT_FALSE(term->contains(" DCF validation error report "));
}

}  // namespace
}  // namespace grabtune::harness
