// Where the cursor goes when it has nowhere else to go, and when a handler
// bound on the form asks for an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form.hpp"
#include "two_fields.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// The only selectable field: Tab checks a changed text as leaving would, and
// the field is entered afresh, so the next key replaces its text.
TEST(FormCursor, TabOnTheOnlySelectableFieldChecksIt) {
    TwoFields f(" Cursor ");
    sf_opt(*f.two, FieldOption::skip, true);
    std::vector<std::string> checked;
    f.one->validation = [&checked](Form&, Item& item) {
        checked.push_back(fld_get(item));
        return 1;
    };
    ScreenScript script;
    script.press(key::TAB);                        // unchanged: no check
    script.type("x").press(key::TAB).type("y").press(key::DOWN).press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(checked, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(f.first, "y");
}

// A check that makes the next field selectable: Tab goes on to it.
TEST(FormCursor, TabChoosesTheNextItemAfterTheCheck) {
    TwoFields f(" Cursor ");
    sf_opt(*f.two, FieldOption::skip, true);
    f.one->validation = [&f](Form&, Item&) {
        sf_opt(*f.two, FieldOption::skip, false);
        return 1;
    };
    ScreenScript script;
    script.type("x").press(key::TAB).type("z").press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(f.first, "x");
    EXPECT_EQ(f.second, "z");
}

// A click on a field that the check of the field left makes skipped: the
// cursor stays where it was, and what is typed next goes there.
TEST(FormCursor, AClickOnAFieldTheCheckSkipsLeavesTheCursor) {
    TwoFields f(" Cursor ");
    f.one->validation = [&f](Form&, Item&) {
        sf_opt(*f.two, FieldOption::skip, true);
        return 1;
    };
    const int two_row = 2 + 1 + 2, two_col = 5 + 1 + 2;  // the window's top and left, the border, the field
    ScreenScript script;
    script.type("x").press(Event{mouse::LEFT_RELEASE, two_row, two_col}).type("z").press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(f.first, "z");
    EXPECT_EQ(f.second, "b");
}

TEST(FormCursor, TheItemABoundHandlerAsksForBecomesCurrentAtOnce) {
    TwoFields f(" Cursor ");
    et_rplevnt(key::F2, [](EventContext& context) {
        sfm_nextitem(1, *context.form);
        return Action::done;
    }, f.form->events);
    ScreenScript script;
    script.press(key::F2).type("q").press(key::BACKTAB).type("p").press(key::F10);
    EXPECT_EQ(fm_proc(0, *f.form), FM_ACCEPT);
    EXPECT_EQ(f.second, "q");
    EXPECT_EQ(f.first, "p");
}

}  // namespace
}  // namespace grabtune::ui
