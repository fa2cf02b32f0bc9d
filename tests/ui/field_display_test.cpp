// What a field shows of a text longer than its columns.
#include <gtest/gtest.h>

#include <string>

#include "ui/form.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// A shortened field shows a long name's start and end until the cursor
// comes into it, then the text itself; a plain one shows the text's start.
TEST(FieldDisplay, AShortenedFieldKeepsTheEndOfALongTextInSightWhileNotEdited) {
    std::string plain = "kestrel_m_rs170.dcf", name = "kestrel_m_rs170.dcf";
    auto form = fm_def(2, 5, 6, 50, Attr::normal, Border::double_line);
    Item* first = fld_def(*form, 1, 2, "One: ", -1, std::string(40, 'X'), &plain);
    Item* second = fld_def(*form, 2, 2, "Two: ", -1, std::string(40, 'X'), &name);
    first->display_width = second->display_width = 12;
    second->shortened = true;
    ScreenScript script;
    script.look().press(key::TAB).look().press(key::TAB).look().press(key::ESC);
    EXPECT_EQ(fm_proc(0, *form), FM_CANCEL);
    EXPECT_TRUE(script.shown(0, "║  One: kestrel_m_rs "));
    EXPECT_TRUE(script.shown(0, "║  Two: kestr~70.dcf "));
    EXPECT_TRUE(script.shown(1, "║  Two: kestrel_m_rs "));  // being edited
    EXPECT_TRUE(script.shown(2, "║  Two: kestr~70.dcf "));
    EXPECT_EQ(name, "kestrel_m_rs170.dcf");
}

}  // namespace
}  // namespace grabtune::ui
