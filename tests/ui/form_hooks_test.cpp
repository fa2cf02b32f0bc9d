// The hooks a program hangs on a form: the validation of a field, the exit
// check and the start function, and what accept and cancel write back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form.hpp"
#include "two_fields.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

TEST(FormHooks, ValidationRunsWhenAChangedFieldIsLeftAndForFieldsNotYetAcceptedOnAccept) {
    TwoFields f(" Hooks ");
    std::vector<std::string> checked;
    f.one->validation = [&checked](Form&, Item& item) {
        checked.push_back(fld_get(item));
        return 1;
    };
    f.two->validation = f.one->validation;
    ScreenScript script;
    script.press(key::TAB).press(key::BACKTAB);   // unchanged: no check
    script.type("x").press(key::TAB).press(key::BACKTAB).press(key::TAB);  // checked once
    script.type("y").press(key::BACKTAB).type("z").press(key::F10);  // leaving "y", then "z" on F10
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(checked, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(f.first, "z");
    EXPECT_EQ(f.second, "y");

    // A field marked verified is not checked again on accept.
    checked.clear();
    script.then([&f] { fld_put(*f.two, "w", true); field_mark_verified(*f.two); }).press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(f.second, "w");
}

TEST(FormHooks, TheExitCheckKeepsTheFormOpenUntilItAgreesAndValuesAreWrittenOnlyThen) {
    TwoFields f(" Hooks ");
    std::vector<std::string> seen;  // the bound value while the check runs
    f.form->exit_check = [&](Form& form) {
        seen.push_back(f.first);
        if (fld_get(*f.two) == "ok") return 1;
        sfm_nextitem(1, form);
        return 0;
    };
    CellPosition after_refusal;
    ScreenScript script;
    script.type("new").press(key::F10).then([&] { after_refusal = screen_cursor_position(); });
    script.type("ok").press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(after_refusal.row, 5);  // in field "Two"
    EXPECT_EQ(f.first, "new");
    EXPECT_EQ(f.second, "ok");
}

TEST(FormHooks, CancelAsksWhenToldToAndWritesNothing) {
    TwoFields f(" Hooks ");
    sfm_opt(*f.form, FormOption::quit_confirmation, true);
    ScreenScript script;
    script.type("new").press(key::ESC).look().type("xn").look();  // "x" beeps, "n" goes back
    script.press(key::ESC).type("y");
    EXPECT_EQ(fm_proc(0, *f.form), FM_CANCEL);
    EXPECT_TRUE(script.shown(0, QUIT_QUESTION));
    EXPECT_FALSE(script.shown(1, QUIT_QUESTION));
    EXPECT_TRUE(script.shown(1, "One: new "));
    EXPECT_EQ(f.first, "a");
}

TEST(FormHooks, TheStartFunctionRunsBeforeTheFirstEventAndChoosesTheFirstItem) {
    TwoFields f(" Hooks ");
    int starts = 0;
    f.form->start = [&](Form& form) {
        ++starts;
        fld_put(*f.one, "set");
        sfm_nextitem(1, form);
        return 1;
    };
    ScreenScript script;
    script.look().type("2").press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(script.shown(0, "One: set "));
    EXPECT_EQ(f.first, "set");
    EXPECT_EQ(f.second, "2");
}

}  // namespace
}  // namespace grabtune::ui
