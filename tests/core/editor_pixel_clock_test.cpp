// The pixel clock form on the editor session and the PLL check: the clock
// source with its derived flags, the output frequency, the input and output
// fields, the choice lists by product and the exit check.
#include "editor/pixel_clock_arithmetic.hpp"
#include "editor/pixel_clock_form.hpp"
#include "editor/pll_limits.hpp"
#include "editor_driver.hpp"

namespace grabtune::editor_test {
namespace {

using namespace pixel_clock_item;

// The text a field shows when it does not apply under the current clock source.
const std::string UNUSED = "unused";

// The description's defaults accepted, a PLL of 20 to 80 MHz with an
// internal division up to 8, output clocks for monochrome video up to
// 80 MHz in TTL.
Options clock_options() {
    // The base options come first and the clock ones are added to them. Frequencies are in Hz, and
    // the largest division of 8 corresponds to an exponent of 3 in PCK_INTDIVF.
    Options options = accepting_video_and_clock();
    options.push_back(option_list(opt::PLL_FREQ_LIMIT, {20000000, 80000000}));
    options.push_back(option(opt::PCK_INTMAX_DIV_FACT, 8));
    options.push_back(option(opt::PCLK_OUT_AV_O_MONO, 1));
    options.push_back(option(opt::PCLK_OUT_TTL_AV, 1));
    options.push_back(option(opt::PCLK_OUT_HF_MAXVAL, 80000000));
    return options;
}

// Inheriting the driver as protected still lets the test bodies call set, value, text and accept
// directly, since each TEST_F is a class derived from this one.
class PixelClockForm : public ::testing::Test, protected EditorDriver {
protected:
    // The table tests call this once per row, so that a row starts from its own options and
    // changes and not from the values the row before it left behind.
    void open_with(const Options& extra = {}, const Changes& changes = {}) {
        open(in_code(clock_options(), extra), FormId::pixel_clock, changes);
    }
};

// No clock exchanged with the camera, which generates the synchronisation:
// the PLL makes the pixel clock.
const Changes pll_makes_the_clock = {{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_XCHG, 0}, {gp::SYC_CAM_GEN, 1},
                                     {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 1}};

// One run of the PLL check. The clock goes into PCK_FREQ; divided and exponent are what
// PCK_INTDVED and PCK_INTDIVF must hold afterwards, whether the clock was accepted or refused.
struct PllCase {
    const char* name;
    Options options;
    Changes changes;
    std::uint32_t pixel_clock;
    const char* message;  // nullptr: accepted
    std::uint32_t divided;
    std::uint32_t exponent;
};

// The rows start with a division of 1 and 1, so the expected pair tells whether the check wrote
// it. 6 MHz is doubled to 12 and then 24 MHz, the first value within 20 to 80, which gives 1 and
// 2. 30 MHz already fits and the pair is reset to 0 and 0. 2 MHz times 8 is 16 MHz, still too low,
// and a refusal keeps 1 and 1. An exchanged clock also keeps its pair, because the PLL search does
// not apply to it, while a clock only received by the camera has it reset.
const std::vector<PllCase> pll_cases = {
    {"6 MHz runs the PLL at 24 MHz", {}, pll_makes_the_clock, 6000000, nullptr, 1, 2},
    {"30 MHz needs no factor", {}, pll_makes_the_clock, 30000000, nullptr, 0, 0},
    {"20 MHz is the PLL's minimum", {}, pll_makes_the_clock, 20000000, nullptr, 0, 0},
    {"2 MHz reaches the largest division at 16 MHz", {}, pll_makes_the_clock, 2000000,
     "Pixel clk freq. used is too low for the PLL limitation.", 1, 1},
    {"90 MHz is above the PLL", {}, pll_makes_the_clock, 90000000,
     "Pixel clk freq. used is too high for the PLL limitation.", 1, 1},
    {"a largest division of no power of two ends the search too low", {option(opt::PCK_INTMAX_DIV_FACT, 3)},
     pll_makes_the_clock, 1000000, "Pixel clk freq. used is too low for the PLL limitation.", 1, 1},
    {"a clock exchanged with the camera has no PLL limit", {},
     {{gp::PCK_CAM_XCHG, 1}, {gp::SYC_CAM_GEN, 1}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 1}}, 90000000, nullptr, 1,
     1},
    {"a clock the camera does not send is not divided inside",
     {}, {{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_REC, 1}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 1}}, 90000000, nullptr,
     0, 0},
    {"a wrong clock source refuses before the PLL", {},
     {{gp::PCK_CAM_REC, 1}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 1}}, 6000000,
     " - General parameter error (pclk source information).", 1, 1},
};

TEST_F(PixelClockForm, ThePllCheckChoosesTheInternalDivisionOrRefusesTheClock) {
    for (const PllCase& row : pll_cases) {
        SCOPED_TRACE(row.name);
        // The table is constant, so the clock and the stale output frequency are added to a copy
        // of the row's changes.
        Changes changes = row.changes;
        changes.emplace_back(gp::PCK_FREQ, row.pixel_clock);
        changes.emplace_back(gp::PCK_OFREQDV, 1);  // stale
        open_with(row.options, changes);
        // Opening the form may show messages of its own; from here on only those of the check are
        // counted.
        messages_shown.clear();
        EXPECT_EQ(check_pll_limits(session.context()), row.message == nullptr ? 1 : 0);
        EXPECT_EQ(messages_shown,
                  row.message == nullptr ? std::vector<std::string>{} : std::vector<std::string>{row.message});
        EXPECT_EQ(value(gp::PCK_INTDVED), row.divided);
        EXPECT_EQ(value(gp::PCK_INTDIVF), row.exponent);
        // No row sets an output division, so the output factor is 1 and the recomputed frequency
        // equals the pixel clock. This holds for the refused rows too.
        EXPECT_EQ(value(gp::PCK_OFREQDV), row.pixel_clock);  // recomputed whatever the check found
    }
}

// Once the clock is accepted, the rules of the divisions show what they find
// without refusing it.
TEST_F(PixelClockForm, AnAcceptedClockShowsTheDivisionRulesWithoutRefusing) {
    // Exponent 4 means a division by 16, above the largest of 8. The clock is exchanged with the
    // camera, so the PLL limits do not refuse it first and the division rule gets its turn.
    open_with({}, {{gp::PCK_CAM_XCHG, 1}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 4}});
    messages_shown.clear();
    EXPECT_EQ(check_pll_limits(session.context()), 1);
    EXPECT_EQ(messages_shown,
              std::vector<std::string>{" - Intern pclk div. factor is higher than the max. supp. of 8."});
    // The value that was reported is left as it is: the check tells about it but does not correct
    // it.
    EXPECT_EQ(value(gp::PCK_INTDIVF), 4u);
}

// Tries the search by itself, without the flags of the clock source. The factor is an exponent:
// the PLL runs at the pixel clock times two to that power.
TEST_F(PixelClockForm, ThePllSearchFactors) {
    struct Row {
        std::uint32_t pixel_clock, minimum, maximum, largest_division;
        int factor;
        bool too_low, too_high;
    };
    // 2 MHz stops at exponent 3, the largest division of 8, with 16 MHz still below the minimum.
    // 19 MHz is under 20 MHz but doubles to 38 MHz, past the maximum of 30, so a clock can jump
    // over a narrow range and end too high. In the last row twice the clock is 5000000000; kept in
    // 32 bits it would wrap to 705032704 and look too low instead of too high.
    const Row rows[] = {
        {6000000, 20000000, 80000000, 8, 2, false, false},
        {2000000, 20000000, 80000000, 8, 3, true, false},
        {1000000, 20000000, 80000000, 3, 4, true, false},
        {90000000, 20000000, 80000000, 8, 0, false, true},
        {4294967295u, 20000000, 80000000, 8, 0, false, true},
        {19000000, 20000000, 30000000, 8, 1, false, true},
        {2500000000u, 4000000000u, 4294967295u, 8, 1, false, true},  // twice the clock passes 32 bits
    };
    for (const Row& row : rows) {
        const PllFactor pll = find_pll_factor(row.pixel_clock, row.minimum, row.maximum, row.largest_division);
        EXPECT_EQ(pll.factor, row.factor) << row.pixel_clock;
        EXPECT_EQ(pll.too_low, row.too_low) << row.pixel_clock;
        EXPECT_EQ(pll.too_high, row.too_high) << row.pixel_clock;
    }
}

// The exponent divides when the divided flag is 1 and multiplies when it is 0, so the same
// exponent can stand for either direction.
TEST_F(PixelClockForm, TheOutputFrequencyIsDividedOrMultipliedAndNeverWraps) {
    struct Row {
        std::uint32_t pixel_clock, divided, exponent, frequency;
    };
    // A division drops the remainder: 20000001 by 2 gives 10000000. A product that does not fit is
    // held at the largest 32-bit value: 80000000 times 128 is 10240000000 and becomes 4294967295.
    // Exponent 40 is beyond the width of the type, where a plain 32-bit shift is undefined in C++;
    // the expected results are 0 for a division, the largest value for a product, and 0 for a
    // clock of 0.
    const Row rows[] = {
        {20000000, 1, 3, 2500000},         {20000000, 0, 1, 40000000},    {10000000, 1, 3, 1250000},
        {20000001, 1, 1, 10000000},        {80000000, 0, 7, 4294967295u}, {4294967295u, 0, 0, 4294967295u},
        {20000000, 1, 40, 0},              {20000000, 0, 40, 4294967295u}, {0, 0, 40, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(output_clock_frequency(row.pixel_clock, row.divided, row.exponent), row.frequency)
            << row.pixel_clock << " " << row.divided << " " << row.exponent;
}

// One text typed into the clock source. The flags are compared in the order given below, and the
// skipped items are compared only when the text is accepted.
struct SourceCase {
    const char* typed;
    Changes changes;
    bool accepted;
    std::vector<std::uint32_t> flags;  // GEN, REC, R&G, USE_OUT, XCHG
    std::vector<int> skipped;
};

// A returned clock uses both the input and the output fields; the camera's own clock only the
// input ones, the digitizer's only the output ones. The "none" rows turn SYC_CAM_GEN off, since
// with its default the PLL check would join in. PCK_OTH_REC keeps PCK_USE_OUT and the output
// fields alive without any camera clock. The refused "camera" still clears PCK_CAM_GEN, which is
// on by default, and leaves PCK_USE_OUT following PCK_OTH_REC.
const std::vector<SourceCase> source_cases = {
    {"gen. by digit. & return by cam.", {}, true, {1, 0, 1, 1, 1}, {PIXEL_CLOCK}},
    {"GENERATED BY CAMERA", {}, true, {1, 0, 0, 0, 1}, {PIXEL_CLOCK, OUTPUT_FREQUENCY, OUTPUT_FORMAT, OUTPUT_EDGE}},
    {"generated by digitizer", {}, true, {0, 1, 0, 1, 1}, {PIXEL_CLOCK, INPUT_FREQUENCY, INPUT_FORMAT, INPUT_EDGE}},
    {"none", {{gp::SYC_CAM_GEN, 0}}, true, {0, 0, 0, 0, 0},
     {PIXEL_CLOCK, INPUT_FREQUENCY, INPUT_FORMAT, INPUT_EDGE, OUTPUT_FREQUENCY, OUTPUT_FORMAT, OUTPUT_EDGE}},
    {"none", {{gp::PCK_OTH_REC, 1}, {gp::SYC_CAM_GEN, 0}}, true, {0, 0, 0, 1, 0},
     {PIXEL_CLOCK, INPUT_FREQUENCY, INPUT_FORMAT, INPUT_EDGE}},
    {"camera", {{gp::PCK_OTH_REC, 1}}, false, {0, 0, 0, 1, 0}, {}},
};

TEST_F(PixelClockForm, TheClockSourceSetsItsFlagsAndTheFieldsThatApply) {
    for (const SourceCase& row : source_cases) {
        SCOPED_TRACE(row.typed);
        open_with({}, row.changes);
        const Outcome outcome = set(CLOCK_SOURCE, row.typed);
        EXPECT_EQ(outcome.accepted, row.accepted);
        EXPECT_EQ(outcome.messages,
                  row.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Invalid parameter value"});
        // Read in the same order as the flags of the table; changing one order means changing the
        // other.
        EXPECT_EQ((std::vector<std::uint32_t>{value(gp::PCK_CAM_GEN), value(gp::PCK_CAM_REC),
                                              value(gp::PCK_CAM_R_AND_G), value(gp::PCK_USE_OUT),
                                              value(gp::PCK_CAM_XCHG)}),
                  row.flags);
        if (row.accepted) {
            EXPECT_EQ(skipped_items(), row.skipped);
        }
    }
}

TEST_F(PixelClockForm, NoneWithTheCameraSynchronisationRunsThePll) {
    // SYC_CAM_GEN keeps its default here, unlike in the "none" rows of the source table. The PLL
    // then has to make the clock: 6 MHz times 4 is 24 MHz, the first doubling within 20 to 80 MHz,
    // hence the division flag and exponent 2.
    open_with({}, {{gp::PCK_FREQ, 6000000}});
    EXPECT_TRUE(set(CLOCK_SOURCE, "none").accepted);
    EXPECT_EQ(value(gp::PCK_INTDVED), 1u);
    EXPECT_EQ(value(gp::PCK_INTDIVF), 2u);
}

TEST_F(PixelClockForm, ARefusedClockSourceKeepsTheDivisionAndTheCursor) {
    // 90 MHz is above the PLL's 80 MHz, so no factor can help. The division starts at 1 and 3 to
    // make it visible if the refusal wrote anything there.
    open_with({}, {{gp::PCK_FREQ, 90000000}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 3}});
    const Outcome refused = set(CLOCK_SOURCE, "none");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.item, CLOCK_SOURCE);
    EXPECT_EQ(refused.messages, std::vector<std::string>{"Pixel clk freq. used is too high for the PLL limitation."});
    EXPECT_EQ(value(gp::PCK_INTDVED), 1u);
    EXPECT_EQ(value(gp::PCK_INTDIVF), 3u);
    EXPECT_EQ(value(gp::PCK_CAM_XCHG), 0u);  // the flags follow the text all the same
}

TEST_F(PixelClockForm, TurningTheExternalOutputOnGivesAnOutputFrequencyTheExitCheckAccepts) {
    // The output frequency starts at 0, so the 20 MHz expected below can only come from the
    // recomputation that follows the change of the external output.
    open_with({}, {{gp::PCK_FREQ, 20000000}, {gp::PCK_OFREQDV, 0}});
    EXPECT_TRUE(set(EXTERNAL_OUTPUT, "yes").accepted);
    EXPECT_EQ(value(gp::PCK_USE_OUT), 1u);
    EXPECT_EQ(value(gp::PCK_OFREQDV), 20000000u);
    EXPECT_EQ(text(OUTPUT_FREQUENCY), "1 * pclk");
    // Neither an output format nor an output edge is set by default, so both are chosen before the
    // form is accepted.
    EXPECT_TRUE(set(OUTPUT_FORMAT, "TTL").accepted);
    EXPECT_TRUE(set(OUTPUT_EDGE, "pos. edge trig").accepted);
    const Outcome accepted = accept();
    EXPECT_TRUE(accepted.accepted) << ::testing::PrintToString(accepted.messages);
    // The recomputed frequency has to reach the editor's copy, not just the field on the form.
    EXPECT_EQ(session.editor_copy[gp::PCK_OFREQDV].value, 20000000u);
}

TEST_F(PixelClockForm, TheClockSourceAlsoRecomputesTheOutputFrequency) {
    // The options allow an output division up to 8, the very factor in use, so that no division
    // rule adds a message. 20 MHz divided by 8 gives the expected 2500000.
    open_with({option(opt::PCK_OUTPUT_DIVD_AV, 1), option(opt::PCK_OMAX_DIV_FACT, 8)},
              {{gp::PCK_FREQ, 20000000}, {gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 3}});
    const Outcome accepted = set(CLOCK_SOURCE, "generated by digitizer");
    EXPECT_TRUE(accepted.accepted);
    EXPECT_TRUE(accepted.messages.empty()) << ::testing::PrintToString(accepted.messages);
    EXPECT_EQ(value(gp::PCK_OFREQDV), 2500000u);
    EXPECT_EQ(text(OUTPUT_FREQUENCY), "pclk / 8");
}

// One text typed into the output frequency field, with the values expected in PCK_ODVED, PCK_ODIVF
// and PCK_OFREQDV even when the text is refused.
struct OutputCase {
    const char* name;
    Options options;
    std::uint32_t pixel_clock;
    const char* typed;
    std::vector<std::string> messages;  // empty: accepted
    std::uint32_t divided, exponent, frequency;
};

// A returned clock (PCK_CAM_R&G) may be multiplied.
const Options multiplied = {option(opt::PCLK_OUT_HFREQ_AV, 1), option(opt::PCLK_OUT_HF_MAX_MULF, 128),
                            option(opt::PCLK_OUT_HF_MAXVAL, 0xFFFFFFFFu),
                            option_list(opt::PCLK_FREQ_LIMIT, {1000000, 100000000, 1000000, 100000000})};

// With "128 * pclk" the option allows the factor itself, so the refusal comes from the frequency:
// the product is held at 4294967295, and that value and exponent 7 stay in the parameters. "pclk /
// 1" is refused as a text, because an unchanged clock is written "1 * pclk"; it leaves the flag,
// the exponent and the frequency at 0.
const std::vector<OutputCase> output_cases = {
    {"divided by 8", {option(opt::PCK_CAM_RG_OUTDIV_AV, 1), option(opt::PCK_CAM_RG_OMAX_DIVF, 8)}, 20000000,
     "pclk / 8", {}, 1, 3, 2500000},
    {"twice the pixel clock", multiplied, 20000000, "2 * pclk", {}, 0, 1, 40000000},
    {"80 MHz times 128 does not fit in 32 bits", multiplied, 80000000, "128 * pclk",
     {" - General parameter bad value (output pclk frequency)."}, 0, 7, 4294967295u},
    {"pclk / 1 is no output frequency", {}, 20000000, "pclk / 1", {"Invalid parameter value"}, 0, 0, 0},
};

TEST_F(PixelClockForm, TheOutputFrequencyFieldSetsDivisionAndFrequency) {
    for (const OutputCase& row : output_cases) {
        SCOPED_TRACE(row.name);
        // A returned clock with the output in use makes the output frequency field apply and
        // allows both divisions and multiples.
        open_with(row.options, {{gp::PCK_FREQ, row.pixel_clock}, {gp::PCK_CAM_R_AND_G, 1}, {gp::PCK_USE_OUT, 1}});
        const Outcome outcome = set(OUTPUT_FREQUENCY, row.typed);
        EXPECT_EQ(outcome.messages, row.messages);
        EXPECT_EQ(outcome.accepted, row.messages.empty());
        EXPECT_EQ(value(gp::PCK_ODVED), row.divided);
        EXPECT_EQ(value(gp::PCK_ODIVF), row.exponent);
        EXPECT_EQ(value(gp::PCK_OFREQDV), row.frequency);
    }
}

TEST_F(PixelClockForm, TheInputFrequencyShowsARefusalOfBothItsChecks) {
    // The input clock is divided inside to give the pixel clock, so a division by 4 is shown as an
    // input of "4 * pclk".
    open_with({}, {{gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 2}});
    EXPECT_EQ(text(INPUT_FREQUENCY), "4 * pclk");
    const Outcome refused = set(INPUT_FREQUENCY, "3 * pclk");
    EXPECT_FALSE(refused.accepted);
    // The same message is expected twice, one from each of the two checks; a single one would fail
    // the test.
    EXPECT_EQ(refused.messages, (std::vector<std::string>{"Invalid parameter value", "Invalid parameter value"}));
    EXPECT_TRUE(set(INPUT_FREQUENCY, "8 * pclk").accepted);
    EXPECT_EQ(value(gp::PCK_INTDVED), 1u);
    EXPECT_EQ(value(gp::PCK_INTDIVF), 3u);
    // A factor of 1 is stored as no division at all, with the flag and the exponent both 0, and
    // not as a division with exponent 0, which would be shown as "unknown".
    EXPECT_TRUE(set(INPUT_FREQUENCY, "1 * pclk").accepted);
    EXPECT_EQ(value(gp::PCK_INTDVED), 0u);
    EXPECT_EQ(value(gp::PCK_INTDIVF), 0u);
}

// One set of values and the nine texts the form shows for it. The whole list is compared, so a row
// has to name the fields that do not apply as well.
struct DisplayCase {
    const char* name;
    Changes changes;
    std::vector<std::string> texts;  // items 0 to 8
};

// A divided flag with exponent 0 has no text and reads "unknown", for the input and for the output
// alike. Exponent 7 with PCK_ODVED set reads "pclk / 128", while exponent 2 without it reads "4 *
// pclk". PCK_OTH_REC is what turns the external output to "yes", and the clock source can be
// "none" at the same time. The frequency is shown in MHz with three decimals: 25000000 becomes
// "25.000 MHz".
const std::vector<DisplayCase> display_cases = {
    {"the defaults: a TTL clock from the camera", {},
     {"generated by camera", "no", "10.000 MHz", "1 * pclk", "TTL", "pos. edge trig", UNUSED, UNUSED, UNUSED}},
    {"a divided input without its factor",
     {{gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 0}, {gp::PCK_ITTL, 0}, {gp::PCK_IPOS, 0}, {gp::PCK_INEG, 1}},
     {"generated by camera", "no", "10.000 MHz", "unknown", "unknown", "neg. edge trig", UNUSED, UNUSED, UNUSED}},
    {"a divided output to an external circuit",
     {{gp::PCK_CAM_GEN, 0}, {gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}, {gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 7},
      {gp::PCK_O422, 1}, {gp::PCK_ONEG, 1}, {gp::PCK_FREQ, 25000000}},
     {"none", "yes", "25.000 MHz", UNUSED, UNUSED, UNUSED, "pclk / 128", "RS-422", "neg. edge trig"}},
    {"an output divided by 1 and a returned clock",
     {{gp::PCK_CAM_R_AND_G, 1}, {gp::PCK_USE_OUT, 1}, {gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 0}},
     {"gen. by digit. & return by cam.", "no", "10.000 MHz", "1 * pclk", "TTL", "pos. edge trig", "unknown", "unknown",
      "unknown"}},
    {"a multiplied output from the digitizer", {{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_REC, 1}, {gp::PCK_USE_OUT, 1},
      {gp::PCK_ODIVF, 2}, {gp::PCK_OTTL, 1}, {gp::PCK_OPOS, 1}},
     {"generated by digitizer", "no", "10.000 MHz", UNUSED, UNUSED, UNUSED, "4 * pclk", "TTL", "pos. edge trig"}},
};

TEST_F(PixelClockForm, TextsFollowTheValues) {
    for (const DisplayCase& row : display_cases) {
        SCOPED_TRACE(row.name);
        open_with({}, row.changes);
        EXPECT_EQ(texts(), row.texts);
        // The pixel clock is shown here but never entered: it is skipped in each of these rows
        // although its text is not "unused".
        EXPECT_TRUE(skipped(PIXEL_CLOCK));
    }
}

const Changes returned_clock = {{gp::PCK_CAM_R_AND_G, 1}, {gp::PCK_USE_OUT, 1}};

// Factors run through the powers of two up to the largest one; a largest of 6 is never met, so
// there is no list and a message appears instead. A returned clock follows its own options: its
// input list ends at 4 although the general limit is 8, and its output list offers divisions
// although PCK_OUTPUT_DIVD_AV is 0. The output list goes from the largest multiple down through "1
// * pclk" to the largest division. An option for multiples alone has no effect on a clock that is
// not returned.
const std::vector<ListCase> list_cases = {
    {"clock sources: always all four", {option(opt::PCK_INT_DIVD_AV, 0)}, {}, CLOCK_SOURCE,
     {{"none", "generated by camera", "generated by digitizer", "gen. by digit. & return by cam."}}},
    {"external output", {}, {}, EXTERNAL_OUTPUT, {{"no", "yes"}}},
    {"input without division", {option(opt::PCK_INT_DIVD_AV, 0), option(opt::PCK_INTMAX_DIV_FACT, 8)}, {},
     INPUT_FREQUENCY, {{"1 * pclk"}}},
    {"input divided up to 8", {option(opt::PCK_INTMAX_DIV_FACT, 8)}, {}, INPUT_FREQUENCY,
     {{"1 * pclk", "2 * pclk", "4 * pclk", "8 * pclk"}}},
    {"a returned input clock divided up to 4",
     {option(opt::PCK_INTMAX_DIV_FACT, 8), option(opt::PCK_CAM_RG_INDIV_AV, 1), option(opt::PCK_CAM_RG_IMAX_DIVF, 4)},
     returned_clock, INPUT_FREQUENCY, {{"1 * pclk", "2 * pclk", "4 * pclk"}}},
    {"a largest division of no power of two", {option(opt::PCK_INTMAX_DIV_FACT, 6)}, {}, INPUT_FREQUENCY,
     std::nullopt, {"Internal error: edgp chlist I/O clock freq not supported."}},
    {"input formats offered", {option(opt::PCLK_IN_RS422_AV, 1)}, {}, INPUT_FORMAT, {{"RS-422"}}},
    {"input edges by default", {}, {}, INPUT_EDGE, {{"pos. edge trig", "neg. edge trig"}}},
    {"output without division", {}, {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}}, OUTPUT_FREQUENCY, {{"1 * pclk"}}},
    {"output divided up to 16", {option(opt::PCK_OUTPUT_DIVD_AV, 1), option(opt::PCK_OMAX_DIV_FACT, 16)},
     {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}}, OUTPUT_FREQUENCY,
     {{"1 * pclk", "pclk / 2", "pclk / 4", "pclk / 8", "pclk / 16"}}},
    {"a returned clock multiplied up to 4 and divided up to 4",
     {option(opt::PCLK_OUT_HFREQ_AV, 1), option(opt::PCLK_OUT_HF_MAX_MULF, 4), option(opt::PCK_CAM_RG_OUTDIV_AV, 1),
      option(opt::PCK_CAM_RG_OMAX_DIVF, 4), option(opt::PCK_OUTPUT_DIVD_AV, 0)},
     returned_clock, OUTPUT_FREQUENCY, {{"4 * pclk", "2 * pclk", "1 * pclk", "pclk / 2", "pclk / 4"}}},
    {"multiples only for a returned clock", {option(opt::PCLK_OUT_HFREQ_AV, 1)},
     {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}}, OUTPUT_FREQUENCY, {{"1 * pclk"}}},
    {"output formats offered", {option(opt::PCLK_OUT_TTL_AV, 1), option(opt::PCLK_OUT_RS422_AV, 1)}, returned_clock,
     OUTPUT_FORMAT, {{"TTL", "RS-422"}}},
    {"output edges withdrawn", {option(opt::PCLK_OUT_POS_POL_AV, 0)}, returned_clock, OUTPUT_EDGE,
     {{"neg. edge trig"}}},
    {"the pixel clock has none", {}, {}, PIXEL_CLOCK, std::nullopt},
};

TEST_F(PixelClockForm, ChoiceListsOfferWhatTheProductSupports) {
    for (const ListCase& row : list_cases) {
        SCOPED_TRACE(row.name);
        // Opens the form without the options of clock_options, which would otherwise add an output
        // format and a largest division that the row did not ask for.
        open(in_code(row.options), FormId::pixel_clock, row.changes);
        std::vector<std::string> messages;
        // The rows are an optional: no value means the item has no list to offer, as for the pixel
        // clock itself.
        EXPECT_EQ(rows(row.item, &messages), row.rows);
        EXPECT_EQ(messages, row.messages);
    }
}

// Each faulty row breaks one rule and leaves the others satisfied. The divided output, for
// example, gives 5000000, the right frequency for the default 10 MHz divided by 2, so only the
// missing division option is reported. An item of -1 marks the row that is accepted.
const std::vector<ExitCase> exit_cases = {
    {"an output flag that does not follow the source", {}, {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 0}}, CLOCK_SOURCE,
     {" - General parameter error (pclk source information)."}},
    {"a stale output frequency", {}, {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}, {gp::PCK_OFREQDV, 123}},
     OUTPUT_FREQUENCY, {" - General parameter bad value (output pclk frequency)."}},
    {"an input division beyond the largest", {}, {{gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 4}}, INPUT_FREQUENCY,
     {" - Intern pclk div. factor is higher than the max. supp. of 8."}},
    {"a divided output the digitizer cannot divide", {},
     {{gp::PCK_OTH_REC, 1}, {gp::PCK_USE_OUT, 1}, {gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 1}, {gp::PCK_OFREQDV, 5000000}},
     OUTPUT_FREQUENCY, {" - Output pclock signal divided, not supported by digitizer."}},
    {"the defaults", {}, {}, -1, {}},
};

TEST_F(PixelClockForm, TheExitCheckPutsTheCursorWhereTheClockIsCorrected) {
    for (const ExitCase& row : exit_cases) {
        SCOPED_TRACE(row.name);
        open_with({}, row.changes);
        const Outcome outcome = accept();
        EXPECT_EQ(outcome.accepted, row.item < 0);
        EXPECT_EQ(outcome.messages, row.messages);
        // A refusal keeps the form open with the cursor on the item to correct. An accepted form
        // closes, which leaves the summary on top.
        if (row.item >= 0) {
            EXPECT_EQ(outcome.item, row.item);
            EXPECT_EQ(session.form().id, FormId::pixel_clock);
        } else {
            EXPECT_EQ(session.form().id, FormId::summary);
        }
    }
}

}  // namespace
}  // namespace grabtune::editor_test
