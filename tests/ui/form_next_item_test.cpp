// The item a key handler names with sfm_nextitem becomes current when the
// handler returns, before the next key is read.
#include <gtest/gtest.h>

#include "ui/form.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

TEST(FormNextItem, AHandlerKeepingTheCursorLeavesTheNextTabItsMove) {
    auto form = fm_def(2, 5, 8, 40, Attr::normal, Border::double_line);
    std::string first, second;
    fld_def(*form, 1, 2, "First: ", -1, "XXXX", &first);
    fld_def(*form, 2, 2, "Second: ", -1, "XXXX", &second);
    Form* running = form.get();
    et_rplevnt(key::F2, [running](EventContext&) {
        sfm_nextitem(0, *running);  // as a choice list does: the cursor stays
        return Action::done;
    }, form->events);
    ScreenScript script;
    script.press(key::F2).press(key::TAB).type("ab").press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "ab");
}

}  // namespace
}  // namespace grabtune::ui
