// An editor form that cannot be built shows its own memory text and is not
// run; the form below it stays open and nothing is committed. A question
// whose dialog cannot be built takes its first answer. A rule check that runs
// out of memory shows the editor's memory text and accepts the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/screens/editor_screen.hpp"
#include "editor/summary_form.hpp"
#include "editor/sync_form.hpp"
#include "editor/timings_form.hpp"
#include "failing_allocation.hpp"
#include "model/capability_options.hpp"
#include "model/product_model.hpp"
#include "ui/form.hpp"
#include "ui/screen.hpp"
#include "ui_script.hpp"

namespace grabtune {
namespace {

using test::failing_from;
using test::failing_size;

bool run_without_memory(EditorSession& session) {
    failing_size = sizeof(ui::Form);
    const bool built = run_editor_form(session);
    failing_size = 0;
    return built;
}

TEST(EditorMemory, AFormThatCannotBeBuiltShowsItsOwnTextAndChangesNothing) {
    ui::ScreenScript script;  // no events: a form that did run would end the test
    ProductModel model;
    create(model);
    const std::uint32_t clock = model.general_parameters[gp::PCK_FREQ].value;
    EditorSession session(model);

    session.open_summary();
    session.editor_copy[gp::PCK_FREQ].value = clock + 1;
    session.press(summary_item::TIMINGS);
    ASSERT_EQ(session.depth(), 2);
    EXPECT_FALSE(run_without_memory(session));
    EXPECT_EQ(session.depth(), 1);  // back on the summary, its change kept
    EXPECT_EQ(session.editor_copy[gp::PCK_FREQ].value, clock + 1);
    EXPECT_EQ(ui::screen_text()[ui::STATUS_LINE_ROW], "Insufficient memory to get the video type editor!!");

    EXPECT_FALSE(run_without_memory(session));
    EXPECT_FALSE(session.is_open());
    EXPECT_EQ(model.general_parameters[gp::PCK_FREQ].value, clock);
    EXPECT_EQ(ui::screen_text()[ui::STATUS_LINE_ROW], SUMMARY_MEMORY_TEXT);
}

// The detail form works on the main form's values: when it cannot be built
// the main form stays open with them.
TEST(EditorMemory, TheSyncDetailFormThatCannotBeBuiltLeavesTheMainForm) {
    ui::ScreenScript script;
    ProductModel model;
    create(model);
    EditorSession session(model);

    session.open_summary();
    session.press(summary_item::SYNC);
    session.top().current = sync_item::FORMAT;
    ASSERT_TRUE(session.enter_text(sync_item::FORMAT, "digital").accepted);
    session.press(sync_item::MORE);
    ASSERT_EQ(session.form().id, FormId::sync_detail);
    EXPECT_FALSE(run_without_memory(session));
    ASSERT_EQ(session.depth(), 2);
    EXPECT_EQ(session.form().id, FormId::sync);
    EXPECT_EQ(session.form_copy[gp::SYC_DIG].value, 1u);
    EXPECT_EQ(ui::screen_text()[ui::STATUS_LINE_ROW], SYNC_MEMORY_TEXT);
}

// A rule check whose report cannot grow: the editor's own memory text, and
// the field is accepted.
TEST(EditorMemory, ARuleCheckOutOfMemoryShowsTheEditorsTextAndAcceptsTheField) {
    ProductModel model;
    create(model);
    EditorSession session(model);
    session.open_summary();
    // "unused" clears the camera type: the rule's message is the first block
    // this large that the check allocates.
    failing_from = 40;
    const Outcome outcome = session.enter_text(summary_item::CAMERA_TYPE, "unused");
    failing_from = 0;
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Insufficient memory to correctly use the editor"});
    EXPECT_EQ(session.item_text(summary_item::CAMERA_TYPE), "unknown");
}

// The terminal's question dialog that cannot be made answers with its
// field's first content: after a new pixel clock, A keeps the durations.
TEST(EditorMemory, AQuestionWhoseDialogCannotBeMadeTakesItsFirstAnswer) {
    ui::ScreenScript script;  // no events: a dialog that did run would end the test
    ProductModel model;
    create(model);
    init_capability_options();
    capability_options[opt::PCLK_FREQ_LIMIT] = {"PCLK_FREQ_LIMIT", 1, {{1000000, 40000000, 1000000, 80000000}}};
    EditorSession session(model, terminal_editor_session().callbacks);
    session.open_summary();
    session.press(summary_item::TIMINGS);
    ASSERT_TRUE(session.move_to(timings_item::PIXEL_CLOCK).accepted);
    failing_size = sizeof(ui::Form);
    const Outcome outcome = session.enter_text(timings_item::PIXEL_CLOCK, "13500000");
    failing_size = 0;
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(session.form_copy[gp::VDT_HSYNC].value, 65u);  // 4.8 us at 13.5 MHz
    EXPECT_EQ(session.item_text(timings_item::SYNC_USEC), "4.81");
    init_capability_options();
}

}  // namespace
}  // namespace grabtune
