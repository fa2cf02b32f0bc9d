// The item a program function asks for (sfm_nextitem) becomes current as
// soon as the function has run, also when it is a bound handler that
// finishes the event itself.
#include <gtest/gtest.h>

#include "ui/form.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

TEST(FormNextItem, TheItemABoundHandlerAsksForIsCurrentRightAfterIt) {
    std::string a, b, c;
    auto form = fm_def(2, 5, 8, 40, Attr::normal, Border::double_line);
    fld_def(*form, 1, 2, "A: ", -1, "XXXX", &a);
    fld_def(*form, 2, 2, "B: ", -1, "XXXX", &b);
    fld_def(*form, 3, 2, "C: ", -1, "XXXX", &c);
    bool stay = true;  // F2 keeps the current item, else it asks for the first
    et_rplevnt(key::F2, [&](EventContext& context) {
        sfm_nextitem(stay ? context.form->current : 0, *context.form);
        return Action::done;
    }, form->events);

    ScreenScript script;
    script.press(key::TAB).press(key::F2).press(key::TAB).type("c");  // on from B to C
    script.then([&] { stay = false; }).press(key::F2).type("a");      // back to A at once
    script.press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "");
    EXPECT_EQ(c, "c");
}

}  // namespace
}  // namespace grabtune::ui
