// The summary form of the camera editor on the screen: opened from the menu,
// its camera type list and check, accept into the description (seen through
// a saved DCF) and cancel.
#include <string>

#include <gtest/gtest.h>

#include "dcf_text.hpp"
#include "editor_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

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
    type("line scan");  // replaces the refused text
    term->send_key(Key::Tab);
    EXPECT_TRUE(summary_shows(0, "line scan "));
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

class SummaryAfterALoadWithErrors : public EditorScreens {};

TEST_F(SummaryAfterALoadWithErrors, CannotBeAcceptedUntilTheValidationPasses) {
    ASSERT_TRUE(d.dir.write_file("dcf/two.dcf",
                                 with_parameter(d.dir.read_file("dcf/kestrel_m_rs170.dcf"), "CT_LS", "0x1")));
    term->send_text(LOAD_KEY);
    ASSERT_TRUE(term->wait_for_text(" Load Utility Box "));
    type(d.root + "dcf");
    term->send_key(Key::Tab);
    type("two.dcf");
    term->send_key(Key::Tab);
    term->send_key(Key::Enter);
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
