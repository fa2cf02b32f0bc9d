// The forms' tables against their item numbers and display ids: a row for
// every number, in its order, and a rule on every row a user can change.
#include <gtest/gtest.h>

#include <string>

#include "editor/exposure_form.hpp"
#include "editor/form_definition.hpp"
#include "editor/grab_form.hpp"
#include "editor/pixel_clock_form.hpp"
#include "editor/summary_form.hpp"
#include "editor/sync_form.hpp"
#include "editor/timings_form.hpp"
#include "editor/video_signal_form.hpp"

namespace grabtune {
namespace {

struct TableCase {
    FormId id;
    int count;              // the form's item numbers
    const char* last_name;  // the item of number count - 1
};

constexpr TableCase tables[] = {
    {FormId::summary, summary_item::COUNT, "grab_type"},
    {FormId::video_signal, video_signal_item::COUNT, "hue"},
    {FormId::timings, timings_item::COUNT, "pixel_clock"},
    {FormId::pixel_clock, pixel_clock_item::COUNT, "output_polarity"},
    {FormId::sync, sync_item::COUNT, "sync_video_signal_type"},
    {FormId::sync_detail, sync_detail_item::COUNT, "equal_pulses"},
    {FormId::exposure, exposure_item::COUNT, "t1_clk"},
    {FormId::grab, grab_item::COUNT, "polarity"},
};

TEST(FormTables, EachTableHasARowForEveryItemNumber) {
    for (const TableCase& table : tables) {
        const FormDefinition& form = form_definition(table.id);
        SCOPED_TRACE(form.name);
        ASSERT_EQ(static_cast<int>(form.items.size()), table.count);
        EXPECT_EQ(std::string(form.items[table.count - 1].name), table.last_name);
    }
}

TEST(FormTables, SpotChecksOfItemNumbersInsideTheTables) {
    EXPECT_EQ(std::string(form_definition(FormId::timings).items[timings_item::VSYNC].name), "sync_lines");
    EXPECT_EQ(std::string(form_definition(FormId::exposure).items[exposure_item::DELAYED].name),
              "exposure_signal_delayed_from_trigger_event");
    EXPECT_EQ(std::string(form_definition(FormId::sync_detail).items[sync_detail_item::SERRATION].name),
              "serr_pulses");
    EXPECT_EQ(std::string(form_definition(FormId::sync).items[sync_item::MORE].name), "more");
}

// The rules set display texts by id: the ids name the table's displays.
TEST(FormTables, DisplayIdsNameTheTablesDisplays) {
    const FormDefinition& timings = form_definition(FormId::timings);
    ASSERT_EQ(static_cast<int>(timings.displays.size()), timings_display::COUNT);
    EXPECT_EQ(std::string(timings.displays[timings_display::LINE_FREQUENCY].name), "line_frequency");
    EXPECT_EQ(std::string(timings.displays[timings_display::FRAME_FREQUENCY].name), "frame_frequency");
    EXPECT_EQ(std::string(timings.displays[timings_display::VERTICAL_TOTAL].name), "vertical_total");
    EXPECT_EQ(std::string(timings.displays[timings_display::LINE_PICTURE].name), "line_picture");
    for (const TableCase& table : tables) {
        if (table.id == FormId::timings) continue;
        EXPECT_TRUE(form_definition(table.id).displays.empty()) << form_definition(table.id).name;
    }
}

// A field a user can change has a check (else any text passes), and a
// choice field a list, of its own or of its form.
TEST(FormTables, EveryChangeableFieldHasACheckAndEveryChoiceFieldAList) {
    for (const TableCase& table : tables) {
        const FormDefinition& form = form_definition(table.id);
        for (const ItemSpec& item : form.items) {
            if (item.kind != ItemKind::field || item.display_only) continue;
            SCOPED_TRACE(std::string(form.name) + " " + item.name);
            EXPECT_TRUE(item.check || !item.rule.pairs.empty() || form.rules.check);
            if (item.choice) {
                EXPECT_TRUE(item.list || !item.rule.rows.empty() || form.rules.choice_list);
            }
        }
    }
}

}  // namespace
}  // namespace grabtune
