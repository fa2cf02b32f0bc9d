// The grab form driven through the editor session: texts and skipped items
// by mode and trigger, the flags cleared, the lists against the product's
// options, the checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/grab_form.hpp"
#include "editor/summary_form.hpp"
#include "editor/value_text_slots.hpp"
#include "form_session_fixture.hpp"
#include "model/value_texts.hpp"

namespace grabtune::editor_test {
namespace {

using namespace grab_item;

// A hardware trigger on the first input, TTL, positive, next frame.
const Changes HARDWARE_TRIGGER = {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_MD_HW_TRG, 1}, {gp::GRB_TRG_TTL, 1},
                                  {gp::GRB_TRG_POS, 1}};

// Opens the grab form by way of its item on the summary form. The same session serves both, so a
// test can accept the grab form and then read the text the summary shows for it.
FormSession grab_form(const Options& options, const Changes& changes) {
    return FormSession(options, changes, summary_item::GRAB);
}

// One row of the display table. The test indexes the texts by item number without a bounds check,
// so a row needs seven entries, in item order.
struct TextsCase {
    const char* name;
    Changes changes;
    std::vector<std::string> texts;  // items 0 to 6; "unused" ones are skipped
};

class GrabTexts : public ::testing::TestWithParam<TextsCase> {};

TEST_P(GrabTexts, ShowTheFlagsThatApply) {
    FormSession form = grab_form({}, GetParam().changes);
    // The loop and the index into the texts rely on MODE being 0 and on the item constants running
    // without a gap up to POLARITY.
    for (int item = MODE; item <= POLARITY; ++item) {
        EXPECT_EQ(form.text(item), GetParam().texts[item]) << item;
        EXPECT_EQ(form.skipped(item), GetParam().texts[item] == "unused") << item;
    }
}

// The rows start from defaults in which GRB_START_ANY, GRB_ACT_NXT_FRM and GRB_HWTRG_OTH0 are on:
// Hardware shows "next frame" and "grb_trg_extA" without setting either. Rows that want another
// activation or signal therefore clear the default flag first. OddFieldFirst leaves GRB_START_ANY
// on and still shows "odd field", so odd wins over any. An item that applies but has no flag set
// reads "unknown"; one that does not apply reads "unused". The names become test name suffixes, so
// they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrabTexts,
    ::testing::Values(
        TextsCase{"Defaults", {}, {"continuous", "any field", "unused", "unused", "unused", "unused", "unused"}},
        TextsCase{"NoStartField",
                  {{gp::GRB_START_ANY, 0}},
                  {"continuous", "unknown", "unused", "unused", "unused", "unused", "unused"}},
        TextsCase{"OddFieldFirst",
                  {{gp::GRB_START_ODD, 1}},
                  {"continuous", "odd field", "unused", "unused", "unused", "unused", "unused"}},
        TextsCase{"Software",
                  {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_MD_SW_TRG, 1}, {gp::GRB_ACT_NXT_FRM, 0}, {gp::GRB_ACT_IMMEDIATE, 1}},
                  {"with trigger", "any field", "software", "immediate", "unused", "unused", "unused"}},
        TextsCase{"TriggerOfUnknownType",
                  {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_ACT_NXT_FRM, 0}},
                  {"with trigger", "any field", "unknown", "unknown", "unused", "unused", "unused"}},
        TextsCase{"Hardware",
                  HARDWARE_TRIGGER,
                  {"with trigger", "any field", "hardware", "next frame", "grb_trg_extA", "TTL", "pos. edge trig"}},
        TextsCase{"HardwareWithoutSignal",
                  {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_MD_HW_TRG, 1}, {gp::GRB_HWTRG_OTH0, 0}, {gp::GRB_HWTRG_OTH3, 1}},
                  {"with trigger", "any field", "hardware", "next frame", "grb_trg_extD", "unknown", "unknown"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrabForm, ContinuousClearsEveryTriggerItem) {
    FormSession form = grab_form({}, HARDWARE_TRIGGER);
    // The form was opened with a complete hardware trigger, so this one change of mode has flags
    // to clear in the type, activation, signal, format and polarity groups.
    form.set_ok(MODE, "continuous");
    // GRB_ACT_NXT_FRM and GRB_HWTRG_OTH0 are on by default rather than through HARDWARE_TRIGGER;
    // they have to be cleared like the flags the test set itself.
    for (int param : {gp::GRB_MD_W_TRG, gp::GRB_MD_SW_TRG, gp::GRB_MD_HW_TRG, gp::GRB_ACT_NXT_FRM, gp::GRB_HWTRG_OTH0,
                      gp::GRB_TRG_TTL, gp::GRB_TRG_POS})
        EXPECT_EQ(form.value(param), 0u) << general_parameter_name(param);
    // The start field applies without a trigger too, so its flag must survive the change to
    // continuous.
    EXPECT_EQ(form.value(gp::GRB_START_ANY), 1u);
    for (int item = TRIGGER; item <= POLARITY; ++item) {
        EXPECT_EQ(form.text(item), "unused") << item;
        EXPECT_TRUE(form.skipped(item)) << item;
    }
    EXPECT_TRUE(form.session.accept().accepted);
    // The comparison is exact: the three trailing blanks are part of the summary's text.
    EXPECT_EQ(form.session.item_text(summary_item::GRAB), "continuous   ");
    // Looks past the form at the editor's own copy, which must hold the cleared default signal
    // once the form is accepted.
    EXPECT_EQ(form.session.editor_copy[gp::GRB_HWTRG_OTH0].value, 0u);
}

TEST(GrabForm, SoftwareMakesTheSignalItemsUnused) {
    FormSession form = grab_form({}, HARDWARE_TRIGGER);
    // Typed in capitals on purpose: the text has to match the list's "software" whatever its case.
    form.set_ok(TRIGGER, "SOFTWARE");
    EXPECT_EQ(form.value(gp::GRB_MD_SW_TRG), 1u);
    // Activation is left out of both lists below because it still applies to a software trigger,
    // as the Software row of the display table shows with "immediate".
    for (int param : {gp::GRB_MD_HW_TRG, gp::GRB_HWTRG_OTH0, gp::GRB_TRG_TTL, gp::GRB_TRG_POS})
        EXPECT_EQ(form.value(param), 0u) << general_parameter_name(param);
    for (int item : {SIGNAL, FORMAT, POLARITY}) EXPECT_TRUE(form.skipped(item)) << item;
    EXPECT_TRUE(form.session.accept().accepted);
    EXPECT_EQ(form.session.item_text(summary_item::GRAB), "with trigger");
}

// One typed entry and its expected outcome. The options and changes are those in force before the
// typing, and the messages are compared as a whole list, so an extra message fails the row as
// surely as a missing one.
struct CheckCase {
    const char* name;
    Options options;
    Changes changes;
    int item;
    std::string typed;
    bool accepted;
    std::vector<std::string> messages;
};

class GrabChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GrabChecks, GoThroughTheRules) {
    const CheckCase& row = GetParam();
    FormSession form = grab_form(row.options, row.changes);
    Outcome outcome = form.set(row.item, row.typed);
    EXPECT_EQ(outcome.accepted, row.accepted);
    EXPECT_EQ(outcome.messages, row.messages);
}

// Each refusal is set up so that a single message is left. OddFieldNonInterlaced turns the odd
// field option on, so only the video type can refuse it; OddFieldNotSupported does the reverse,
// with interlaced video and no option. FormatNotSupported grants the hardware trigger and its
// first signal, which leaves RS-422 as the only thing to object to. "triggered" is not one of the
// mode texts and gets the general message instead of a rule's.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrabChecks,
    ::testing::Values(
        CheckCase{"WithTrigger", {}, {}, MODE, "with trigger", true, {}},
        CheckCase{"ModeOutsideTheList", {}, {}, MODE, "triggered", false, {"Invalid parameter value"}},
        // A typed field the list would not offer is checked by the rules alone.
        CheckCase{"OddFieldNonInterlaced",
                  {option(opt::GRAB_START_ODD_AV, 1)},
                  {{gp::VDT_NINTRL, 1}},
                  START,
                  "odd field",
                  false,
                  {" - Start grab on selected field is not valid (non-interlaced video)."}},
        CheckCase{"OddFieldNotSupported",
                  {},
                  {{gp::VDT_INTERL, 1}},
                  START,
                  "odd field",
                  false,
                  {" - Start grab on an odd field is not supported by digitizer."}},
        CheckCase{"HardwareNotSupported",
                  {},
                  {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_MD_SW_TRG, 1}},
                  TRIGGER,
                  "hardware",
                  false,
                  {" - Grab controlled with an HW trigger, not supp. by digitizer."}},
        CheckCase{"ImmediateNotSupported",
                  {},
                  {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_MD_SW_TRG, 1}},
                  ACTIVATION,
                  "immediate",
                  false,
                  {" - Grab activation on the immediate frame is not supp. by digit."}},
        CheckCase{"SignalVariant", {option(opt::GRAB_ON_HW_TRG_AV, 1), option(opt::GRAB_HWTRG_OTH1_AV, 1)},
                  HARDWARE_TRIGGER, SIGNAL, "grb_trg_extB", true, {}},
        CheckCase{"FormatNotSupported", {option(opt::GRAB_ON_HW_TRG_AV, 1), option(opt::GRAB_HWTRG_OTH0_AV, 1)},
                  HARDWARE_TRIGGER, FORMAT, "RS-422", false,
                  {" - A grab HW trigger in RS-422 format, not supp. by digitizer."}}),
    [](const auto& info) { return std::string(info.param.name); });

// One choice list: the product options and parameter values that shape it, the item it belongs to
// and the rows expected in order.
struct ListCase {
    const char* name;
    Options options;
    Changes changes;
    int item;
    Rows rows;
};

class GrabLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(GrabLists, OfferWhatTheProductSupports) {
    const ListCase& row = GetParam();
    FormSession form = grab_form(row.options, row.changes);
    // The expected rows are wrapped in an optional because a list without rows, as in NoSignal, is
    // not the same result as having no list at all.
    EXPECT_EQ(form.rows(row.item), std::optional<Rows>(row.rows));
}

// Adds to the defaults what these lists do not offer by themselves. Software, any field, next
// frame and both edges are offered without it. Of the signals only the first and the tenth are
// turned on, so the signal list has a gap between its two rows.
const Options EVERY_GRAB_OPTION = {
    option(opt::GRAB_ON_HW_TRG_AV, 1),   option(opt::GRAB_START_ODD_AV, 1),   option(opt::GRAB_START_EVEN_AV, 1),
    option(opt::GRAB_ACT_IMM_AV, 1),     option(opt::GRAB_ACT_IMM_SKNF_AV, 1), option(opt::GRAB_HWTRG_OTH0_AV, 1),
    option(opt::GRAB_HWTRG_OTH9_AV, 1),  option(opt::GRAB_HW_TRG_TTL_AV, 1),  option(opt::GRAB_HW_TRG_422_AV, 1)};

// StartInterlaced and StartNonInterlaced have the same options and differ only in VDT_INTERL,
// which shows that the odd and even fields need interlaced video as well as their options.
// Withdrawing any field without interlaced video leaves an empty list. In Signals,
// GRAB_HWTRG_OTH0_AV gives "grb_trg_extA" and GRAB_HWTRG_OTH9_AV gives "grb_trg_extJ", with
// nothing shown for the signals between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrabLists,
    ::testing::Values(
        ListCase{"ModesWithTrigger", {}, {}, MODE, {"continuous", "with trigger"}},
        ListCase{"ContinuousOnly", {option(opt::GRAB_ON_TRG_EVNT, 0)}, {}, MODE, {"continuous"}},
        ListCase{"StartInterlaced", EVERY_GRAB_OPTION, {{gp::VDT_INTERL, 1}}, START,
                 {"odd field", "even field", "any field"}},
        ListCase{"StartNonInterlaced", EVERY_GRAB_OPTION, {}, START, {"any field"}},
        ListCase{"StartNonInterlacedWithoutAny", {option(opt::GRAB_START_ANY_AV, 0)}, {}, START, {}},
        ListCase{"SoftwareOnly", {}, HARDWARE_TRIGGER, TRIGGER, {"software"}},
        ListCase{"BothTriggers", EVERY_GRAB_OPTION, HARDWARE_TRIGGER, TRIGGER, {"software", "hardware"}},
        ListCase{"NextFrameOnly", {}, HARDWARE_TRIGGER, ACTIVATION, {"next frame"}},
        ListCase{"EveryActivation", EVERY_GRAB_OPTION, HARDWARE_TRIGGER, ACTIVATION,
                 {"next frame", "immediate", "immed skip nxt frame"}},
        ListCase{"NoSignal", {}, HARDWARE_TRIGGER, SIGNAL, {}},
        ListCase{"Signals", EVERY_GRAB_OPTION, HARDWARE_TRIGGER, SIGNAL, {"grb_trg_extA", "grb_trg_extJ"}},
        ListCase{"NoFormat", {}, HARDWARE_TRIGGER, FORMAT, {}},
        ListCase{"Formats", EVERY_GRAB_OPTION, HARDWARE_TRIGGER, FORMAT, {"TTL", "RS-422"}},
        ListCase{"Polarities", {}, HARDWARE_TRIGGER, POLARITY, {"pos. edge trig", "neg. edge trig"}},
        ListCase{"NegativeOnly", {option(opt::GRAB_HW_TRG_POS_AV, 0)}, HARDWARE_TRIGGER, POLARITY,
                 {"neg. edge trig"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrabForm, ASignalLabelFromTheProductIsHeldWhole) {
    FormSession form = grab_form(EVERY_GRAB_OPTION, HARDWARE_TRIGGER);
    // The label is replaced after the form was opened, so the form has to read the table when it
    // shows the text. Offset 9 from the first signal is the tenth one, which belongs to
    // GRB_HWTRG_OTH9.
    value_texts[vt::GRB_TRG_EXT_A + 9] = "Encoder index (Z) #10";  // 21 characters, digits and blanks
    // Rows count from 0 and the list holds only the first and tenth signals, so row 1 is the tenth
    // signal and not the second.
    EXPECT_TRUE(form.session.pick(SIGNAL, 1).accepted);
    EXPECT_EQ(form.text(SIGNAL), "Encoder index (Z) #10");
    EXPECT_EQ(form.value(gp::GRB_HWTRG_OTH9), 1u);
    // The default signal is cleared by the pick; two signal flags must not stay on together.
    EXPECT_EQ(form.value(gp::GRB_HWTRG_OTH0), 0u);
    EXPECT_TRUE(form.session.top().definition->items[SIGNAL].choice);
}

TEST(GrabForm, OnlyF2OpensTheFormsList) {
    const FormDefinition& grab = form_definition(FormId::grab);
    EXPECT_FALSE(grab.double_click_lists);
    // The exposure form is the contrast: there a double click does open the lists, so the flag is
    // a choice made form by form.
    EXPECT_TRUE(form_definition(FormId::exposure).double_click_lists);
    for (const ItemSpec& item : grab.items)
        EXPECT_EQ(item_message_line(grab, item), EDITOR_LIST_MESSAGE_LINE) << item.name;
    const std::string& activation = grab.items[ACTIVATION].help;
    // Seven line breaks make eight lines, since the text ends in a full stop and not in a break.
    // The check of the last line includes its leading blanks, which are part of the help.
    EXPECT_EQ(std::count(activation.begin(), activation.end(), '\n'), 7);
    EXPECT_TRUE(activation.ends_with("              second next frame from trigger."));
}

// The activation mode's help is read from the help window on the screen.
TEST(GrabFormTable, HelpAndHeading) {
    const FormDefinition& grab = form_definition(FormId::grab);
    const std::vector<std::string> helps = {"Based on the desired grab action, select the appropriated choice",
                                            "Identify the first field to be grabbed", "Identify the trigger type event",
                                            "", "Identify the HW signal used to trig the grab start", "", ""};
    // Stops the test when the counts differ, because the loop below indexes both lists with the
    // same number.
    ASSERT_EQ(grab.items.size(), helps.size());
    for (std::size_t i = 0; i < helps.size(); ++i) {
        // The entry at this index only keeps the later ones aligned with their items; it is never
        // compared.
        if (static_cast<int>(i) != ACTIVATION) {
            EXPECT_EQ(grab.items[i].help, helps[i]) << i;
        }
    }
    // Collects only the background texts marked as headings, so other texts on the form can change
    // without failing this test.
    std::vector<std::string> headings;
    for (const BackgroundSpec& text : grab.background)
        if (text.heading) headings.push_back(text.text);
    EXPECT_EQ(headings, std::vector<std::string>{"Trigger signal characteristic"});
}

}  // namespace
}  // namespace grabtune::editor_test
