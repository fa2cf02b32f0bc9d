// The summary form: its texts from the editor copy, the consistency check on
// accept with its messages and hints in order, the full validation after a
// load with errors, and what the commit puts into the description.
#include "editor/edgp.hpp"
#include "editor/summary_form.hpp"
#include "editor/value_text_slots.hpp"
#include "editor_fixture.hpp"

namespace grabtune::editor_test {
namespace {

using Changes = std::vector<std::pair<int, std::uint32_t>>;

// Each test starts from a description loaded from a file and accepted without changes, so what a
// test alters is the sole cause of what it sees.
class Summary : public EditorTest {
protected:
    void SetUp() override { open(MONO, "kestrel_m_rs170.dcf"); }
    // Writes into the editor copy past the forms and their checks, which makes states possible
    // that typing would refuse. The changes add up over several calls within one test.
    void change(const Changes& changes) {
        for (const auto& [param, v] : changes) session.editor_copy[param].value = v;
        // The shown texts are derived from the copy, so they have to be rebuilt before a test
        // reads them.
        session.refresh();
    }
};

TEST_F(Summary, LabelsSummariseEachAspect) {
    // Both synchronisation kinds are cleared while the modes stay set, so the label has to stop at
    // the missing kind.
    change({{gp::PCK_FREQ, 25000000}, {gp::SYC_DIG, 0}, {gp::SYC_ANA, 0}, {gp::EXP_SYN_CLK, 1},
            {gp::EXP_MD_PERD, 0}, {gp::EXP_MD_W_TRG, 1}, {gp::GRB_MD_W_TRG, 1}});
    EXPECT_EQ(shown("pixel_clock"), "25.000 MHz");
    EXPECT_EQ(shown("synchronisation"), "     unkown      ");  // no mode after it
    EXPECT_EQ(shown("exposure"), "generated on trigger");
    EXPECT_EQ(shown("grab_type"), "with trigger");
    change({{gp::SYC_DIG, 1}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HVSY, 0}, {gp::SYC_MD_HSYN, 1}});
    EXPECT_EQ(shown("synchronisation"), "digital hsync    ");
    // The values from the two earlier calls are still in place; clearing CT_AS leaves no camera
    // type, which shows as "unknown".
    change({{gp::CT_AS, 0}, {gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}, {gp::VDT_STD_170, 0}, {gp::VDT_STD_CCIR, 1}});
    EXPECT_EQ(shown("camera_type"), "unknown");
    EXPECT_EQ(shown("video_signal_type"), "digital         ");
    EXPECT_EQ(shown("video_timings"), "CCIR compatible   ");
}

// A set of changes and the messages that accept has to give. No messages means accepted; an empty
// string demands a message at that place without comparing its text.
struct AcceptCase {
    const char* what;
    Changes changes;
    Messages messages;
};

TEST_F(Summary, AcceptStopsAtTheFirstInconsistencyWithItsHint) {
    // In each refused row a rule's message comes first and the hint to the form that can correct
    // it second. The rows with two faults show the order of the checks: the one reached first
    // supplies both lines and the later fault stays silent.
    const AcceptCase cases[] = {
        {"consistent", {}, {}},
        {"vertical timings without vertical sync",
         {{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}, {gp::SYC_EXT_VSY, 0}},
         {" - Error in vertical timings type (vert. timing without vert. sync ?\?\?)", std::string(HINT_VIDEO_TIMINGS)}},
        {"no vertical timings with vertical sync",
         {{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDT_NOVERT, 1}, {gp::VDT_INTERL, 0}, {gp::VDT_NINTRL, 1}},
         {" - Error in vertical timings type (no vert. timings with vert. sync ?\?\?)", std::string(HINT_VIDEO_TIMINGS)}},
        {"a timing rule", {{gp::VDT_HACTIVE, 0}}, {"", std::string(HINT_VIDEO_TIMINGS)}},
        {"the no-vertical rule, before the vertical timing check",
         {{gp::VDT_NOVERT, 2}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}},
         {" - General parameter error (vertical characteristic).", std::string(HINT_VIDEO_TIMINGS)}},
        {"two sync kinds", {{gp::SYC_DIG, 1}}, {"", std::string(HINT_SYNCHRONISATION)}},
        {"external vsync outside the hsync-only mode", {{gp::SYC_EXT_VSY, 1}}, {"", std::string(HINT_VIDEO_TIMINGS)}},
        // The first rule in the order stops the check: the timing rule is not reached.
        {"analog sync of no kind, and a timing rule",
         {{gp::SYC_COMP, 0}, {gp::SYC_SEP, 0}, {gp::VDT_HACTIVE, 0}},
         {" - General parameter error (analog sync signal info.).", std::string(HINT_SYNCHRONISATION)}},
        {"an output clock without its source", {{gp::PCK_USE_OUT, 1}},
         {" - General parameter error (pclk source information).", std::string(HINT_PIXEL_CLOCK)}},
    };
    for (const AcceptCase& c : cases) {
        // Opened anew for each row, since an accepted row closes the editor and a refused one
        // leaves its changes in the copy.
        open(MONO, "kestrel_m_rs170.dcf");
        change(c.changes);
        Outcome outcome = session.accept();
        EXPECT_EQ(outcome.accepted, c.messages.empty()) << c.what;
        // Stops the test on a wrong count, because the loop below indexes both vectors with the
        // same index.
        ASSERT_EQ(outcome.messages.size(), c.messages.size()) << c.what;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            if (c.messages[i].empty()) continue;  // the rule's own text
            EXPECT_EQ(outcome.messages[i], c.messages[i]) << c.what;
        }
        EXPECT_EQ(session.is_open(), !c.messages.empty()) << c.what;
    }
}

TEST_F(Summary, ALoadWithErrorsIsValidatedAgainUntilItPasses) {
    std::vector<int> reports;
    // Records the error count of each full validation, which shows below that it ran once per
    // accept: first with 1 error, then with 0.
    session.callbacks.report = [&](const ValidationOutcome& outcome) { reports.push_back(outcome.count); };
    session.editor_copy[gp::CT_LS].value = 1;  // as a DCF of two camera types
    // This flag is what makes accept run the full validation first; it stays 1 after the refusal,
    // so the next accept validates again.
    description_has_errors = 1;
    Outcome refused = session.accept();
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.messages, Messages{"Select the appropriate menu to correct error"});
    EXPECT_EQ(description_has_errors, 1);
    set("camera_type", "area scan");
    EXPECT_TRUE(session.accept().accepted);
    EXPECT_EQ(reports, (std::vector<int>{1, 0}));
    EXPECT_EQ(description_has_errors, 0);
}

TEST_F(Summary, PassingTheValidationClearsTheFlagEvenWhenCancelled) {
    description_has_errors = 1;
    session.editor_copy[gp::CT_LS].value = 0;
    // Hsync only, with vertical timings but no vertical sync, passes the rules and fails the
    // consistency check on the vertical timings.
    change({{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}});  // the validation passes, the check after it fails
    EXPECT_FALSE(session.accept().accepted);
    // Cancelling throws the edited values away but does not bring the flag back, as it was cleared
    // when the validation passed.
    session.cancel();
    EXPECT_EQ(description_has_errors, 0);
}

TEST_F(Summary, CommitClearsTheMatchFlagOnlyWhenSomethingChanged) {
    // Set in the model before the summary opens, so the first accept, with nothing edited, has to
    // leave it at 1.
    model.general_parameters[gp::GEN_MATCH_HW].value = 1;
    session.open_summary();
    EXPECT_TRUE(session.accept().accepted);
    EXPECT_EQ(model.general_parameters[gp::GEN_MATCH_HW].value, 1u);

    session.open_summary();
    EXPECT_FALSE(set("camera_type", "unused").accepted);  // clears the group: the rule refuses
    EXPECT_EQ(session.editor_copy[gp::CT_AS].value, 0u);
    session.cancel();
    EXPECT_EQ(model.general_parameters[gp::CT_AS].value, 1u);  // cancel commits nothing

    session.open_summary();
    // One changed value is enough: the commit writes it to the model and sets the match flag to 0.
    session.editor_copy[gp::PCK_FREQ].value += 1;
    EXPECT_TRUE(session.accept().accepted);
    EXPECT_EQ(model.general_parameters[gp::GEN_MATCH_HW].value, 0u);
    EXPECT_EQ(model.general_parameters[gp::PCK_FREQ].value, session.editor_copy[gp::PCK_FREQ].value);
}

}  // namespace
}  // namespace grabtune::editor_test
