// Changes to many items of a running form at once: fm_batch draws the form
// once, after all of them.
#include <gtest/gtest.h>

#include "two_fields.hpp"
#include "ui/form.hpp"
#include "ui/screen.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

TEST(FormBatch, TheSettersWithinABatchDrawTheRunningFormOnceAfterThem) {
    TwoFields f(" Batch ");
    int shows = 0;
    int alone = 0, batched = 0, nested = 0;
    ScreenScript script;
    script.then([&] {
        // The probe runs between two events of fm_proc, so the form is running and a setter draws
        // at once. The counting display takes the place of the current one, which comes back
        // before the form goes on, so its later draws are not counted.
        const Display before = screen_set_display(Display{[&shows](const CellGrid&, int, int) { ++shows; }, {}});
        fld_put(*f.one, "x");
        alone = shows;
        shows = 0;
        fm_batch(*f.form, [&] {
            fld_put(*f.one, "yy");
            sf_att(*f.one, Attr::inactive);
            fld_put(*f.two, "zz");
            fm_batch(*f.form, [&] { sf_opt(*f.two, FieldOption::skip, true); });
            // Read once the inner batch has ended but still inside the outer one: 0 shows that
            // only the end of the outermost batch draws.
            nested = shows;
        });
        batched = shows;
        screen_set_display(before);
    });
    script.look().press(key::ESC);
    EXPECT_EQ(fm_proc(0, *f.form), FM_CANCEL);
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(batched, 1);
    EXPECT_TRUE(script.shown(0, "One: yy"));
    EXPECT_TRUE(script.shown(0, "Two: zz"));
}

}  // namespace
}  // namespace grabtune::ui
