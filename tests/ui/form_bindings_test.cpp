// Bindings per form: a form's own table comes before the global one, and a
// form nested in it never sees its bindings.
#include <gtest/gtest.h>

#include "ui/form.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// Returning done finishes the event here, so a counted key goes no further. The count is held by
// reference and must outlive the form whose table holds the handler.
Handler counting(int& count) {
    return [&count](EventContext&) {
        ++count;
        return Action::done;
    };
}

TEST(FormBindings, ANestedFormSeesItsOwnAndTheGlobalBindingsButNotItsParents) {
    EventBinding right_quits(form_events(), mouse::RIGHT_PRESS, kit_action(Action::quit));
    int parent_f2 = 0, child_f2 = 0, child_result = -1;
    std::string text, child_text, label = " Open ";
    auto parent = fm_def(2, 5, 10, 60, Attr::normal, Border::double_line, " Parent ");
    fld_def(*parent, 1, 2, "Text: ", -1, "XXXX", &text);
    pb_def(*parent, 3, 2, label, [&](Form&, Item&) {
        auto child = fm_def(5, 10, 6, 40, Attr::normal, Border::double_line, " Child ");
        fld_def(*child, 1, 2, "Text: ", -1, "XXXX", &child_text);
        // Bound in the child's own table, not the parent's, so F2 has a separate counter on each
        // level.
        et_rplevnt(key::F2, counting(child_f2), child->events);
        child_result = fm_proc(0, *child);
        return PB_STAY;
    });
    et_rplevnt(key::F2, counting(parent_f2), parent->events);

    ScreenScript script;
    script.press(key::F2).press(key::TAB).press(key::ENTER);        // the child runs
    // The child binds no right press, so the global binding quits it with FM_CANCEL. PB_STAY then
    // leaves the parent running for the last F2 and ESC.
    script.press(key::F2).look().press(Event{mouse::RIGHT_PRESS, 7, 20});  // the global quit
    script.press(key::F2).press(key::ESC);
    EXPECT_EQ(fm_proc(0, *parent), FM_CANCEL);
    EXPECT_TRUE(script.finished());
    // The parent counts the F2 before the child opens and the one after it closes. The F2 in
    // between reaches the child alone, hence 2 and 1.
    EXPECT_EQ(parent_f2, 2);
    EXPECT_EQ(child_f2, 1);
    EXPECT_EQ(child_result, FM_CANCEL);
    EXPECT_TRUE(script.shown(0, " Child "));
}

TEST(FormBindings, AFormsOwnBindingReplacesTheGlobalOneAndEtRplevntPutsBackWhatItReplaced) {
    EventBinding right_quits(form_events(), mouse::RIGHT_PRESS, kit_action(Action::quit));
    auto form = fm_def(2, 5, 6, 40, Attr::normal, Border::double_line);
    std::string text;
    fld_def(*form, 1, 2, "Text: ", -1, "XXXX", &text);
    Handler previous = et_rplevnt(mouse::RIGHT_PRESS, kit_action(Action::accept), form->events);
    EXPECT_FALSE(previous);  // a form's table starts empty: the global bindings apply
    ScreenScript script;
    script.type("ab").press(Event{mouse::RIGHT_PRESS, 3, 8});
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_EQ(text, "ab");

    // Putting back the empty handler takes the form's own binding away, so the same press now
    // reaches the global quit. The form ends with FM_CANCEL, "cd" is dropped and the text stays
    // "ab".
    et_rplevnt(mouse::RIGHT_PRESS, std::move(previous), form->events);
    script.type("cd").press(Event{mouse::RIGHT_PRESS, 3, 8});
    EXPECT_EQ(fm_proc(0, *form), FM_CANCEL);
    EXPECT_EQ(text, "ab");
}

}  // namespace
}  // namespace grabtune::ui
