// An action that runs out of memory is abandoned with its own text, and what
// it had built leaves the screen with it.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "shell/screens/guarded.hpp"
#include "ui/form.hpp"
#include "ui/screen.hpp"

namespace grabtune {
namespace {

constexpr const char* MEMORY_TEXT = "Insufficient memory to get the video type editor!!";

TEST(RunGuarded, AnAllocationFailureAbandonsTheActionAndShowsItsText) {
    ui::screen_clear();
    bool reached_the_end = false;
    EXPECT_FALSE(run_guarded(MEMORY_TEXT, [&] {
        auto form = ui::fm_def(2, 5, 6, 50, ui::Attr::normal, ui::Border::double_line, " Video signal ");
        form->start = [](ui::Form&) -> int { throw std::bad_alloc(); };
        ui::fm_proc(0, *form);
        reached_the_end = true;
    }));
    EXPECT_FALSE(reached_the_end);
    std::vector<std::string> screen = ui::screen_text();
    EXPECT_EQ(screen[2], "");  // the form's window went with it
    EXPECT_EQ(screen[ui::STATUS_LINE_ROW], MEMORY_TEXT);
}

TEST(RunGuarded, AMenuFunctionThatRunsOutOfMemoryGivesZeroAndTheMenuGoesOn) {
    ui::screen_clear();
    ui::Menu menu;
    ui::MenuFunction plain = guarded([](ui::Menu&) { return ui::MENU_END; }, MEMORY_TEXT);
    ui::MenuFunction failing = guarded([](ui::Menu&) -> int { throw std::bad_alloc(); }, MEMORY_TEXT);
    ui::status_line_write("");
    EXPECT_EQ(plain(menu), ui::MENU_END);
    EXPECT_EQ(ui::screen_text()[ui::STATUS_LINE_ROW], "");
    EXPECT_EQ(failing(menu), 0);
    EXPECT_EQ(ui::screen_text()[ui::STATUS_LINE_ROW], MEMORY_TEXT);
}

}  // namespace
}  // namespace grabtune
