// A choice list accepted by a double click uses the whole click: the release
// that follows does not reach the button the list covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/choice_list.hpp"
#include "ui/form.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// The field's data starts at screen row 4, column 13; its list opens below
// it with its first row at row 6 from column 13, over the button's label
// at row 6, columns 8 to 14.
constexpr int LIST_ROW = 6, LIST_COL = 13, BUTTON_COL = 9;

struct ClickCase {
    const char* name;
    std::vector<Event> after;  // what follows the accepting double click
    int presses;
};

TEST(ChoiceListClick, TheDoubleClickThatAcceptsARowKeepsItsReleaseFromWhatTheListCovered) {
    const Event release_on_row{mouse::LEFT_RELEASE, LIST_ROW, LIST_COL};
    const Event press_on_button{mouse::LEFT_PRESS, LIST_ROW, BUTTON_COL};
    const Event release_on_button{mouse::LEFT_RELEASE, LIST_ROW, BUTTON_COL};
    const ClickCase cases[] = {
        {"its release is used up", {release_on_row}, 0},
        {"a click after it is whole", {release_on_row, press_on_button, release_on_button}, 1},
        {"a lost release leaves the next click whole", {press_on_button, release_on_button}, 1},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "none", label = " Press ";
        int presses = 0;
        auto form = fm_def(2, 5, 10, 50, Attr::normal, Border::double_line);
        Item* field = fld_def(*form, 1, 2, "One: ", -1, "XXXXXXXX", &text);
        pb_def(*form, 3, 2, label, [&presses](Form&, Item&) {
            ++presses;
            return PB_STAY;
        });
        auto list = mf_def(2, 8);
        mf_rowins(*list, "first");
        mf_rowins(*list, "second");
        sf_clist(*field, list.get());

        ScreenScript script;
        script.press(key::F2);
        script.press(Event{mouse::LEFT_PRESS, LIST_ROW, LIST_COL}).press(release_on_row);
        script.press(Event{mouse::LEFT_DOUBLE, LIST_ROW, LIST_COL});
        for (const Event& event : c.after) script.press(event);
        script.press(key::F10);
        EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(text, "first");
        EXPECT_EQ(presses, c.presses);
    }
}

}  // namespace
}  // namespace grabtune::ui
