// A scrollable form shows every row it holds, also the display-only rows
// past the last one the cursor can reach: Down there, Page Down, End and the
// scroll bar bring them into view, and a key typed brings the cursor's row
// back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ui/form.hpp"
#include "ui/text.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// Four rows of the window (screen rows 3 to 6) over a virtual area of 14
// rows: fields F0 to F3 on rows 0 to 3, display-only P4 to P9 on rows 4 to
// 9, nothing below. The view's first row goes from 0 to 6.
struct ScrollingForm {
    std::unique_ptr<Form> form = fm_def(2, 5, 6, 40, Attr::normal, Border::single_line);
    std::array<std::string, 10> texts{};

    ScrollingForm() {
        form_virtual(*form, 14, 38);
        for (int row = 0; row < 10; ++row) {
            Item* item = fld_def(*form, row, 1, (row < 4 ? "F" : "P") + std::to_string(row) + ": ", -1, "XXXX",
                                 &texts[static_cast<std::size_t>(row)]);
            if (row >= 4) sf_opt(*item, FieldOption::display_only, true);
        }
    }
};

struct ScrollCase {
    const char* name;
    std::vector<Event> events;
    int top;      // the view's first row afterwards
    int current;  // the current item afterwards
};

std::vector<Event> repeated(int code, int times) {
    return std::vector<Event>(static_cast<std::size_t>(times), Event{code});
}

TEST(FormScroll, TheRowsPastTheLastSelectableOneComeIntoView) {
    const Event bar_lower_half{mouse::LEFT_PRESS, 6, 44};
    const ScrollCase cases[] = {
        {"Down to the last field", repeated(key::DOWN, 3), 0, 3},
        {"Down there scrolls a row", repeated(key::DOWN, 4), 1, 3},
        {"Down scrolls to the last row", repeated(key::DOWN, 9), 6, 3},
        {"Down at the end wraps", repeated(key::DOWN, 10), 0, 0},
        {"Up on the first field wraps", repeated(key::UP, 1), 0, 3},
        {"Page Down: the last field at the view's top", repeated(key::PAGE_DOWN, 1), 3, 3},
        {"Page Down again: the last rows", repeated(key::PAGE_DOWN, 2), 6, 3},
        {"Page Up there goes to the first field", {Event{key::PAGE_DOWN}, Event{key::PAGE_DOWN}, Event{key::PAGE_UP}}, 0, 0},
        {"End", {Event{key::END}}, 6, 3},
        {"Home after End", {Event{key::END}, Event{key::HOME}}, 0, 0},
        {"the scroll bar's lower half pages", {bar_lower_half}, 3, 3},
        {"a key typed shows the cursor's row", {Event{key::END}, Event{'x'}}, 3, 3},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollingForm scrolling;
        Form& form = *scrolling.form;
        int top = -1, current = -1;
        ScreenScript script;
        for (const Event& event : c.events) script.press(event);
        script.look().then([&] {
            top = form.top;
            current = form.current;
        });
        script.press(key::ESC);
        EXPECT_EQ(fm_proc(0, form), FM_CANCEL);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(current, c.current);
        // The window shows the four rows from the view's first one.
        ASSERT_EQ(script.looks().size(), 1u);
        EXPECT_TRUE(script.shown(0, "│ " + std::string(c.top < 4 ? "F" : "P") + std::to_string(c.top) + ": "));
        EXPECT_TRUE(script.shown(0, "│ " + std::string(c.top + 3 < 4 ? "F" : "P") + std::to_string(c.top + 3) + ": "));
    }
}

// The scroll bar's thumb stands for the rows the view can reach: at the
// track's top at the form's start and at its bottom at the form's end (the
// empty rows of the virtual area below are no place to scroll to).
TEST(FormScroll, TheThumbReachesTheTracksEndWithTheView) {
    constexpr int BAR_COL = 44, TRACK_TOP = 4, TRACK_BOTTOM = 5;  // between the arrows on rows 3 and 6
    ScrollingForm scrolling;
    ScreenScript script;
    script.look().press(key::END).look().press(key::HOME).look().press(key::ESC);
    EXPECT_EQ(fm_proc(0, *scrolling.form), FM_CANCEL);
    ASSERT_EQ(script.looks().size(), 3u);
    auto thumb_row = [&script](std::size_t look) {
        for (int row = TRACK_TOP; row <= TRACK_BOTTOM; ++row) {
            const std::u32string cells = utf8_to_u32(script.looks()[look][static_cast<std::size_t>(row)]);
            if (cells.size() > BAR_COL && cells[BAR_COL] == U'█') return row;
        }
        return -1;
    };
    EXPECT_EQ(thumb_row(0), TRACK_TOP);
    EXPECT_EQ(thumb_row(1), TRACK_BOTTOM);
    EXPECT_EQ(thumb_row(2), TRACK_TOP);
}

// Without rows the cursor cannot reach, Down and Up wrap as before and Home
// and End stay in the field's text.
TEST(FormScroll, AFormWithoutUnreachableRowsKeepsItsKeys) {
    auto form = fm_def(2, 5, 6, 40, Attr::normal, Border::single_line);
    std::string text = "abc";
    fld_def(*form, 1, 1, "T: ", -1, "XXXXXX", &text);
    ScreenScript script;
    script.press(key::DOWN).press(key::END).type("d").press(key::HOME).type("z").press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_EQ(text, "zabcd");
}

}  // namespace
}  // namespace grabtune::ui
