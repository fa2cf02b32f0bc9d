// The video signal form on the editor session: its texts and skipped items,
// the gain selection after the amplitude, the default levels, the hints
// after a new kind of signal, and the choice lists by product.
#include "editor/value_text_slots.hpp"
#include "editor/video_signal_form.hpp"
#include "editor_form_fixture.hpp"
#include "model/value_texts.hpp"

namespace grabtune::editor_test {
namespace {

using namespace video_signal_item;

// Both a text and a marker: a form item that does not apply to the current signal shows this word,
// and the tests expect such an item to be skipped by the cursor as well.
const std::string UNUSED = "unused";
// The product's second width variant, "B bits" unless relabelled.
constexpr int TWELVE_BITS_SLOT = vt::BITS_OTHER_A + 1;

// Every kind of signal available, clamping in the back porch, a pixel clock
// of 1 to 40 MHz.
Options video_options() {
    Options options = rule_test::accepting_video_and_clock();
    for (int kind : {opt::DIG_VID_AVAIL, opt::C_COL_VID_AVAIL, opt::RGB_COL_VID_AVAIL, opt::SVID_AVAIL,
                     opt::YUVVID_AVAIL})
        options.push_back(option(kind, 1));
    return options;
}

class VideoSignalForm : public EditorForm {
protected:
    // The extra options are joined to the full set from video_options, so a test names only what
    // it adds. Tests that need a poorer product call open directly with their own options instead.
    void open_with(const Options& extra = {}, const Changes& changes = {}) {
        open(FormId::video_signal, joined(video_options(), extra), changes);
    }
};

// One opening of the form. The changes are laid over the default values, and the texts are listed
// in item order, so a new item in the form shifts the entries after it in every row.
struct TextsCase {
    const char* name;
    Changes changes;
    std::vector<std::string> texts;  // items 0 to 14
};

// Monochrome is on by default, so each row after the first clears VDC_MONO before it sets another
// kind. Untouched fields show their defaults: in the composite row brightness 51 and hue 7 come
// from the changes, while contrast and saturation stay at 50. The four colour levels are in use
// only for composite colour, and the pedestal amplitude only where a pedestal is set, as its 40
// shows. RGB reads "RGB" on channel 0 but takes the channel's own name, "blue", on channel 2.
const std::vector<TextsCase> texts_cases = {
    {"monochrome at the defaults", {},
     {"monochrome", UNUSED, UNUSED, "red", UNUSED, "yes", "back porch", "positive", "700", "no", UNUSED, UNUSED,
      UNUSED, UNUSED, UNUSED}},
    {"digital, 16 bits in RS-422",
     {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}, {gp::VDC_D_WD1, 1}, {gp::VDC_422, 1}},
     {"digital", "16 bits", "RS-422", UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED,
      UNUSED, UNUSED}},
    {"digital without width or format", {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}},
     {"digital", "unknown", "unknown", UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED, UNUSED,
      UNUSED, UNUSED}},
    {"composite colour with pedestal and levels",
     {{gp::VDC_MONO, 0}, {gp::VDC_C_COLOR, 1}, {gp::VDC_IN_CH, 3}, {gp::VDL_PEDEST, 1}, {gp::VDL_PED_AMP, 40},
      {gp::VDL_BRGHT, 51}, {gp::VDL_HUE, 7}, {gp::VDL_USE_DEFVAL, 0}, {gp::VDT_CLP_BPO, 0}, {gp::VDT_CLP_SYN, 1},
      {gp::VDL_POS_SWG, 0}, {gp::VDL_BTH_SWG, 1}},
     {"composite color", UNUSED, UNUSED, "Y input", UNUSED, "no", "sync pulse", "both swing", "700", "yes", "40", "51",
      "50", "50", "7"}},
    {"RGB on channel 0", {{gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}},
     {"RGB color", UNUSED, UNUSED, "RGB", UNUSED, "yes", "back porch", "positive", "700", "no", UNUSED, UNUSED, UNUSED,
      UNUSED, UNUSED}},
    {"RGB on channel 2 names the channel", {{gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}, {gp::VDC_IN_CH, 2}},
     {"RGB color", UNUSED, UNUSED, "blue", UNUSED, "yes", "back porch", "positive", "700", "no", UNUSED, UNUSED,
      UNUSED, UNUSED, UNUSED}},
    {"S-Video with chrominance input 0", {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}},
     {"S-VHS  (Y/C)", UNUSED, UNUSED, "red", "C input", "yes", "back porch", "positive", "700", "no", UNUSED, UNUSED,
      UNUSED, UNUSED, UNUSED}},
    {"S-Video with chrominance input 1 shows unknown at first",
     {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}, {gp::VDC_IN_CH_C, 1}},
     {"S-VHS  (Y/C)", UNUSED, UNUSED, "red", "unknown", "yes", "back porch", "positive", "700", "no", UNUSED, UNUSED,
      UNUSED, UNUSED, UNUSED}},
    {"no kind of signal, no swing, channel 7",
     {{gp::VDC_MONO, 0}, {gp::VDL_POS_SWG, 0}, {gp::VDC_IN_CH, 7}, {gp::VDT_CLP_BPO, 0}, {gp::VDL_USE_DEFVAL, 0}},
     {"unknown", UNUSED, UNUSED, "unknown", UNUSED, "no", "unknown", "unknown", "700", "no", UNUSED, UNUSED, UNUSED,
      UNUSED, UNUSED}},
};

TEST_F(VideoSignalForm, TextsAndSkippedItemsFollowTheValues) {
    for (const TextsCase& row : texts_cases) {
        SCOPED_TRACE(row.name);
        open_with({}, row.changes);
        EXPECT_EQ(texts(), row.texts);
        // The expected text decides the expected skip flag, so the two cannot drift apart in the
        // table: "unused" must be skipped, and an item that shows "unknown" must stay reachable so
        // that the user can correct it.
        for (int item = 0; item < static_cast<int>(row.texts.size()); ++item)
            EXPECT_EQ(skipped(item), row.texts[item] == UNUSED) << item;
    }
}

TEST_F(VideoSignalForm, AnAnalogSignalClearsTheBusFlagsAndTheRecorderFlag) {
    // A digital signal with a width, a format and the recorder flag all set, so that each of them
    // has something to lose when the type changes.
    open_with({}, {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}, {gp::VDC_D_WD2, 1}, {gp::VDC_TTL, 1}, {gp::VDC_FROM_VCR, 1}});
    EXPECT_EQ(value(gp::VDC_FROM_VCR), 1u);  // a digital signal keeps it
    EXPECT_TRUE(set(TYPE, "monochrome").accepted);
    for (int param : {gp::VDC_D_WD2, gp::VDC_TTL, gp::VDC_FROM_VCR, gp::VDC_DIG}) EXPECT_EQ(value(param), 0u) << param;
    EXPECT_EQ(value(gp::VDC_MONO), 1u);
    // Width, format and chrominance input have no meaning for monochrome, nor do the four colour
    // levels. The pedestal amplitude is skipped because no pedestal is set.
    EXPECT_EQ(skipped_items(), (std::vector<int>{BUS_WIDTH, FORMAT, CHROMA_INPUT, PEDESTAL_AMPLITUDE, BRIGHTNESS,
                                                 CONTRAST, SATURATION, HUE}));
}

// A chrominance input without a text of its own keeps the field's text,
// unless that would leave the field "unused" and out of reach.
TEST_F(VideoSignalForm, AChrominanceInputWithoutATextStaysReachableAfterTheSwitchToSVideo) {
    // The form opens as monochrome with chrominance input 1 already stored. The field is therefore
    // unused at first, and the stored value only matters once the type becomes S-Video.
    open_with({option_list(opt::SVID_INPUT_AVAIL, {0, 1})}, {{gp::VDC_IN_CH_C, 1}});
    EXPECT_EQ(text(CHROMA_INPUT), UNUSED);
    // The switch must succeed before the rest means anything, so a failure ends the test here.
    ASSERT_TRUE(set(TYPE, "S-VHS  (Y/C)").accepted);
    EXPECT_EQ(text(CHROMA_INPUT), "unknown");
    EXPECT_FALSE(skipped(CHROMA_INPUT));
    EXPECT_TRUE(set(INPUT, "green").accepted);  // another change keeps it
    EXPECT_EQ(text(CHROMA_INPUT), "unknown");
    // Typed in lower case on purpose: the match ignores case, and the field then shows the
    // spelling of the list, "C input". Input 0 replaces the stored 1, which had no text.
    EXPECT_TRUE(set(CHROMA_INPUT, "c input").accepted);
    EXPECT_EQ(value(gp::VDC_IN_CH_C), 0u);
    EXPECT_EQ(text(CHROMA_INPUT), "C input");
}

TEST_F(VideoSignalForm, ARefusedTypeLeavesNoKindSetAndTheCursorInTheField) {
    open_with();
    // The list spells its entry "composite color", so this text matches no kind of signal.
    const Outcome refused = set(TYPE, "colour");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.messages, std::vector<std::string>{"Invalid parameter value"});
    EXPECT_EQ(refused.item, TYPE);
    // The typed text stays in the field for the user to correct, although the kind flags below are
    // already cleared.
    EXPECT_EQ(text(TYPE), "colour");
    // The loop walks the parameter numbers from VDC_DIG to VDC_YUVVID, so a kind of signal is
    // checked here only if its number lies in that span.
    for (int kind = gp::VDC_DIG; kind <= gp::VDC_YUVVID; ++kind) EXPECT_EQ(value(kind), 0u) << kind;
}

// One typed text and the values it leaves.
struct FieldCase {
    const char* name;
    Changes changes;
    int item;
    const char* typed;
    bool accepted;
    // Only the parameters listed are compared. For a refused text they show what the refusal
    // leaves behind.
    Changes after;  // parameter, expected value
};

// TTL starts set so that choosing RS-422 has to clear the other format as well as set its own.
const Changes digital_signal = {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}, {gp::VDC_TTL, 1}};
// Channel 2 tells the outcomes apart: a refused text must leave 2, and an accepted "rgb" must
// bring it to 0.
const Changes rgb_signal_on_blue = {{gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}, {gp::VDC_IN_CH, 2}};
// Chrominance input 1 is stored so that accepting "C input" shows as a change to 0.
const Changes svideo_signal = {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}, {gp::VDC_IN_CH_C, 1}};

// Both formats, 24 bits and four monochrome inputs besides.
const Options field_options = {option(opt::DIG_VID_422, 1), option(opt::DIG_VID_24BITS, 1),
                               option_list(opt::MONO_INPUT_AVAIL, {0, 1, 2, 3})};

// An input text is stored as its position among the names red, green, blue and Y input, so "Y
// input" turns channel 1 into 3. Which names are allowed depends on the kind of signal: monochrome
// refuses "RGB", and RGB refuses "green". A refusal is not the same for every field: a refused
// input keeps its channel, while a refused swing leaves all three swing flags at 0, including the
// positive one that is set by default.
const std::vector<FieldCase> field_cases = {
    {"a format sets its own flag", digital_signal, FORMAT, "rs-422", true, {{gp::VDC_TTL, 0}, {gp::VDC_422, 1}}},
    {"a width sets its own flag", digital_signal, BUS_WIDTH, "24 bits", true, {{gp::VDC_D_WD2, 1}}},
    {"a monochrome input by its position", {{gp::VDC_IN_CH, 1}}, INPUT, "Y input", true, {{gp::VDC_IN_CH, 3}}},
    {"a monochrome signal has no RGB input", {{gp::VDC_IN_CH, 1}}, INPUT, "RGB", false, {{gp::VDC_IN_CH, 1}}},
    {"an RGB signal has only the RGB input", rgb_signal_on_blue, INPUT, "green", false, {{gp::VDC_IN_CH, 2}}},
    {"the RGB input is input 0", rgb_signal_on_blue, INPUT, "rgb", true, {{gp::VDC_IN_CH, 0}}},
    {"the chrominance input", svideo_signal, CHROMA_INPUT, "C input", true, {{gp::VDC_IN_CH_C, 0}}},
    {"a pedestal", {}, PEDESTAL, "yes", true, {{gp::VDL_PEDEST, 1}}},
    {"a swing of the list only", {}, SWING, "negative swing", false,
     {{gp::VDL_POS_SWG, 0}, {gp::VDL_NEG_SWG, 0}, {gp::VDL_BTH_SWG, 0}}},
};

TEST_F(VideoSignalForm, EachFieldSetsWhatItsTextNames) {
    for (const FieldCase& row : field_cases) {
        SCOPED_TRACE(row.name);
        open_with(field_options, row.changes);
        const Outcome outcome = set(row.item, row.typed);
        EXPECT_EQ(outcome.accepted, row.accepted);
        // An accepted field must be silent, so the expected messages follow from the accepted flag
        // and need no column of their own.
        EXPECT_EQ(outcome.messages, row.accepted ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"Invalid parameter value"});
        // Checked for refused texts too, since what a refusal keeps or clears is part of the
        // behaviour.
        for (const auto& [param, expected] : row.after) EXPECT_EQ(value(param), expected) << param;
    }
}

// Gains 1000, 2000, 4000 and an input range of 500 to 1000 mV unless the row
// says otherwise.
struct GainCase {
    const char* name;
    std::vector<std::uint32_t> gains;
    // Lowest and highest level in mV that the digitizer takes after the gain has been applied.
    std::vector<std::uint32_t> limits;
    const char* amplitude;
    std::vector<std::string> messages;  // empty: accepted
    // The index and the gain are both 0 where nothing was chosen, which is the state the form
    // opens with. Index 0 with a gain other than 0 means that the first gain was chosen.
    std::uint32_t gain_index;
    std::uint32_t gain;
};

// Gains are in thousandths, so 2000 doubles the amplitude.
const std::vector<std::uint32_t> three_gains = {1000, 2000, 4000};
const std::vector<std::uint32_t> range = {500, 1000};

// A gain suits if amplitude * gain / 1000 lies within the limits, both ends included. For 300 mV
// the three gains give 300, 600 and 1200, so only 2000 fits 500 to 1000. The amplitude itself is
// bounded first: the lowest is the minimum over the last gain, rounded up (501 * 1000 / 4000 =
// 125.25, so 126), and the highest is the maximum over the first gain, rounded down (1000 * 1000 /
// 3000 = 333.3, so 333). With gains 1000 and 4000, 300 mV passes these bounds but becomes 300 or
// 1200, so it is accepted without a new gain.
const std::vector<GainCase> gain_cases = {
    {"the last gain is too strong, the middle one fits", three_gains, range, "300", {}, 1, 2000},
    {"the last gain brings it exactly to the minimum", three_gains, range, "125", {}, 2, 4000},
    {"below what the last gain can lift", three_gains, range, "100",
     {" - Analog video amplitude is lower than min supp. of 125mV."}, 0, 0},
    {"the lowest rounds up", three_gains, {501, 1000}, "125",
     {" - Analog video amplitude is lower than min supp. of 126mV."}, 0, 0},
    {"the first gain keeps it exactly at the maximum", {3000, 6000}, range, "333", {}, 0, 3000},
    {"above what the first gain keeps in range", {3000, 6000}, range, "334",
     {" - Analog video amplitude is higher than max supp. of 333mV."}, 0, 0},
    {"one gain and the amplitude at the maximum", {1000}, range, "1000", {}, 0, 1000},
    {"a gain of 0 bounds and chooses nothing", {1000, 0}, range, "600", {}, 0, 1000},
    {"between what two gains can do: the gain stays", {1000, 4000}, range, "300", {}, 0, 0},
    {"no gain list: the gain stays", {}, range, "300", {}, 0, 0},
    {"the number is checked first", three_gains, range, "12a", {"Invalid parameter value"}, 0, 0},
};

TEST_F(VideoSignalForm, TheAmplitudeChoosesTheGainOrIsRefused) {
    for (const GainCase& row : gain_cases) {
        SCOPED_TRACE(row.name);
        Options options = {option_list(opt::ANA_VID_AMPL_LIMIT, row.limits)};
        // An empty row leaves the option out altogether instead of passing an empty list; that is
        // how a product without selectable gains is described here.
        if (!row.gains.empty()) options.push_back(option_list(opt::ANA_VID_GAIN_AVAIL, row.gains));
        open_with(options);
        const Outcome outcome = set(AMPLITUDE, row.amplitude);
        EXPECT_EQ(outcome.messages, row.messages);
        EXPECT_EQ(outcome.accepted, row.messages.empty());
        // Compared for refused amplitudes as well: a refusal must not touch the gain already
        // stored.
        EXPECT_EQ(value(gp::VDL_GAIN_IND), row.gain_index);
        EXPECT_EQ(value(gp::VDL_GAIN), row.gain);
        // What follows holds only for a refusal: the cursor returns to the amplitude and the typed
        // text stays there, even when it is a valid number out of range.
        if (outcome.accepted) continue;
        EXPECT_EQ(outcome.item, AMPLITUDE);
        EXPECT_EQ(text(AMPLITUDE), row.amplitude);
    }
}

TEST_F(VideoSignalForm, AnAcceptedLevelRecomputesTheDefaultFlag) {
    // Composite colour is the kind of signal for which brightness and hue can be reached.
    open_with({}, {{gp::VDC_MONO, 0}, {gp::VDC_C_COLOR, 1}});
    EXPECT_EQ(text(USE_DEFAULTS), "yes");
    EXPECT_TRUE(set(BRIGHTNESS, "51").accepted);
    EXPECT_EQ(value(gp::VDL_USE_DEFVAL), 0u);
    EXPECT_EQ(text(USE_DEFAULTS), "no");
    // The flag is worked out again from the levels after each change and not merely cleared by the
    // first one, so returning to 50 turns the answer back to "yes".
    EXPECT_TRUE(set(BRIGHTNESS, "50").accepted);
    EXPECT_EQ(text(USE_DEFAULTS), "yes");
    // One above the highest accepted level: the next test sets hue to 100 and saturation to 0
    // without complaint.
    const Outcome refused = set(HUE, "101");
    EXPECT_EQ(refused.messages, std::vector<std::string>{" - Composite color signal adjustment - invalid value."});
    EXPECT_FALSE(refused.accepted);
}

// Each level item off its default clears the default flag; a pedestal of
// the default amplitude keeps it.
TEST_F(VideoSignalForm, EveryLevelItemRecomputesTheDefaultFlag) {
    struct Row {
        int item;
        const char* typed;
        std::uint32_t use_defaults;
    };
    // Each typed value differs from its default, several by just one, so that a level left out of
    // the comparison would show. The pedestal switch is the exception: it turns on a pedestal
    // whose amplitude is still the default 50, and the flag stays 1.
    const Row rows[] = {{SWING, "both swing", 0},        {AMPLITUDE, "699", 0},  {PEDESTAL, "yes", 1},
                        {PEDESTAL_AMPLITUDE, "49", 0}, {CONTRAST, "49", 0},    {SATURATION, "0", 0},
                        {HUE, "100", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // The pedestal amplitude is skipped while no pedestal is set, so only its own row opens
        // with one. In the other rows the comparison gives 0.
        open_with({}, {{gp::VDC_MONO, 0}, {gp::VDC_C_COLOR, 1}, {gp::VDL_PEDEST, row.item == PEDESTAL_AMPLITUDE}});
        ASSERT_TRUE(set(row.item, row.typed).accepted);
        EXPECT_EQ(value(gp::VDL_USE_DEFVAL), row.use_defaults);
        EXPECT_EQ(text(USE_DEFAULTS), row.use_defaults == 1 ? "yes" : "no");
    }
}

TEST_F(VideoSignalForm, YesPutsBackEveryDefaultLevelAndItsGain) {
    open_with({option_list(opt::ANA_VID_GAIN_AVAIL, {1000, 2000}), option_list(opt::ANA_VID_AMPL_LIMIT, range)},
              {{gp::VDC_MONO, 0}, {gp::VDC_C_COLOR, 1}, {gp::VDL_PEDEST, 1}});
    // Moves every level off its default so that nothing can pass below merely by never having
    // changed. The first element spells out std::pair, which fixes the element type for the braced
    // ones after it.
    for (auto [item, typed] : {std::pair{SWING, "negative"}, {AMPLITUDE, "300"}, {PEDESTAL_AMPLITUDE, "20"},
                               {BRIGHTNESS, "10"}, {CONTRAST, "20"}, {SATURATION, "30"}, {HUE, "40"}})
        ASSERT_TRUE(set(item, typed).accepted) << item;
    // 300 mV needs the second gain: 300 is below the minimum of 500, and doubled to 600 it fits.
    // This gives the return to the defaults a gain to undo.
    EXPECT_EQ(value(gp::VDL_GAIN), 2000u);
    EXPECT_EQ(text(USE_DEFAULTS), "no");

    // Upper case again shows that the match ignores case.
    const Outcome yes = set(USE_DEFAULTS, "YES");
    EXPECT_TRUE(yes.accepted);
    EXPECT_TRUE(yes.messages.empty());
    // The whole form is compared, since one answer rewrites several other fields, and their texts
    // must follow the new values at once.
    EXPECT_EQ(texts(), (std::vector<std::string>{"composite color", UNUSED, UNUSED, "red", UNUSED, "yes",
                                                 "back porch", "positive", "700", "yes", "50", "50", "50", "50",
                                                 "50"}));
    EXPECT_EQ(value(gp::VDL_NEG_SWG), 0u);
    EXPECT_EQ(value(gp::VDL_PEDEST), 1u);  // not a level default
    EXPECT_EQ(value(gp::VDL_USE_DEFVAL), 1u);
    EXPECT_EQ(value(gp::VDL_GAIN_IND), 0u);  // 700 mV wants the first gain
    EXPECT_EQ(value(gp::VDL_GAIN), 1000u);
    // The answer has been dealt with, so the field must not be left marked as changed.
    EXPECT_FALSE(session.top().items[USE_DEFAULTS].changed);
}

TEST_F(VideoSignalForm, YesKeepsTheDefaultsWhenNoGainSuitsThem) {
    // With a single gain of 1000 the lowest usable amplitude is 800 * 1000 / 1000 = 800 mV, above
    // the default of 700. The stored 900 is within range, so it is the defaults themselves that
    // cause the message.
    open_with({option_list(opt::ANA_VID_GAIN_AVAIL, {1000}), option_list(opt::ANA_VID_AMPL_LIMIT, {800, 1000})},
              {{gp::VDL_AMPL, 900}, {gp::VDL_USE_DEFVAL, 0}, {gp::VDL_GAIN, 1000}});
    const Outcome yes = set(USE_DEFAULTS, "yes");
    // Unlike an amplitude typed into its own field, which is refused when out of range, the
    // defaults are taken and the message is only a notice. The amplitude becomes 700 and the old
    // gain stays.
    EXPECT_TRUE(yes.accepted);
    EXPECT_EQ(yes.messages, std::vector<std::string>{" - Analog video amplitude is lower than min supp. of 800mV."});
    EXPECT_EQ(value(gp::VDL_AMPL), 700u);
    EXPECT_EQ(value(gp::VDL_GAIN), 1000u);
}

TEST_F(VideoSignalForm, NoLeavesTheLevelsAsTheyAre) {
    // An amplitude of 900 is off the default of 700, so a form that put the defaults back on "no"
    // would be noticed.
    open_with({}, {{gp::VDL_AMPL, 900}, {gp::VDL_USE_DEFVAL, 0}});
    EXPECT_TRUE(set(USE_DEFAULTS, "no").accepted);
    EXPECT_EQ(value(gp::VDL_AMPL), 900u);
}

struct HintCase {
    const char* name;
    Options options;
    Changes changes;
    int item;
    const char* typed;
    // Either empty or a pair: what no longer fits, then the menu in which to correct it.
    std::vector<std::string> messages;
};

// Each row prepares settings that only clash once the new kind or clamp period is chosen. In the
// clamping rows the required length comes to 100: a back porch of 61 and a front porch of 5 fall
// short, while a sync pulse of 100 gives no message. In the last row the digital signal rules out
// analog sync altogether, so the separate sync, which is also set, must not add a second pair.
const std::vector<HintCase> hint_cases = {
    {"composite colour without vertical timing", {}, {{gp::CT_AS, 0}, {gp::CT_FS, 1}, {gp::VDT_NOVERT, 1}}, TYPE,
     "composite color",
     {" - No vertical timing for the selected video type is not supp.",
      "Select the Video timings menu to correct the error"}},
    {"a pixel clock below the colour decoder's range",
     {option_list(opt::PCK_FRQ_LM_SP_CCOL, {12000000, 15000000})}, {}, TYPE,
     "composite color",
     {" - PCLK freq (based on video signal) lower than min supp. of 12000000 Hz.",
      "Select the Video timings menu to correct the error"}},
    {"an output clock the new kind cannot have",
     {option(opt::PCLK_OUT_AV_O_MONO, 1)}, {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}}, TYPE, "YUV-Video",
     {" - Output pclock with the current video signal, not supp. by digit.",
      "Select the Pixel clock menu to correct the error"}},
    {"clamping in a back porch too short",
     {option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 10000})}, {{gp::VDT_HBPORCH, 61}}, CLAMPING, "back porch",
     {" - Hbporch timing required for clamping is lower than min. of 100.",
      "Select the Video timings menu to correct the error"}},
    {"clamping in a sync pulse long enough", {option(opt::CLAMP_SYNC_AVAIL, 1),
     option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 10000})}, {{gp::VDT_HSYNC, 100}}, CLAMPING, "sync pulse", {}},
    {"clamping in a front porch too short", {option(opt::CLAMP_FPORCH_AVAIL, 1),
     option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 10000})}, {{gp::VDT_HFPORCH, 5}}, CLAMPING, "front porch",
     {" - Hfporch timing required for clamping is lower than min. of 100.",
      "Select the Video timings menu to correct the error"}},
    {"a separate sync the new kind cannot take", {option(opt::SYC_ASEP_O_CCOL_AV, 0)},
     {{gp::SYC_SEP, 1}, {gp::SYC_COMP, 0}}, TYPE, "composite color",
     {" - Analog sep. sync with current video signal, not supp. by digit.",
      "Select the Synchronisation menu to correct the error"}},
    {"a sync the new kind refuses is named once, not again as separate sync",
     {option(opt::DIG_VID_AVAIL, 1), option(opt::SYC_ANAL_O_DIGVID_AV, 0)}, {{gp::SYC_SEP, 1}, {gp::SYC_COMP, 0}},
     TYPE, "digital",
     {" - Analog sync with current video type signal, not supp. by digit.",
      "Select the Synchronisation menu to correct the error"}},
};

TEST_F(VideoSignalForm, ANewKindOrClampPeriodNamesTheMenuOfWhatItBreaks) {
    for (const HintCase& row : hint_cases) {
        SCOPED_TRACE(row.name);
        open_with(row.options, row.changes);
        const Outcome outcome = set(row.item, row.typed);
        // A clash never refuses the choice. The fault lies in another menu, so the user must be
        // able to keep the new value and go there.
        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.messages, row.messages);
    }
}

const std::vector<std::string> yes_no = {"yes", "no"};

// Rows without a value expect no list at all, which differs from an empty one. One code without a
// name withholds the whole list: inputs 0 and 4 give only the error, although 0 has the name
// "red". RGB does not look its codes up, so 0 and 5 both read "RGB". An option may also hold a
// single number, as with monochrome input 2, which gives "blue" alone.
const std::vector<ListCase> list_cases = {
    {"kinds: a monochrome digitizer", {option(opt::MONO_VID_AVAIL, 1)}, {}, TYPE, {{"monochrome"}}},
    {"kinds: digital and colour",
     {option(opt::DIG_VID_AVAIL, 1), option(opt::C_COL_VID_AVAIL, 1), option(opt::SVID_AVAIL, 1)}, {}, TYPE,
     {{"digital", "composite color", "S-VHS  (Y/C)"}}},
    {"widths with a product variant", {option(opt::DIG_VID_8BITS, 1), option(opt::DIG_VID_OTH_BBITS, 1),
     option(opt::DIG_VID_OTH_JBITS, 1)}, {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}}, BUS_WIDTH,
     {{"8 bits", "twelve bits per pixel", "J bits"}}},
    {"formats", {option(opt::DIG_VID_422, 1)}, {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}}, FORMAT, {{"RS-422"}}},
    {"monochrome inputs listed", {option_list(opt::MONO_INPUT_AVAIL, {0, 1, 2, 3})}, {}, INPUT,
     {{"red", "green", "blue", "Y input"}}},
    {"one monochrome input as a number", {option(opt::MONO_INPUT_AVAIL, 2)}, {}, INPUT, {{"blue"}}},
    {"an input code without a name", {option_list(opt::MONO_INPUT_AVAIL, {0, 4})}, {}, INPUT, std::nullopt,
     {"Internal error: edgp chlist vid. sign. input not supported."}},
    {"RGB names every row RGB", {option_list(opt::RGB_INPUT_AVAIL, {0, 5})}, {{gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}},
     INPUT, {{"RGB", "RGB"}}},
    {"S-Video inputs", {option_list(opt::SVID_INPUT_AVAIL, {0, 2})}, {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}}, INPUT,
     {{"red", "blue"}}},
    {"no kind of signal: no list", {}, {{gp::VDC_MONO, 0}}, INPUT, std::nullopt},
    {"chrominance input 0", {option(opt::CHROMI_IN_AVAIL, 0)}, {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}}, CHROMA_INPUT,
     {{"C input"}}},
    {"chrominance input other than 0", {option_list(opt::CHROMI_IN_AVAIL, {0, 1})},
     {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}}, CHROMA_INPUT, std::nullopt,
     {"Internal error: edgp chlist vid chrom. input not supported."}},
    {"default levels: always both", {}, {}, USE_DEFAULTS, yes_no},
    {"clamp periods the digitizer offers", {option(opt::CLAMP_SYNC_AVAIL, 1), option(opt::CLAMP_FPORCH_AVAIL, 1)}, {},
     CLAMPING, {{"front porch", "sync pulse"}}},
    {"swings: always all three", {}, {}, SWING, {{"positive", "negative", "both swing"}}},
    {"pedestal: always both", {}, {}, PEDESTAL, yes_no},
    {"a number field has none", {}, {}, AMPLITUDE, std::nullopt},
};

TEST_F(VideoSignalForm, ChoiceListsOfferWhatTheProductSupports) {
    for (const ListCase& row : list_cases) {
        SCOPED_TRACE(row.name);
        // Opened without video_options, because the full set would add kinds of signal that the
        // rows do not list.
        open(FormId::video_signal, row.options, row.changes);
        // Relabelled for every row, though only the widths list shows it. There it proves that the
        // list reads the current label, while the J variant keeps its standard text.
        value_texts[TWELVE_BITS_SLOT] = "twelve bits per pixel";
        std::vector<std::string> messages;
        // The checks must not end the test early, because the label still has to be put back at
        // the end of the row.
        EXPECT_EQ(rows(row.item, &messages), row.rows);
        EXPECT_EQ(messages, row.messages);
        // Puts the standard labels back so that the product's own text does not carry over into
        // the next row or test.
        reset_value_texts();
    }
}

TEST_F(VideoSignalForm, APickedVariantWiderThanItsPictureIsAccepted) {
    open(FormId::video_signal, {option(opt::DIG_VID_AVAIL, 1), option(opt::DIG_VID_OTH_BBITS, 1)},
         {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}});
    value_texts[TWELVE_BITS_SLOT] = "twelve bits per pixel";
    // Row 0 is the only width this product offers. The pick must come before the labels are reset,
    // since the chosen row is named by the long label, 21 characters.
    const Outcome picked = session.pick(BUS_WIDTH, 0);
    // Reset before the checks, so the labels are restored whatever the outcome.
    reset_value_texts();
    EXPECT_TRUE(picked.accepted);
    EXPECT_EQ(value(gp::VDC_D_WD6), 1u);
}

}  // namespace
}  // namespace grabtune::editor_test
