// The exposure form driven through the editor session: texts, cleared
// flags, the timers' seconds and counts, the lists against the product's
// options, the field checks and the exit check.
#include <gtest/gtest.h>

#include "editor/exposure_form.hpp"
#include "editor/summary_form.hpp"
#include "editor/value_text_slots.hpp"
#include "form_session_fixture.hpp"
#include "model/value_texts.hpp"

namespace grabtune::editor_test {
namespace {

using namespace exposure_item;

// Shared by the field checks for texts that can't be read as a value or aren't in the item's list;
// some refusals show it twice.
const std::string INVALID = "Invalid parameter value";
const std::string NOT_NULL = "Timings must have a non null value";
const std::string SUM_FFFF = " - Exposure timers sum value is higher than max. supp. of 0xffff.";

// A digitizer with exposure control: both clocks (the asynchronous one at
// 1 MHz), division up to 128, delay, TTL signals, 24-bit timers.
Options exposure_product(Options extra = {}) {
    // Each test starts from this set and states only what differs. The 1 MHz asynchronous clock
    // makes one count equal one microsecond, which keeps the expected timer values easy to check
    // by hand.
    Options options = {option(opt::EXP_ASY_CLK_AV, 1),       option(opt::EXP_ASY_CLK_FREQ, 1000000),
                       option(opt::EXP_SYN_CLK_MAX_FREQ, 40000000), option(opt::EXP_CLK_DVED_AV, 1),
                       option(opt::EXP_PERD_CLKDVED_AV, 1),   option(opt::EXP_DEL_CLKDVED_AV, 1),
                       option(opt::EXP_NDEL_CLKDVED_AV, 1),   option(opt::EXP_CLK_MAXDIV_FACT, 128),
                       option(opt::EXP_DELYED_FR_TRG_AV, 1),  option(opt::EXP_TIMER_MAX_VALUE, 0xFFFFFF),
                       option(opt::EXP_NDEL_TRG_TTL_AV, 1),   option(opt::EXP_DEL_TRG_TTL_AV, 1),
                       option(opt::EXP_NDEL_OUT_TTL_AV, 1),   option(opt::EXP_DEL_OUT_TTL_AV, 1)};
    // Extras go last because a later setting of the same option replaces the earlier one. A test
    // passing EXP_CLK_MAXDIV_FACT 16 thus gets 16 and not the 128 above.
    options.insert(options.end(), extra.begin(), extra.end());
    return options;
}

// A periodic exposure on the synchronous clock of a 25 MHz pixel clock.
Changes periodic(Changes extra = {}) {
    // No division is set, so one count lasts 1 / 25000000 s, or 40 ns. Both timers are left out,
    // and a test that needs them non-zero adds them through extra.
    Changes changes = {{gp::PCK_FREQ, 25000000}, {gp::EXP_SYN_CLK, 1}, {gp::EXP_MD_PERD, 1},
                       {gp::EXP_OUT_TTL, 1},     {gp::EXP_OUT_POS, 1}};
    // Appended changes override the ones above, as when the negative polarity case sets
    // EXP_OUT_POS back to 0.
    changes.insert(changes.end(), extra.begin(), extra.end());
    return changes;
}

// An exposure on an external trigger, on the undivided asynchronous clock.
Changes triggered(Changes extra = {}) {
    // EXP_OUT_DLYD is left out, so only the second timer applies. Its 100 counts of the 1 MHz
    // clock last 0.0001 s.
    Changes changes = {{gp::EXP_ASY_CLK, 1}, {gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_EXT, 1},
                       {gp::EXP_TRG_TTL, 1}, {gp::EXP_TRG_POS, 1},  {gp::EXP_OUT_TTL, 1},
                       {gp::EXP_OUT_POS, 1}, {gp::EXP_OUT_T1, 100}};
    changes.insert(changes.end(), extra.begin(), extra.end());
    return changes;
}

// Starts a session with these options and changes on the exposure item of the summary, so an
// accepted form returns to a summary whose label can be read.
FormSession exposure_form(const Options& options, const Changes& changes) {
    return FormSession(options, changes, summary_item::EXPOSURE);
}

// The duration is what the user chose, so a new divider must recompute the count from the seconds
// and not the other way round. The steps build on each other: each expected number depends on the
// divider set before it.
TEST(ExposureForm, TheSecondsStayWhenTheDividerChangesAndTheCountsFollow) {
    FormSession form = exposure_form(exposure_product(), periodic());
    form.set_ok(CLOCK_USED, "bclk / 4");
    // 25 MHz / 4 = 6.25 MHz, so the 0.001 s typed next becomes 6250 counts.
    EXPECT_DOUBLE_EQ(form.session.run.exposure_clock_hz, 6.25e6);
    form.set_ok(T0_SECONDS, "0.001");
    EXPECT_EQ(form.value(gp::EXP_OUT_T0), 6250u);
    EXPECT_EQ(form.text(T0_SECONDS), "0.001");
    EXPECT_EQ(form.text(T0_COUNT), "6250");
    form.set_ok(CLOCK_USED, "bclk / 8");
    EXPECT_EQ(form.text(T0_SECONDS), "0.001");
    // The clock is now 25 MHz / 8 = 3.125 MHz, and the same 0.001 s takes 3125 counts.
    EXPECT_EQ(form.value(gp::EXP_OUT_T0), 3125u);
    EXPECT_EQ(form.text(T0_COUNT), "3125");
    // A count typed in any base gives its duration.
    form.set_ok(T1_COUNT, "500");
    // 500 / 3125000 Hz = 0.00016 s.
    EXPECT_EQ(form.text(T1_SECONDS), "0.00016");
    form.set_ok(T0_COUNT, "0x10");
    // The first timer's count reads 0x10 as 16 and shows it back in decimal; 16 / 3125000 Hz gives
    // the 0.00000512 s below.
    EXPECT_EQ(form.text(T0_COUNT), "16");
    EXPECT_EQ(form.text(T0_SECONDS), "0.00000512");
}

// Here the counts come from the description and the seconds are derived: 2500 / 25 MHz = 0.0001 s
// and 7 / 25 MHz = 0.00000028 s. The second value also shows that small durations are written out
// without an exponent.
TEST(ExposureForm, OpeningShowsTheStoredCountsAndTheirSeconds) {
    FormSession form = exposure_form(exposure_product(), periodic({{gp::EXP_OUT_T0, 2500}, {gp::EXP_OUT_T1, 7}}));
    EXPECT_EQ(form.text(REQUIRED), "yes");
    EXPECT_EQ(form.text(CLOCK_TYPE), "synchr. to pixel clk");
    EXPECT_EQ(form.text(CLOCK_USED), "bclk / 1");
    EXPECT_EQ(form.text(BASE_CLOCK), "25.000 MHz");
    EXPECT_EQ(form.text(MODE), "periodic");
    EXPECT_EQ(form.text(T0_COUNT), "2500");
    EXPECT_EQ(form.text(T0_SECONDS), "0.0001");
    EXPECT_EQ(form.text(T1_SECONDS), "0.00000028");
    // The base clock and the timer names are display items, while the trigger items and the delay
    // are skipped because the mode is periodic.
    for (int item : {BASE_CLOCK, T0_NAME, T1_NAME, TRIGGER_SOURCE, TRIGGER_FORMAT, DELAYED})
        EXPECT_TRUE(form.skipped(item)) << item;
    for (int item : {T0_SECONDS, T0_COUNT, T1_SECONDS, T1_COUNT}) EXPECT_FALSE(form.skipped(item)) << item;
}

// Starts from a description with as many flags set as possible, delay and division included, so
// that a flag left behind by "no" would show.
TEST(ExposureForm, NotRequiredClearsEveryExposureFlagAndBothTimers) {
    FormSession form = exposure_form(
        exposure_product(), triggered({{gp::EXP_OUT_DLYD, 1}, {gp::EXP_OUT_T0, 50}, {gp::EXP_CLK_DVED, 1},
                                       {gp::EXP_CLK_DIVF, 3}}));
    // The divider is a power of two: exponent 3 gives 2^3 = 8.
    EXPECT_EQ(form.text(CLOCK_USED), "bclk / 8");
    form.set_ok(REQUIRED, "NO");
    // Walks the parameters by number, so it covers the exposure flags only as long as they stay
    // consecutive from EXP_SYN_CLK to EXP_OUT_NEG. A flag numbered outside that range needs a
    // check of its own.
    for (int param = gp::EXP_SYN_CLK; param <= gp::EXP_OUT_NEG; ++param)
        EXPECT_EQ(form.value(param), 0u) << general_parameter_name(param);
    for (int item = CLOCK_TYPE; item <= T1_COUNT; ++item) EXPECT_TRUE(form.skipped(item)) << item;
    for (int item : {CLOCK_TYPE, CLOCK_USED, MODE, TRIGGER_SOURCE, OUTPUT_POLARITY, DELAYED, T0_COUNT})
        EXPECT_EQ(form.text(item), "unused") << item;
    // A seconds item that doesn't apply shows "0", where the first timer's count shows "unused".
    EXPECT_EQ(form.text(T1_SECONDS), "0");
    EXPECT_TRUE(form.session.accept().accepted);
    // The trailing blanks belong to the label and are part of the comparison.
    EXPECT_EQ(form.session.item_text(summary_item::EXPOSURE), "not used            ");
}

// Fills in an empty form the way a user would and follows the values into the summary. The clock
// has to be chosen before the seconds are typed, since without one there is no rate to turn them
// into counts.
TEST(ExposureForm, AcceptCommitsIntoTheSummaryLabel) {
    FormSession form = exposure_form(exposure_product(), {{gp::PCK_FREQ, 25000000}});
    EXPECT_EQ(form.text(CLOCK_TYPE), "unused");
    form.set_ok(REQUIRED, "yes");
    // An item that doesn't apply reads "unused"; once exposure is required, the same unset flags
    // read "unknown" because a choice is now missing.
    EXPECT_EQ(form.text(CLOCK_TYPE), "unknown");
    EXPECT_EQ(form.text(MODE), "unknown");
    form.set_ok(CLOCK_TYPE, "synchr. to pixel clk");
    form.set_ok(MODE, "periodic");
    form.set_ok(OUTPUT_FORMAT, "TTL");
    form.set_ok(OUTPUT_POLARITY, "neg. edge trig");
    form.set_ok(T0_SECONDS, "0.0002");
    form.set_ok(T1_SECONDS, "0.0003");
    // 0.0002 s x 25 MHz = 5000 counts, and 0.0003 s gives 7500.
    EXPECT_EQ(form.value(gp::EXP_OUT_T0), 5000u);
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), 7500u);
    EXPECT_TRUE(form.session.accept().accepted);
    EXPECT_EQ(form.session.item_text(summary_item::EXPOSURE), "periodic  generated ");
    // Read from editor_copy and not from the form, to show that accepting has passed the values
    // on.
    EXPECT_EQ(form.session.editor_copy[gp::EXP_OUT_T1].value, 7500u);
    EXPECT_EQ(form.session.editor_copy[gp::EXP_OUT_NEG].value, 1u);
}

// What the divider, the base clock and the timers show, and the values the
// display sets because they do not apply; `typed` (when given) goes into
// its item first.
struct DisplayCase {
    const char* name;
    Changes changes;
    // Item and text pairs, typed in this order; each has to be accepted without a message.
    std::vector<std::pair<int, std::string>> typed;
    std::vector<std::pair<int, std::string>> texts;
    // Only the parameters named here are compared, so a row says nothing about the others.
    Changes after;
};

class ExposureDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ExposureDisplay, ShowsAndClearsWhatDoesNotApply) {
    const DisplayCase& row = GetParam();
    FormSession form = exposure_form(exposure_product(), row.changes);
    // Typing comes before the comparisons because the expected texts and values describe the form
    // after the last entry.
    for (const auto& [item, text] : row.typed) form.set_ok(item, text);
    for (const auto& [item, text] : row.texts) EXPECT_EQ(form.text(item), text) << item;
    for (const auto& [param, value] : row.after) EXPECT_EQ(form.value(param), value) << general_parameter_name(param);
}

// The rows separate what the display clears from what it only fails to name. With the division
// flag off, a stray exponent of 5 is reset to 0; with it on, exponents 0 and 8 show "unknown" but
// stay stored. Exponent 7 is the last with a row, 2^7 = 128. The base clock is shown undivided, so
// it stays at 25.000 MHz under "bclk / 128".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureDisplay,
    ::testing::Values(
        DisplayCase{"UndividedClockHasNoExponent", periodic({{gp::EXP_CLK_DVED, 0}, {gp::EXP_CLK_DIVF, 5}}), {},
                    {{CLOCK_USED, "bclk / 1"}, {BASE_CLOCK, "25.000 MHz"}}, {{gp::EXP_CLK_DIVF, 0}}},
        DisplayCase{"DividedByOneIsUnknown", periodic({{gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 0}}), {},
                    {{CLOCK_USED, "unknown"}}, {{gp::EXP_CLK_DVED, 1}}},
        DisplayCase{"LargestDivider", periodic({{gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 7}}), {},
                    {{CLOCK_USED, "bclk / 128"}, {BASE_CLOCK, "25.000 MHz"}}, {}},
        DisplayCase{"ExponentPastTheRows", periodic({{gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 8}}), {},
                    {{CLOCK_USED, "unknown"}}, {{gp::EXP_CLK_DIVF, 8}}},
        DisplayCase{"AsynchronousBaseClock", triggered(), {}, {{BASE_CLOCK, "1.0000 MHz"}}, {}},
        // "unused" clears the clock kind: no clock, no timers.
        DisplayCase{"NoClockKind", periodic({{gp::EXP_OUT_T0, 500}, {gp::EXP_OUT_T1, 700}}),
                    {{CLOCK_TYPE, "unused"}},
                    {{CLOCK_TYPE, "unknown"}, {BASE_CLOCK, "unknown"}, {T0_SECONDS, "0"}, {T0_COUNT, "unused"},
                     {T1_SECONDS, "0"}, {T1_COUNT, "0"}},
                    {{gp::EXP_SYN_CLK, 0}, {gp::EXP_OUT_T0, 0}, {gp::EXP_OUT_T1, 0}}},
        DisplayCase{"TriggerWithoutDelayHasNoFirstTimer", triggered({{gp::EXP_OUT_T0, 50}}), {},
                    {{T0_SECONDS, "0"}, {T0_COUNT, "unused"}, {T1_SECONDS, "0.0001"}, {T1_COUNT, "100"}},
                    {{gp::EXP_OUT_T0, 0}, {gp::EXP_OUT_T1, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamesCase {
    const char* name;
    Changes changes;
    // Expected names of the first and second timer, in that order.
    std::string first, second;
};

class ExposureTimerNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(ExposureTimerNames, FollowTheModeAndThePolarity) {
    FormSession form = exposure_form(exposure_product(), GetParam().changes);
    EXPECT_EQ(form.text(T0_NAME), GetParam().first);
    EXPECT_EQ(form.text(T1_NAME), GetParam().second);
}

// In periodic mode the timers are the two halves of the period, and negative polarity swaps which
// half is low. On a trigger the first timer is the delay and the second the pulse width. A form
// that isn't required falls back to the names of the positive periodic case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureTimerNames,
    ::testing::Values(NamesCase{"PeriodicPositive", periodic(), "T low", "T high"},
                      NamesCase{"PeriodicNegative", periodic({{gp::EXP_OUT_POS, 0}, {gp::EXP_OUT_NEG, 1}}), "T high",
                                "T low"},
                      NamesCase{"Triggered", triggered(), "T delay", "T pulse width"},
                      NamesCase{"NotRequired", {}, "T low", "T high"}),
    [](const auto& info) { return std::string(info.param.name); });

// One form goes through external trigger, software trigger, delay and periodic mode. Each step
// checks that flags of the choice just left are cleared, since a stale one would describe a
// trigger the form no longer shows.
TEST(ExposureForm, TheTriggerSourceDecidesWhichTriggerItemsApply) {
    FormSession form = exposure_form(exposure_product(), triggered());
    EXPECT_EQ(form.text(TRIGGER_SOURCE), "extern sig.");
    EXPECT_EQ(form.text(TRIGGER_FORMAT), "TTL");
    EXPECT_TRUE(form.skipped(T0_SECONDS));  // no delay: the first timer does not apply
    EXPECT_EQ(form.text(T0_COUNT), "unused");
    form.set_ok(TRIGGER_SOURCE, "software");
    // A software trigger has no signal, so the format and the polarity chosen for the external one
    // go with it.
    for (int param : {gp::EXP_MD_EXT, gp::EXP_TRG_TTL, gp::EXP_TRG_POS}) EXPECT_EQ(form.value(param), 0u);
    EXPECT_EQ(form.value(gp::EXP_MD_SW), 1u);
    EXPECT_TRUE(form.skipped(TRIGGER_FORMAT));
    EXPECT_TRUE(form.skipped(TRIGGER_POLARITY));
    form.set_ok(DELAYED, "yes");
    EXPECT_FALSE(form.skipped(T0_SECONDS));
    // The delay brings the first timer back at 0, not at an earlier count; the user still has to
    // fill it in.
    EXPECT_EQ(form.text(T0_COUNT), "0");
    form.set_ok(MODE, "periodic");
    // Leaving the trigger mode clears its source and its delay as well, not only the mode flag.
    for (int param : {gp::EXP_MD_W_TRG, gp::EXP_MD_SW, gp::EXP_OUT_DLYD}) EXPECT_EQ(form.value(param), 0u);
    EXPECT_EQ(form.text(DELAYED), "unused");
}

struct DividerCase {
    const char* name;
    std::string typed;
    bool accepted;
    // Expected values of EXP_CLK_DVED and EXP_CLK_DIVF after typing, also when the text is
    // refused.
    std::uint32_t divided, exponent;
    Messages messages;
};

class ExposureDivider : public ::testing::TestWithParam<DividerCase> {};

TEST_P(ExposureDivider, SetsTheFlagAndTheExponent) {
    const DividerCase& row = GetParam();
    // Starts at "bclk / 32" (exponent 5), a divider no row types, so that a value that was
    // written, cleared or left alone can be told apart.
    FormSession form = exposure_form(exposure_product(), periodic({{gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 5}}));
    Outcome outcome = form.set(CLOCK_USED, row.typed);
    EXPECT_EQ(outcome.accepted, row.accepted);
    EXPECT_EQ(outcome.messages, row.messages);
    EXPECT_EQ(form.value(gp::EXP_CLK_DVED), row.divided);
    EXPECT_EQ(form.value(gp::EXP_CLK_DIVF), row.exponent);
}

// The exponent is the power of two in the text: 4 = 2^2 stores 2 and 128 = 2^7 stores 7. Dividing
// by 1 stores no exponent and turns the flag off. Capitals and trailing blanks don't matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureDivider,
    ::testing::Values(DividerCase{"One", "bclk / 1", true, 0, 0, {}},
                      DividerCase{"Four", "bclk / 4", true, 1, 2, {}},
                      DividerCase{"CapitalsAndBlanks", "BCLK / 128  ", true, 1, 7, {}},
                      // Both checks refuse a text outside the list; the first
                      // has cleared the division flag.
                      DividerCase{"OutsideTheList", "bclk / 3", false, 0, 5, {INVALID, INVALID}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    Options options;
    Changes changes;
    int item;
    // nullopt means that the item gives no list, an empty Rows that it gives a list without rows.
    // The two are different results and don't compare equal.
    std::optional<Rows> rows;
    Messages messages = {};
};

class ExposureLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(ExposureLists, OfferWhatTheProductSupports) {
    const ListCase& row = GetParam();
    FormSession form = exposure_form(row.options, row.changes);
    Messages messages;
    // The call also fills messages, so it has to come before the comparison below.
    EXPECT_EQ(form.rows(row.item, &messages), row.rows);
    EXPECT_EQ(messages, row.messages);
}

const Rows BOTH_CLOCKS = {"synchr. to pixel clk", "asynchr. to pix. clk"};
// The rows for a largest factor of 16: exponents 0 to 4.
const Rows FIVE_DIVIDERS = {"bclk / 1", "bclk / 2", "bclk / 4", "bclk / 8", "bclk / 16"};
const Rows POLARITIES = {"pos. edge trig", "neg. edge trig"};

// Rows with {} as options run on the defaults, the others on exposure_product. The factor alone
// doesn't offer division: NoDivision sets 16 but lacks EXP_CLK_DVED_AV and lists only "bclk / 1".
// A factor of 12 is no power of two and gives a message in place of a list. Trigger formats and
// output polarities have separate options with and without delay, so the same product can offer
// different rows once EXP_OUT_DLYD is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureLists,
    ::testing::Values(
        ListCase{"Required", {}, {}, REQUIRED, Rows{"yes", "no"}},
        ListCase{"SynchronousClockOnly", {}, periodic(), CLOCK_TYPE, Rows{"synchr. to pixel clk"}},
        ListCase{"BothClocks", exposure_product(), periodic(), CLOCK_TYPE, BOTH_CLOCKS},
        ListCase{"NoDivision", {option(opt::EXP_CLK_MAXDIV_FACT, 16)}, periodic(), CLOCK_USED, Rows{"bclk / 1"}},
        ListCase{"DivisionUpTo16", exposure_product({option(opt::EXP_CLK_MAXDIV_FACT, 16)}), periodic(), CLOCK_USED,
                 FIVE_DIVIDERS},
        ListCase{"DivisionUpTo1", exposure_product({option(opt::EXP_CLK_MAXDIV_FACT, 1)}), periodic(), CLOCK_USED,
                 Rows{"bclk / 1"}},
        ListCase{"DivisionFactorNoPowerOfTwo",
                 exposure_product({option(opt::EXP_CLK_MAXDIV_FACT, 12)}),
                 periodic(),
                 CLOCK_USED,
                 std::nullopt,
                 {"Internal error: edgp chlist I/O clock freq not supported."}},
        ListCase{"PeriodicOnly", {option(opt::EXP_MD_WITH_TRG_AV, 0)}, periodic(), MODE, Rows{"periodic"}},
        ListCase{"BothModes", {}, periodic(), MODE, Rows{"periodic", "on trigger event"}},
        ListCase{"DefaultSources", {}, triggered(), TRIGGER_SOURCE, Rows{"extern sig.", "hsync", "vsync", "software"}},
        ListCase{"VariantSources",
                 {option(opt::EXP_TRG_ON_HSY_AV, 0), option(opt::EXP_TRG_EXT_OTH2_AV, 1),
                  option(opt::EXP_TRG_INT_OTH0_AV, 1)},
                 triggered(),
                 TRIGGER_SOURCE,
                 Rows{"extern sig.", "vsync", "software", "exp_trg_extC", "exp_trg_intA"}},
        ListCase{"TriggerFormatNotDelayed", exposure_product({option(opt::EXP_NDEL_TRG_422_AV, 1)}), triggered(),
                 TRIGGER_FORMAT, Rows{"TTL", "RS-422"}},
        ListCase{"TriggerFormatDelayed", exposure_product({option(opt::EXP_NDEL_TRG_422_AV, 1)}),
                 triggered({{gp::EXP_OUT_DLYD, 1}}), TRIGGER_FORMAT, Rows{"TTL"}},
        ListCase{"NoTriggerFormat", {}, triggered(), TRIGGER_FORMAT, Rows{}},
        ListCase{"TriggerPolarity", {}, triggered(), TRIGGER_POLARITY, POLARITIES},
        ListCase{"OutputPolarityNotDelayed", {option(opt::EXP_NDEL_OUT_NPOL_AV, 0)}, triggered(), OUTPUT_POLARITY,
                 Rows{"pos. edge trig"}},
        ListCase{"OutputPolarityDelayed", {option(opt::EXP_NDEL_OUT_NPOL_AV, 0)}, triggered({{gp::EXP_OUT_DLYD, 1}}),
                 OUTPUT_POLARITY, POLARITIES},
        ListCase{"OutputFormat", exposure_product(), periodic(), OUTPUT_FORMAT, Rows{"TTL"}},
        ListCase{"NoDelay", {}, triggered(), DELAYED, Rows{"no"}},
        ListCase{"Delay", {option(opt::EXP_DELYED_FR_TRG_AV, 1)}, triggered(), DELAYED, Rows{"no", "yes"}},
        ListCase{"TimerHasNoList", exposure_product(), periodic(), T0_SECONDS, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldCase {
    const char* name;
    Options options;
    Changes changes;
    int item;
    std::string typed;
    bool accepted;
    // Compared as a whole, so a missing, extra or reordered message fails the row.
    Messages messages;
};

class ExposureFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExposureFields, RefuseWhatCannotBeStored) {
    const FieldCase& row = GetParam();
    FormSession form = exposure_form(row.options, row.changes);
    Outcome outcome = form.set(row.item, row.typed);
    EXPECT_EQ(outcome.accepted, row.accepted);
    EXPECT_EQ(outcome.messages, row.messages);
    if (!row.accepted) {
        // Keeping the refused text lets the user correct it instead of typing it again.
        EXPECT_EQ(form.text(row.item), row.typed) << "the typed text stays";
    }
}

// The maximum here replaces the 24-bit one of exposure_product. The sum is checked in periodic
// mode only, as the other two modes have their own options.
const Options SUM_LIMITED = exposure_product(
    {option(opt::EXP_TIMER_MAX_VALUE, 0xFFFF), option(opt::EXP_CHK_MAXSUM_PERD, 1)});

// The limits are tested on both sides. 40000 + 30000 = 70000 is above 0xFFFF (65535), while 40000
// + 25535 reaches it exactly and passes. 0x1000000 is one more than the 24-bit maximum, and 20 s x
// 1 MHz = 20000000 is above its 16777215. The two counts read numbers differently: the first takes
// 0x1F, the second refuses 0x10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureFields,
    ::testing::Values(
        FieldCase{"RequiredNeitherYesNorNo", {}, {}, REQUIRED, "maybe", false, {INVALID}},
        FieldCase{"AsynchronousClockNotSupported", {}, {{gp::EXP_SYN_CLK, 1}}, CLOCK_TYPE, "asynchr. to pix. clk",
                  false, {" - Exposure asynchronous clock signal, not supp. by digitizer."}},
        FieldCase{"SecondTimerZero", exposure_product(), periodic({{gp::EXP_OUT_T1, 5}}), T1_COUNT, "0", false,
                  {NOT_NULL}},
        FieldCase{"SecondTimerNotANumber", exposure_product(), periodic(), T1_COUNT, "12a", false, {INVALID}},
        FieldCase{"SecondTimerIsDecimal", exposure_product(), periodic(), T1_COUNT, "0x10", false, {INVALID}},
        FieldCase{"FirstTimerHexadecimal", exposure_product(), periodic(), T0_COUNT, "0x1F", true, {}},
        FieldCase{"FirstTimerAboveTheMaximum", exposure_product(), periodic(), T0_COUNT, "0x1000000", false,
                  {" - Exposure timer value is higher than the max. supp. of 0xffffff."}},
        FieldCase{"TimersSumAboveTheMaximum", SUM_LIMITED, periodic({{gp::EXP_OUT_T0, 40000}}), T1_COUNT, "30000",
                  false, {SUM_FFFF}},
        FieldCase{"TimersSumAtTheMaximum", SUM_LIMITED, periodic({{gp::EXP_OUT_T0, 40000}}), T1_COUNT, "25535", true,
                  {}},
        // 20 s of the 1 MHz clock: a count past the 24-bit timer.
        FieldCase{"SecondsAboveTheMaximum", exposure_product(), triggered(), T1_SECONDS, "20", false,
                  {" - Exposure timer value is higher than the max. supp. of 0xffffff."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed seconds on the undivided 1 MHz asynchronous clock, with 32-bit
// timers: the count of whole periods, or a refusal that stores nothing.
struct SecondsCase {
    const char* name;
    std::string typed;
    // At 1 MHz this is the typed time in whole microseconds.
    std::optional<std::uint32_t> count;  // none: refused
};

class ExposureSeconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(ExposureSeconds, GiveWholePeriodsOrAreRefused) {
    const SecondsCase& row = GetParam();
    // The timer maximum is raised to 32 bits so that the conversion itself sets the limit and not
    // the product's check. The stored 77 is a count no row produces.
    FormSession form = exposure_form(exposure_product({option(opt::EXP_TIMER_MAX_VALUE, 0xFFFFFFFF)}),
                                     triggered({{gp::EXP_OUT_T1, 77}}));
    Outcome outcome = form.set(T1_SECONDS, row.typed);
    EXPECT_EQ(outcome.accepted, row.count.has_value());
    EXPECT_EQ(outcome.messages, row.count ? Messages{} : Messages{INVALID});
    // A refused row expects the 77 from before, which proves that nothing was stored.
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), row.count.value_or(77));
}

// A part of a period is dropped, so 1.5 periods give 1, but plain truncation would also turn
// 0.000249 s into 248. The conversion has to satisfy both rows. 4294.967295 s is the last duration
// that fits, 2^32 - 1 counts; one microsecond more is refused, not wrapped or capped. Signs,
// "nan", "inf", trailing characters and a decimal comma are refused too, while blanks around the
// number are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureSeconds,
    ::testing::Values(SecondsCase{"Decimal", "0.001", 1000},
                      // 0.000249 x 1000000 multiplies to 248.99999999999997.
                      SecondsCase{"DecimalNotExactInBinary", "0.000249", 249},
                      SecondsCase{"FractionOfAPeriodDropped", "0.0000015", 1},
                      SecondsCase{"Exponent", "2e-3", 2000},
                      SecondsCase{"Blanks", "  0.5 ", 500000},
                      SecondsCase{"LargestCount", "4294.967295", 4294967295u},
                      SecondsCase{"CountPast32Bits", "4294.967296", std::nullopt},
                      SecondsCase{"Huge", "1e300", std::nullopt},
                      SecondsCase{"Negative", "-0.001", std::nullopt},
                      SecondsCase{"NotANumber", "nan", std::nullopt},
                      SecondsCase{"Infinite", "inf", std::nullopt},
                      SecondsCase{"CharactersAfter", "0.001s", std::nullopt},
                      SecondsCase{"Comma", "0,001", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// At 0 Hz seconds and counts can't be converted into each other. The form must then show "0"
// seconds without taking it for the real duration, or the next update would overwrite the stored
// counts with 0.
TEST(ExposureForm, AClockOfZeroHertzShowsNoSecondsAndKeepsTheCounts) {
    FormSession form = exposure_form(exposure_product({option(opt::EXP_ASY_CLK_FREQ, 0)}),
                                     {{gp::PCK_FREQ, 25000000}, {gp::EXP_ASY_CLK, 1}, {gp::EXP_MD_PERD, 1},
                                      {gp::EXP_OUT_T0, 500}, {gp::EXP_OUT_T1, 700}});
    EXPECT_EQ(form.text(BASE_CLOCK), "0.0000 Hz");
    EXPECT_EQ(form.text(T0_SECONDS), "0");
    EXPECT_EQ(form.text(T0_COUNT), "500");
    // No count can stand for 0.001 s at 0 Hz, so the entry is refused like an unreadable number.
    Outcome typed = form.set(T0_SECONDS, "0.001");
    EXPECT_FALSE(typed.accepted);
    EXPECT_EQ(typed.messages, Messages{INVALID});
    form.set_ok(T0_SECONDS, "0");  // the shown text is accepted back and changes nothing
    EXPECT_EQ(form.value(gp::EXP_OUT_T0), 500u);
    form.set_ok(T1_COUNT, "800");
    form.set_ok(OUTPUT_FORMAT, "TTL");
    // Editing an unrelated item updates the form too, and the counts have to survive that.
    EXPECT_EQ(form.value(gp::EXP_OUT_T0), 500u);
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), 800u);
    EXPECT_EQ(form.text(T1_SECONDS), "0");
    // With a real clock the counts are what there is to keep.
    form.set_ok(CLOCK_TYPE, "synchr. to pixel clk");
    EXPECT_EQ(form.value(gp::EXP_OUT_T0), 500u);
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), 800u);
    // 800 counts / 25 MHz = 0.000032 s: the duration now follows from the kept count.
    EXPECT_EQ(form.text(T1_SECONDS), "0.000032");
}

// The same rule on the synchronous clock, where the zero comes from the description's PCK_FREQ and
// not from a product option. The stored count of 9 must outlive the refusal.
TEST(ExposureForm, APixelClockOfZeroHertzRefusesSeconds) {
    FormSession form = exposure_form(exposure_product(), periodic({{gp::PCK_FREQ, 0}, {gp::EXP_OUT_T1, 9}}));
    EXPECT_EQ(form.set(T1_SECONDS, "0.5").messages, Messages{INVALID});
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), 9u);
}

// Typed seconds that need more than 32 bits are refused, but here the duration was valid when
// typed and only the clock changes afterwards. There is no entry to refuse, so the count stops at
// its largest value.
TEST(ExposureForm, AKeptDurationPastThirtyTwoBitsGivesTheLargestCount) {
    FormSession form = exposure_form(exposure_product({option(opt::EXP_TIMER_MAX_VALUE, 0xFFFFFFFF)}),
                                     triggered({{gp::PCK_FREQ, 40000000}}));
    form.set_ok(T1_SECONDS, "1000");
    // 1000 s x 1 MHz = 1000000000 counts, which still fits.
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), 1000000000u);
    form.set_ok(CLOCK_TYPE, "synchr. to pixel clk");
    // 1000 s x 40 MHz would need 40000000000 counts, so the count is held at 2^32 - 1 instead of
    // wrapping.
    EXPECT_EQ(form.value(gp::EXP_OUT_T1), 4294967295u);
    // The seconds are brought in line with the capped count: 4294967295 / 40 MHz is about
    // 107.3741824 s, no longer the 1000 s typed.
    EXPECT_EQ(form.text(T1_SECONDS), "107.3741824");
}

struct AcceptCase {
    const char* name;
    Options options;
    Changes changes;
    Messages messages;
    // For a refusal, the item the cursor is expected on.
    int item;  // -1: accepted
};

class ExposureAccept : public ::testing::TestWithParam<AcceptCase> {};

// The counts come straight from the description and nothing is typed, so no field check has seen
// them. The accept is the only place where these rows can be refused.
TEST_P(ExposureAccept, ChecksTheTimers) {
    const AcceptCase& row = GetParam();
    FormSession form = exposure_form(row.options, row.changes);
    Outcome outcome = form.session.accept();
    EXPECT_EQ(outcome.messages, row.messages);
    EXPECT_EQ(outcome.accepted, row.item < 0);
    if (row.item >= 0) {
        // A refused accept leaves the form open with the cursor on the timer to correct.
        EXPECT_EQ(form.session.form().id, FormId::exposure);
        EXPECT_EQ(form.session.top().current, row.item);
    }
}

// The maximum is the largest 32-bit value, so no single timer can exceed it and only the sum can
// be refused.
const Options WRAPPING_SUM = exposure_product(
    {option(opt::EXP_TIMER_MAX_VALUE, 0xFFFFFFFF), option(opt::EXP_CHK_MAXSUM_PERD, 1)});
// Limits the sum only for a delayed trigger; a periodic exposure with the same timers passes.
const Options SUM_LIMITED_DELAYED = exposure_product(
    {option(opt::EXP_TIMER_MAX_VALUE, 0xFFFF), option(opt::EXP_CHK_MAXSUM_DEL, 1)});
// Limits the sum only for a trigger without delay, where the first timer doesn't count.
const Options SUM_LIMITED_NOT_DELAYED = exposure_product(
    {option(opt::EXP_TIMER_MAX_VALUE, 0xFFFF), option(opt::EXP_CHK_MAXSUM_NDEL, 1)});

// Which timers are checked depends on the mode: periodic needs both non-zero, a trigger without
// delay only the second. The cursor goes to the first timer when the sum of both is too high, and
// to the second when that one stands alone, as with 70000 against 65535. 0x80000000 twice makes
// 2^32, which is 0 in 32 bits, so the sum must be formed in a wider type to be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExposureAccept,
    ::testing::Values(
        AcceptCase{"Periodic", exposure_product(), periodic({{gp::EXP_OUT_T0, 10}, {gp::EXP_OUT_T1, 10}}), {}, -1},
        AcceptCase{"NotRequired", exposure_product(), {}, {}, -1},
        AcceptCase{"PeriodicFirstTimerZero", exposure_product(), periodic({{gp::EXP_OUT_T1, 10}}), {NOT_NULL},
                   T0_COUNT},
        AcceptCase{"SecondTimerZero", exposure_product(), periodic({{gp::EXP_OUT_T0, 10}}), {NOT_NULL}, T1_COUNT},
        AcceptCase{"TriggeredNeedsNoFirstTimer", exposure_product(), triggered(), {}, -1},
        AcceptCase{"TimersSumAboveTheMaximum", SUM_LIMITED,
                   periodic({{gp::EXP_OUT_T0, 40000}, {gp::EXP_OUT_T1, 30000}}), {SUM_FFFF}, T0_COUNT},
        // Each timer below the maximum, their 32-bit sum wrapping to 0.
        AcceptCase{"TimersSumPastThirtyTwoBits", WRAPPING_SUM,
                   periodic({{gp::EXP_OUT_T0, 0x80000000u}, {gp::EXP_OUT_T1, 0x80000000u}}),
                   {" - Exposure timers sum value is higher than max. supp. of 0xffffffff."}, T0_COUNT},
        AcceptCase{"DelayedSumAboveTheMaximum", SUM_LIMITED_DELAYED,
                   triggered({{gp::EXP_OUT_DLYD, 1}, {gp::EXP_OUT_T0, 40000}, {gp::EXP_OUT_T1, 30000}}), {SUM_FFFF},
                   T0_COUNT},
        // The product limits the sum of a delayed trigger only.
        AcceptCase{"SumNotLimitedInThisMode", SUM_LIMITED_DELAYED,
                   periodic({{gp::EXP_OUT_T0, 40000}, {gp::EXP_OUT_T1, 30000}}), {}, -1},
        // Without a delay the second timer alone makes the sum.
        AcceptCase{"TriggeredSumAboveTheMaximum", SUM_LIMITED_NOT_DELAYED, triggered({{gp::EXP_OUT_T1, 70000}}),
                   {SUM_FFFF}, T1_COUNT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExposureForm, ATriggerLabelFromTheProductIsHeldWhole) {
    FormSession form = exposure_form(exposure_product({option(opt::EXP_TRG_EXT_OTH0_AV, 1)}), triggered());
    // Written once the form is open and before its list is asked for, so the list has to take the
    // label from value_texts at that moment.
    value_texts[vt::EXP_TRG_EXT_A] = "OPTO_ISOLATED_INPUT_0";  // 21 characters, as a product may name it
    const std::optional<Rows> rows = form.rows(TRIGGER_SOURCE);
    // Has to stop the test on failure, because the next line dereferences rows.
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5u);
    // Row 4 is the product's extra source, after the four default ones at rows 0 to 3.
    EXPECT_TRUE(form.session.pick(TRIGGER_SOURCE, 4).accepted);
    EXPECT_EQ(form.text(TRIGGER_SOURCE), "OPTO_ISOLATED_INPUT_0");
    EXPECT_EQ(form.value(gp::EXP_MD_EXT_OTH0), 1u);
    // The sources exclude each other, so picking the variant clears the plain external flag.
    EXPECT_EQ(form.value(gp::EXP_MD_EXT), 0u);
    EXPECT_FALSE(form.skipped(TRIGGER_FORMAT)) << "an external variant takes a format";
    // Typing the label must find the same row as picking it, in lower case too. A label cut short
    // when stored would no longer match here.
    form.set_ok(TRIGGER_SOURCE, "opto_isolated_input_0");
    EXPECT_TRUE(form.session.top().definition->items[TRIGGER_SOURCE].choice);
}

TEST(ExposureForm, EveryFieldButTheDisplaysShowsTheListMessageLine) {
    const FormDefinition& exposure = form_definition(FormId::exposure);
    for (const ItemSpec& item : exposure.items) {
        if (item.display_only) continue;
        EXPECT_EQ(item_message_line(exposure, item), EDITOR_LIST_MESSAGE_LINE) << item.name;
    }
    // Confirms that the loop skipped these three on purpose; an item wrongly marked display_only
    // would otherwise pass there unseen.
    for (int item : {BASE_CLOCK, T0_NAME, T1_NAME}) EXPECT_TRUE(exposure.items[item].display_only) << item;
}

TEST(ExposureFormTable, HelpAndHeadings) {
    const FormDefinition& exposure = form_definition(FormId::exposure);
    const std::string seconds = "Set the timing value, in sec.";
    const std::string count = "Set the timing value, in pixel count";
    // The position is the item number, so a new or moved item shifts every text after it. An empty
    // string expects an item without help. The two timers' seconds are items 12 and 15, their
    // counts 13 and 16.
    const std::vector<std::string> helps = {
        "",
        "Select the clock type signal used to generate the exposure signal. It can be synchronous or not to the "
        "pixel clock.",
        "Select the right clock frequency, based on the range of exposure timing desired.",
        "",
        "Select the correct mode, if the exposure signal is generated in a periodic manner or on a trigger event",
        "", "", "", "", "", "", "", seconds, count, "", seconds, count};
    // Stops the test when the sizes differ, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(exposure.items.size(), helps.size());
    for (std::size_t i = 0; i < helps.size(); ++i) EXPECT_EQ(exposure.items[i].help, helps[i]) << i;
    std::vector<std::string> headings;
    // The background also holds texts that aren't headings; only the marked ones are compared, in
    // the order of the table.
    for (const BackgroundSpec& text : exposure.background)
        if (text.heading) headings.push_back(text.text);
    EXPECT_EQ(headings, (std::vector<std::string>{"Trigger type:", "Exposure signal characteristic"}));
}

}  // namespace
}  // namespace grabtune::editor_test
