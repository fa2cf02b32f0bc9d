// The editor's shared operations: the frequency text, the choice and number
// checks with the parameter's rule, the lists filtered by the digitizer's
// options, and the session's field life cycle (refusal keeps the text and
// the cursor, accept refreshes).
#include <array>

#include "editor/edgp.hpp"
#include "editor/summary_form.hpp"
#include "editor/value_text_slots.hpp"
#include "editor_fixture.hpp"
#include "model/capability_options.hpp"
#include "model/value_texts.hpp"

namespace grabtune::editor_test {
namespace {

// The return value and the text are separate results: an overflowing frequency returns 0 yet still
// leaves a text behind, so each row gives both.
struct FrequencyCase {
    double hz;
    const char* text;
    int result;
};

TEST(EdgpFormatFrequency, FiveSignificantDigitsAndTheUnit) {
    // Five significant digits are kept by moving the decimal point, so 25000000 gives 25.000 and
    // 100 gives 100.00. A value that rounds up to a thousand takes the next unit: 999999 becomes
    // 1.0000 MHz, not 1000.0 KHz. Below 1 Hz the leading zero is dropped (.50000), while 0.05
    // reads the same as zero. 999.99e9 still fits; 1e12 does not.
    const FrequencyCase cases[] = {
        {25000000, "25.000 MHz", 1}, {100, "100.00 Hz", 1},     {1000, "1.0000 KHz", 1},
        {999999, "1.0000 MHz", 1},   {0.5, ".50000 Hz", 1},     {1e15, "** overflow **", 0},
        {1, "1.0000 Hz", 1},         {12345678, "12.346 MHz", 1}, {999.99e9, "999.99 GHz", 1},
        {1e12, "** overflow **", 0}, {0, "0.0000 Hz", 1},       {0.05, "0.0000 Hz", 1},
    };
    for (const FrequencyCase& c : cases) {
        std::string text;
        EXPECT_EQ(edgp_format_frequency(c.hz, text), c.result) << c.hz;
        EXPECT_EQ(text, c.text) << c.hz;
    }
}

TEST(EdgpMessage, EachCodeShowsItsTextAndOtherCodesNothing) {
    EXPECT_EQ(message_text(1, "x"), "Invalid parameter value");
    EXPECT_EQ(message_text(2, "x"), "Characteristic not supported by digitizer");
    EXPECT_EQ(message_text(3, "the given text"), "the given text");
    EXPECT_EQ(message_text(4, "x"), "Insufficient memory to correctly use the editor");
    EXPECT_EQ(message_text(0, "x"), "");
    EXPECT_EQ(message_text(5, "x"), "");
}

class EdgpChecks : public EditorTest {
protected:
    void SetUp() override { open(COLOUR); }
    // The camera type field's text, then a check of it.
    int choice(const std::string& text, CheckMode mode, std::span<const ChoicePair> pairs) {
        session.item_text(summary_item::CAMERA_TYPE) = text;
        outcome_messages.clear();
        session.callbacks.message = [this](std::string_view m) { outcome_messages.emplace_back(m); };
        return edgp_check_choice(session, session.editor_copy, mode, pairs);
    }
    Messages outcome_messages;
};

// Each pair ties a flag to the text that selects it. The flags array in ChoiceCase uses this same
// order.
constexpr std::array<ChoicePair, 4> camera_types{
    {{gp::CT_AS, vt::AREA_SCAN}, {gp::CT_LS, vt::LINE_SCAN}, {gp::CT_FS, vt::FRAME_SCAN}, {gp::CT_OT, vt::NON_STANDARD_TYPE}}};

struct ChoiceCase {
    const char* text;
    int result;
    std::array<std::uint32_t, 4> flags;  // CT_AS, CT_LS, CT_FS, CT_OT afterwards
    Messages messages;
};

TEST_F(EdgpChecks, ModeOneSetsTheMatchingFlagOfTheGroup) {
    const ChoiceCase cases[] = {
        {"AREA SCAN", 1, {1, 0, 0, 0}, {}},
        {"Line Scan", 1, {0, 1, 0, 0}, {}},
        // "unused" clears the whole group, and the rule refuses a camera
        // without a type.
        {"unused", 0, {0, 0, 0, 0}, {" - General parameter error (camera type). "}},
        {"UNUSED", 0, {0, 0, 0, 0}, {" - General parameter error (camera type). "}},
        {"round scan", 0, {0, 0, 0, 0}, {"Invalid parameter value"}},  // left cleared
        // The rule refuses what the digitizer lacks.
        {"frame scan", 0, {0, 0, 1, 0}, {" - Frame scan camera type, not supported by digitizer. "}},
    };
    for (const ChoiceCase& c : cases) {
        session.editor_copy[gp::CT_AS].value = 1;
        EXPECT_EQ(choice(c.text, CheckMode::flags, camera_types), c.result) << c.text;
        std::array<std::uint32_t, 4> flags{value(gp::CT_AS), value(gp::CT_LS), value(gp::CT_FS), value(gp::CT_OT)};
        EXPECT_EQ(flags, c.flags) << c.text;
        EXPECT_EQ(outcome_messages, c.messages) << c.text;
    }
    // A group whose rule allows it to be all 0 takes "unused".
    constexpr std::array<ChoicePair, 2> computed{{{gp::DEF_VAL0, vt::YES}, {gp::DEF_VAL1, vt::NO}}};
    EXPECT_EQ(choice("Unused", CheckMode::flags, computed), 1);
    EXPECT_EQ(value(gp::DEF_VAL0) + value(gp::DEF_VAL1), 0u);
    EXPECT_TRUE(outcome_messages.empty());
    // A text paired with no parameter matches and sets nothing: the group stays cleared.
    constexpr std::array<ChoicePair, 2> with_none{{{gp::DEF_VAL0, vt::YES}, {EDGP_NONE, vt::NO}}};
    session.editor_copy[gp::DEF_VAL0].value = 1;
    EXPECT_EQ(choice("NO", CheckMode::flags, with_none), 1);
    EXPECT_EQ(value(gp::DEF_VAL0), 0u);
    EXPECT_TRUE(outcome_messages.empty());
}

TEST_F(EdgpChecks, ModeTwoStoresThePositionAndUnusedLeavesTheValue) {
    constexpr std::array<ChoicePair, 3> positions{{{gp::DEF_VAL0, vt::IMMEDIATE},
                                                    {gp::DEF_VAL0, vt::NEXT_FRAME},
                                                    {gp::DEF_VAL0, vt::IMMED_SKIP_NEXT_FRAME}}};
    session.editor_copy[gp::DEF_VAL0].value = 2;
    EXPECT_EQ(choice("unused", CheckMode::position, positions), 1);
    EXPECT_EQ(value(gp::DEF_VAL0), 2u);
    choice("next frame", CheckMode::position, positions);
    EXPECT_EQ(value(gp::DEF_VAL0), 1u);
    EXPECT_EQ(choice("next frame", static_cast<CheckMode>(7), positions), 0);
    EXPECT_EQ(outcome_messages, Messages{std::string(EDGP_BAD_MODE_TEXT)});
}

struct NumberCase {
    const char* text;
    NumberKind kind;
    int result;
    std::uint32_t stored;  // VDT_VSYNC afterwards (it starts at 77)
    Messages messages;     // a refusal by the rule is not compared
};

TEST_F(EdgpChecks, NumbersByKindWithoutWrapOrSilentZero) {
    const Messages invalid{"Invalid parameter value"};
    const NumberCase cases[] = {
        {"0x1F", NumberKind::text, 1, 31, {}},        {"017", NumberKind::text, 1, 15, {}},
        {"12", NumberKind::text, 1, 12, {}},          {"0", NumberKind::text, 0, 0, {}},  // read; the rule refuses it
        // Characters after the number: the number stays stored, the field refused.
        {"12a", NumberKind::text, 0, 12, invalid},    {"0x1Fz", NumberKind::text, 0, 31, invalid},
        {"09", NumberKind::text, 0, 0, invalid},      {"x1", NumberKind::text, 0, 77, invalid},
        {"9999999999", NumberKind::text, 0, 77, invalid}, {"0x100000000", NumberKind::text, 0, 77, invalid},
        {"   ", NumberKind::text, 0, 77, invalid},         // no number at all is no 0
        {"  0x1F  ", NumberKind::text, 1, 31, {}},        // the picture's blanks around it
        {"4294967295", NumberKind::bound, 0, 4294967295u, {}},
        {"-5", NumberKind::bound, 0, 77, invalid},    {"1.5", NumberKind::bound, 0, 77, invalid},
        {"0x1F", NumberKind::bound, 0, 77, invalid},  {"40", NumberKind::bound, 1, 40, {}},
    };
    for (const NumberCase& c : cases) {
        session.form_copy = session.editor_copy;
        session.form_copy[gp::VDT_VSYNC].value = 77;
        session.item_text(0) = c.text;
        outcome_messages.clear();
        session.callbacks.message = [this](std::string_view m) { outcome_messages.emplace_back(m); };
        EXPECT_EQ(edgp_check_number(session, gp::VDT_VSYNC, c.kind), c.result) << c.text;
        EXPECT_EQ(session.form_copy[gp::VDT_VSYNC].value, c.stored) << c.text;
        if (c.result == 1 || !c.messages.empty()) {
            EXPECT_EQ(outcome_messages, c.messages) << c.text;
        }
    }
}

TEST_F(EdgpChecks, KindTwoCopiesTheTextWithoutARuleCheck) {
    session.item_text(0) = "anything at all";
    std::string buffer;
    EXPECT_EQ(edgp_check_number(session, EDGP_NONE, NumberKind::copy, &buffer), 1);
    EXPECT_EQ(buffer, "anything at all");
}

TEST(EdgpChoiceList, FilterOneOffersTheAvailableOptionsAndTheAlwaysRows) {
    init_capability_options();
    capability_options[opt::CT_AREA_SCAN_AVAIL].value = 1;
    capability_options[opt::CT_LINE_SCAN_AVAIL].value = 0;
    capability_options[opt::CT_FRAM_SCAN_AVAIL].value = 1;
    capability_options[opt::CT_OTHER_TYP_AVAIL].value = 2;  // only exactly 1 counts
    const ChoicePair pairs[] = {{opt::CT_OTHER_TYP_AVAIL, vt::NON_STANDARD_TYPE}, {opt::CT_FRAM_SCAN_AVAIL, vt::FRAME_SCAN},
                                {EDGP_NONE, vt::UNUSED}, {opt::CT_LINE_SCAN_AVAIL, vt::LINE_SCAN},
                                {opt::CT_AREA_SCAN_AVAIL, vt::AREA_SCAN}};
    using Rows = std::vector<std::string>;
    EXPECT_EQ(edgp_choice_list(ListFilter::available, pairs).rows, (Rows{"frame scan", "unused", "area scan"}));
    EXPECT_EQ(edgp_choice_list(ListFilter::all, pairs).rows,
              (Rows{"non-standard", "frame scan", "unused", "line scan", "area scan"}));
    init_capability_options();
}

TEST_F(EdgpChecks, ARefusedFieldKeepsItsTextAndTheCursorUntilItPasses) {
    Outcome refused = set("camera_type", "round scan");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.messages, Messages{"Invalid parameter value"});
    EXPECT_EQ(shown("camera_type"), "round scan");
    EXPECT_TRUE(session.top().items[0].changed);
    // Moving on checks the field again and stays.
    EXPECT_FALSE(session.move_to(summary_item::TIMINGS).accepted);
    EXPECT_EQ(session.top().current, summary_item::CAMERA_TYPE);
    // set() first moves to the item the cursor is already on. That move must succeed while the
    // refused text is still there, or set() would return before typing the new text and the field
    // could never be corrected.
    Outcome accepted = set("camera_type", "LINE SCAN");
    EXPECT_TRUE(accepted.accepted);
    EXPECT_EQ(shown("camera_type"), "line scan");  // refreshed from the flags
    // The same move that was refused above now passes, because the field holds a valid text.
    EXPECT_TRUE(session.move_to(summary_item::TIMINGS).accepted);
}

}  // namespace
}  // namespace grabtune::editor_test
