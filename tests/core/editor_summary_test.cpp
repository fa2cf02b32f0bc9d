// The summary form: its texts from the editor copy, the consistency check on
// accept with its messages and hints in order, the full validation after a
// load with errors, and what the commit puts into the description.
#include "editor/edgp.hpp"
#include "editor/grab_form.hpp"
#include "editor/summary_form.hpp"
#include "editor/value_text_slots.hpp"
#include "editor_driver.hpp"
#include "ui/form.hpp"

namespace grabtune::editor_test {
namespace {

const char* const RS170 = "kestrel_m_rs170.dcf";

class Summary : public ::testing::Test, protected EditorDriver {
protected:
    void SetUp() override { open(shipped(MONO), {}, RS170); }
    // The description changed, and the summary opened on it again.
    void change(const Changes& changes) {
        for (const auto& [param, v] : changes) model.general_parameters[param].value = v;
        session.open_summary();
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

TEST_F(Summary, AcceptStopsAtTheFirstInconsistencyWithItsHint) {
    const ExitCase cases[] = {
        {"consistent", {}, {}, -1, {}},
        {"vertical timings without vertical sync", {},
         {{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}, {gp::SYC_EXT_VSY, 0}}, summary_item::CAMERA_TYPE,
         {" - Error in vertical timings type (vert. timing without vert. sync ?\?\?)",
          std::string(HINT_VIDEO_TIMINGS)}},
        {"no vertical timings with vertical sync", {},
         {{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDT_NOVERT, 1}, {gp::VDT_INTERL, 0}, {gp::VDT_NINTRL, 1}},
         summary_item::CAMERA_TYPE,
         {" - Error in vertical timings type (no vert. timings with vert. sync ?\?\?)",
          std::string(HINT_VIDEO_TIMINGS)}},
        {"a timing rule", {}, {{gp::VDT_HACTIVE, 0}}, summary_item::CAMERA_TYPE, {"", std::string(HINT_VIDEO_TIMINGS)}},
        {"the no-vertical rule, before the vertical timing check", {},
         {{gp::VDT_NOVERT, 2}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}}, summary_item::CAMERA_TYPE,
         {" - General parameter error (vertical characteristic).", std::string(HINT_VIDEO_TIMINGS)}},
        {"two sync kinds", {}, {{gp::SYC_DIG, 1}}, summary_item::CAMERA_TYPE, {"", std::string(HINT_SYNCHRONISATION)}},
        {"external vsync outside the hsync-only mode", {}, {{gp::SYC_EXT_VSY, 1}}, summary_item::CAMERA_TYPE,
         {"", std::string(HINT_VIDEO_TIMINGS)}},
        // The first rule in the order stops the check: the timing rule is not reached.
        {"analog sync of no kind, and a timing rule", {},
         {{gp::SYC_COMP, 0}, {gp::SYC_SEP, 0}, {gp::VDT_HACTIVE, 0}}, summary_item::CAMERA_TYPE,
         {" - General parameter error (analog sync signal info.).", std::string(HINT_SYNCHRONISATION)}},
        {"an output clock without its source", {}, {{gp::PCK_USE_OUT, 1}}, summary_item::CAMERA_TYPE,
         {" - General parameter error (pclk source information).", std::string(HINT_PIXEL_CLOCK)}},
    };
    for (const ExitCase& c : cases) {
        open(shipped(MONO), c.changes, RS170);
        Outcome outcome = accept();
        EXPECT_EQ(outcome.accepted, c.item < 0) << c.name;
        if (c.item >= 0) {
            EXPECT_EQ(outcome.item, c.item) << c.name;
        }
        ASSERT_EQ(outcome.messages.size(), c.messages.size()) << c.name;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            if (c.messages[i].empty()) continue;  // the rule's own text
            EXPECT_EQ(outcome.messages[i], c.messages[i]) << c.name;
        }
        EXPECT_EQ(session.is_open(), c.item >= 0) << c.name;
    }
}

TEST_F(Summary, ALoadWithErrorsIsValidatedAgainUntilItPasses) {
    std::vector<int> reports;
    session.callbacks.report = [&](const ValidationOutcome& outcome) { reports.push_back(outcome.count); };
    session.editor_copy[gp::CT_LS].value = 1;  // as a DCF of two camera types
    description_has_errors = 1;
    Outcome refused = accept();
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.messages, Messages{"Select the appropriate menu to correct error"});
    EXPECT_EQ(description_has_errors, 1);
    set("camera_type", "area scan");
    EXPECT_TRUE(accept().accepted);
    EXPECT_EQ(reports, (std::vector<int>{1, 0}));
    EXPECT_EQ(description_has_errors, 0);
}

TEST_F(Summary, PassingTheValidationClearsTheFlagEvenWhenCancelled) {
    description_has_errors = 1;
    session.editor_copy[gp::CT_LS].value = 0;
    change({{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}});  // the validation passes, the check after it fails
    EXPECT_FALSE(accept().accepted);
    cancel();
    EXPECT_EQ(description_has_errors, 0);
}

TEST_F(Summary, CommitClearsTheMatchFlagOnlyWhenSomethingChanged) {
    model.general_parameters[gp::GEN_MATCH_HW].value = 1;
    session.open_summary();
    EXPECT_TRUE(accept().accepted);
    EXPECT_EQ(model.general_parameters[gp::GEN_MATCH_HW].value, 1u);

    session.open_summary();
    EXPECT_FALSE(set("camera_type", "unused").accepted);  // clears the group: the rule refuses
    EXPECT_EQ(session.editor_copy[gp::CT_AS].value, 0u);
    cancel();
    EXPECT_EQ(model.general_parameters[gp::CT_AS].value, 1u);  // cancel commits nothing

    session.open_summary();
    session.editor_copy[gp::PCK_FREQ].value += 1;
    EXPECT_TRUE(accept().accepted);
    EXPECT_EQ(model.general_parameters[gp::GEN_MATCH_HW].value, 0u);
    EXPECT_EQ(model.general_parameters[gp::PCK_FREQ].value, session.editor_copy[gp::PCK_FREQ].value);
}

// The accept's own checks look at a few relations only; after them the whole
// validation runs, so a sub-form's accepted choice that a rule refuses (an
// output clock or a trigger whose signal is left unknown) is reported and
// nothing is committed.
TEST(SummaryAccept, RunsTheWholeValidationAfterItsOwnChecks) {
    struct Case {
        const char* name;
        std::string product;
        FormId form;
        const char* item;
        int row;
        std::string report;
    };
    const Case cases[] = {
        {"an output clock of an unknown signal", COLOUR, FormId::pixel_clock, "send_to_external_circuit", 1,
         " - General parameter error (output pclk signal information).\n"},
        {"a trigger of unknown kind, colour", COLOUR, FormId::grab, "grab_mode", 1,
         " - General parameter error (grab trigger info.).\n"},
        {"a trigger of unknown kind, monochrome", MONO, FormId::grab, "grab_mode", 1,
         " - General parameter error (grab trigger info.).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorDriver editor;
        editor.open(shipped(c.product));
        const ValueSet description = editor.model.general_parameters;
        std::vector<std::string> reports, progress;
        editor.session.callbacks.report = [&](const ValidationOutcome& outcome) { reports.push_back(outcome.report); };
        editor.session.callbacks.progress = [&](std::string_view text) { progress.emplace_back(text); };
        editor.open_form(c.form);
        ASSERT_TRUE(editor.pick(editor.item(c.item), c.row).accepted);
        ASSERT_TRUE(editor.accept().accepted);
        const Outcome refused = editor.accept();
        EXPECT_FALSE(refused.accepted);
        EXPECT_EQ(refused.messages, Messages{"Select the appropriate menu to correct error"});
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        // The progress on the message line, then the form's own line again.
        EXPECT_EQ(progress, (std::vector<std::string>{" ", "Validating the values listed ...", " ", ""}));
        EXPECT_EQ(editor.session.form().id, FormId::summary);
        for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
            EXPECT_EQ(editor.model.general_parameters[i].value, description[i].value) << general_parameter_name(i);
    }
}

// Every row of every list of every sub-form, picked and accepted on both
// shipped products: whatever the summary then commits passes the whole
// validation.
TEST(SummaryAccept, CommitsNoDescriptionTheValidationRefuses) {
    int commits = 0;
    for (const std::string& product : {MONO, COLOUR}) {
        for (FormId form : {FormId::video_signal, FormId::timings, FormId::pixel_clock, FormId::sync, FormId::exposure,
                            FormId::grab}) {
            const int items = static_cast<int>(form_definition(form).items.size());
            for (int item = 0; item < items; ++item) {
                EditorDriver probe(shipped(product), form);
                const std::optional<Rows> rows = probe.rows(item);
                for (int row = 0; rows && row < static_cast<int>(rows->size()); ++row) {
                    const FormDefinition& definition = form_definition(form);
                    SCOPED_TRACE(product + " " + definition.name + " " + definition.items[item].name + " row " +
                                 std::to_string(row));
                    EditorDriver editor(shipped(product), form);
                    if (!editor.pick(item, row).accepted || !editor.accept().accepted) continue;
                    if (!editor.accept().accepted) continue;
                    ++commits;
                    EXPECT_EQ(validate_description(editor.model, editor.model.general_parameters).count, 0);
                }
            }
        }
    }
    EXPECT_GT(commits, 50);  // most picks are sound and commit
}

// ESC asks the quit question through the front end's question: "n" keeps the
// form and its changes.
TEST(SummaryCancel, AsksTheQuitQuestionAndNKeepsTheForm) {
    EditorDriver editor;
    editor.open(shipped(MONO), {}, RS170);
    std::vector<EditorQuestion> asked;
    char answer = 'n';
    editor.session.callbacks.question = [&](const EditorQuestion& question) {
        asked.push_back(question);
        return answer;
    };
    editor.open_form(FormId::grab);
    ASSERT_TRUE(editor.set(grab_item::MODE, "with trigger").accepted);
    EXPECT_FALSE(editor.cancel().accepted);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lines, std::vector<std::string>{ui::QUIT_QUESTION});
    EXPECT_TRUE(asked[0].yes_no);
    EXPECT_EQ(editor.session.form().id, FormId::grab);
    EXPECT_EQ(editor.value(gp::GRB_MD_W_TRG), 1u);
    answer = 'Y';
    EXPECT_TRUE(editor.cancel().accepted);
    EXPECT_EQ(editor.session.form().id, FormId::summary);
    EXPECT_EQ(editor.session.editor_copy[gp::GRB_MD_W_TRG].value, 0u);
}

}  // namespace
}  // namespace grabtune::editor_test
