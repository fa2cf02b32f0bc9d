// Rules of indices 65..84: the pixel clock.
#include <gtest/gtest.h>

#include "camera/rule_groups.hpp"
#include "rule_fixture.hpp"

namespace grabtune {
namespace {

using namespace rule_test;

// The largest 32-bit value, printed as 4294967295. Given as a maximum, it lets each 32-bit
// frequency pass, while a factor of 2^32 or more still lies above it.
constexpr std::uint32_t ALL_ONES = 0xFFFFFFFF;
// Several source parameters share this text, so a case also has to name the index it asks. The
// leading space and the final newline belong to the expected report.
const char* const SOURCE_ERROR = " - General parameter error (pclk source information).\n";
const char* const OUTPUT_ERROR = " - General parameter error (output pclk signal information).\n";
const char* const OUTPUT_CLOCK_UNSUPPORTED =
    " - Output pclock with the current video signal, not supp. by digit.\n";

// The first list is taken by value, so the shared constants stay unchanged. The cases need a later
// entry to win over an earlier one for the same parameter: input_divided sets PCK_CAM_XCHG to 0,
// and the case with an exchanged clock appends 1.
Changes join(Changes a, const Changes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The camera receives the digitizer's clock: an output clock is in use.
const Changes camera_receives = {{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_REC, 1},
                                 {gp::PCK_USE_OUT, 1}, {gp::PCK_CAM_XCHG, 1}};
// The camera returns the digitizer's clock.
const Changes camera_returns = {{gp::PCK_CAM_R_AND_G, 1}, {gp::PCK_USE_OUT, 1}};
// The digitizer makes the clock from the camera's synchronisation.
const Changes clock_from_sync = {{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_XCHG, 0},
                                 {gp::PCK_ITTL, 0}, {gp::PCK_IPOS, 0}};
// The mode in which the PLL test is reached: the clock is made from the camera's synchronisation
// and then divided. Exchanging the clock, or setting SYC_CAM_GEN to 0, switches that test off. It
// copies clock_from_sync at start-up and so must stand below it.
const Changes input_divided = join(clock_from_sync, {{gp::PCK_INTDVED, 1}});
// The range applies to PCK_FREQ times 2^PCK_INTDIVF. A factor maximum of 128 admits exponents up
// to 7, so that large products still get past the factor test.
const Options pll_limits = {option_list(opt::PLL_FREQ_LIMIT, {20000000, 80000000}),
                            option(opt::PCK_INTMAX_DIV_FACT, 128)};

Options with(Options a, const Options& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PixelClockRules : public ::testing::TestWithParam<RuleCase> {
protected:
    // The options are state shared between tests. gtest calls TearDown after a failed assertion
    // too, so the options of one case do not reach a test that sets none of its own.
    void TearDown() override { init_capability_options(); }
};

// One body serves the four tables below. A row gives a name, options added to those of the
// accepting product, values changed from the defaults, the index asked and the messages expected;
// an empty last list means that nothing may be reported.
TEST_P(PixelClockRules, ReportsExactly) { expect_rule_case(accepting_video_and_clock(), GetParam()); }

// By default a monochrome camera generates a TTL clock with the positive edge, so one change is
// often enough: PCK_INEG 1 alone means both edges. With VDC_ALT_GRAB 1 the plain monochrome option
// is needed as well as the high speed one. An output format is checked for support even when no
// output clock is in use. An unsound clock source gives its own message, and the input format is
// then not asked for.
const RuleCase source_and_format_cases[] = {
    {"camera generates and receives", {}, {{gp::PCK_CAM_REC, 1}}, gp::PCK_CAM_REC, {SOURCE_ERROR}},
    {"returned clock with a received clock", {}, {{gp::PCK_CAM_REC, 1}, {gp::PCK_CAM_R_AND_G, 1}},
     gp::PCK_CAM_R_AND_G, {SOURCE_ERROR}},
    {"returned clock above 1", {}, {{gp::PCK_CAM_R_AND_G, 2}}, gp::PCK_CAM_R_AND_G, {SOURCE_ERROR}},
    {"other receiver above 1", {}, {{gp::PCK_OTH_REC, 2}}, gp::PCK_OTH_REC, {SOURCE_ERROR}},
    {"output flag without a receiver", {}, {{gp::PCK_USE_OUT, 1}}, gp::PCK_USE_OUT, {SOURCE_ERROR}},
    {"no output flag with a receiver", {}, {{gp::PCK_OTH_REC, 1}}, gp::PCK_USE_OUT, {SOURCE_ERROR}},
    {"exchange flag not derived", {}, {{gp::PCK_CAM_XCHG, 0}}, gp::PCK_CAM_XCHG, {SOURCE_ERROR}},
    {"output clock with monochrome unsupported", {}, camera_receives, gp::PCK_USE_OUT,
     {OUTPUT_CLOCK_UNSUPPORTED}},
    {"output clock with monochrome supported", {option(opt::PCLK_OUT_AV_O_MONO, 1)},
     camera_receives, gp::PCK_USE_OUT, {}},
    {"high speed monochrome needs both options", {option(opt::PCLK_OUT_AV_O_MONOHI, 1)},
     join(camera_receives, {{gp::VDC_ALT_GRAB, 1}}), gp::PCK_USE_OUT, {OUTPUT_CLOCK_UNSUPPORTED}},
    {"high speed monochrome with both options",
     {option(opt::PCLK_OUT_AV_O_MONOHI, 1), option(opt::PCLK_OUT_AV_O_MONO, 1)},
     join(camera_receives, {{gp::VDC_ALT_GRAB, 1}}), gp::PCK_USE_OUT, {}},
    {"high speed option missing", {option(opt::PCLK_OUT_AV_O_MONO, 1)},
     join(camera_receives, {{gp::VDC_ALT_GRAB, 1}}), gp::PCK_USE_OUT, {OUTPUT_CLOCK_UNSUPPORTED}},
    {"output clock with YUV unsupported", {option(opt::PCLK_OUT_AV_O_MONO, 1)},
     join(camera_receives, {{gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}}), gp::PCK_USE_OUT,
     {OUTPUT_CLOCK_UNSUPPORTED}},
    {"output clock with digital video unsupported", {},
     join(camera_receives, {{gp::VDC_MONO, 0}, {gp::VDC_DIG, 1}}), gp::PCK_USE_OUT,
     {OUTPUT_CLOCK_UNSUPPORTED}},
    {"input clock in TTL unsupported", {option(opt::PCLK_IN_TTL_AV, 0)}, {}, gp::PCK_ITTL,
     {" - An input pclock signal in TTL format, not supp. by digit.\n"}},
    {"input clock in RS-422 unsupported", {}, {{gp::PCK_ITTL, 0}, {gp::PCK_I422, 1}}, gp::PCK_I422,
     {" - An input pclock signal in RS-422 format, not supp. by digit.\n"}},
    {"camera clock needs a format", {}, {{gp::PCK_ITTL, 0}}, gp::PCK_I422,
     {" - General parameter error (input pclk signal information).\n"}},
    {"no camera clock needs no format", {}, join(camera_receives, {{gp::PCK_ITTL, 0}}),
     gp::PCK_ITTL, {}},
    {"unsound clock source: its message, no format required", {},
     {{gp::PCK_CAM_GEN, 2}, {gp::PCK_ITTL, 0}}, gp::PCK_ITTL, {SOURCE_ERROR}},
    {"both edges", {}, {{gp::PCK_INEG, 1}}, gp::PCK_IPOS,
     {" - General parameter error (input pclk signal information).\n"}},
    {"negative edge unsupported", {option(opt::PCLK_IN_NEG_POL_AV, 0)},
     {{gp::PCK_IPOS, 0}, {gp::PCK_INEG, 1}}, gp::PCK_INEG,
     {" - An input pclock signal negative pol., not supp. by digit.\n"}},
    {"output clock needs a format", {}, camera_receives, gp::PCK_O422, {OUTPUT_ERROR}},
    {"output clock in RS-422 unsupported", {}, join(camera_receives, {{gp::PCK_O422, 1}}),
     gp::PCK_O422, {" - An output pclock signal in RS422 format, not supp. by digit.\n"}},
    {"output format flags without output clock", {}, {{gp::PCK_OTTL, 1}}, gp::PCK_OTTL,
     {" - An output pclock signal in TTL format, not supp. by digit.\n"}},
    {"both output edges", {}, {{gp::PCK_OPOS, 1}, {gp::PCK_ONEG, 1}}, gp::PCK_ONEG, {OUTPUT_ERROR}},
    {"output negative edge unsupported", {option(opt::PCLK_OUT_NEG_POL_AV, 0)},
     join(camera_receives, {{gp::PCK_ONEG, 1}}), gp::PCK_ONEG,
     {" - An output pclock signal negative pol., not supp. by digit.\n"}},
};

// Without a name generator gtest numbers the tests by position, so a row inserted in the middle
// shifts the numbers after it. The row names contain spaces, which gtest does not accept in test
// names.
INSTANTIATE_TEST_SUITE_P(SourceAndFormat, PixelClockRules,
                         ::testing::ValuesIn(source_and_format_cases));

// The order is normal minimum, normal maximum, high speed minimum, high speed maximum. The default
// clock of 10000000 Hz lies below both minimums, so the message shows which pair was used.
const Options limits_12_40_20_80 = {
    option_list(opt::PCLK_FREQ_LIMIT, {12000000, 40000000, 20000000, 80000000})};

// HIGH_SPEED_GRAB 1 with VDC_ALT_GRAB 1 takes the high speed pair, 1 without alternated
// acquisition the normal pair, and 2 neither. A failed digitizer limit silences the limits of the
// video kind: in the first row 10000000 Hz is below both 12000000 and the kind's 20000000, yet one
// message is expected. Digital is asked before monochrome, so with both flags set the limit named
// is 9000000, not 8000000.
const RuleCase frequency_cases[] = {
    {"below the normal minimum; no video kind limits",
     with(limits_12_40_20_80, {option_list(opt::PCK_FRQ_LM_SP_MONO, {20000000, 30000000})}), {},
     gp::PCK_FREQ, {" - PCLK frequency is lower than the min. supported of 12000000 Hz.\n"}},
    {"high speed limits", with(limits_12_40_20_80, {option(opt::HIGH_SPEED_GRAB, 1)}),
     {{gp::VDC_ALT_GRAB, 1}}, gp::PCK_FREQ,
     {" - PCLK freq. is lower than the min. high speed supp. of 20000000 Hz.\n"}},
    {"high speed digitizer without alternated acquisition: normal limits",
     with(limits_12_40_20_80, {option(opt::HIGH_SPEED_GRAB, 1)}), {}, gp::PCK_FREQ,
     {" - PCLK frequency is lower than the min. supported of 12000000 Hz.\n"}},
    {"above the high speed maximum", with(limits_12_40_20_80, {option(opt::HIGH_SPEED_GRAB, 1)}),
     {{gp::VDC_ALT_GRAB, 1}, {gp::PCK_FREQ, 90000000}}, gp::PCK_FREQ,
     {" - PCLK freq. is higher than the max high speed supp. of 80000000 Hz.\n"}},
    {"above the normal maximum", limits_12_40_20_80, {{gp::PCK_FREQ, 50000000}}, gp::PCK_FREQ,
     {" - PCLK frequency is higher than the max. supported of 40000000 Hz.\n"}},
    {"both normal limits, independently",
     {option_list(opt::PCLK_FREQ_LIMIT, {20000000, 5000000})}, {}, gp::PCK_FREQ,
     {" - PCLK frequency is lower than the min. supported of 20000000 Hz.\n",
      " - PCLK frequency is higher than the max. supported of 5000000 Hz.\n"}},
    {"no limit list: the maximum reads 0", {{opt::PCLK_FREQ_LIMIT, 0}}, {}, gp::PCK_FREQ,
     {" - PCLK frequency is higher than the max. supported of 0 Hz.\n"}},
    {"other high speed value: no digitizer limits, video kind limits",
     with(limits_12_40_20_80, {option(opt::HIGH_SPEED_GRAB, 2),
                               option_list(opt::PCK_FRQ_LM_SP_MONO, {11000000, 12000000})}),
     {}, gp::PCK_FREQ,
     {" - PCLK freq (based on video signal) lower than min supp. of 11000000 Hz.\n"}},
    {"above the video kind maximum",
     {option_list(opt::PCK_FRQ_LM_SP_MONO, {1000000, 8000000})}, {}, gp::PCK_FREQ,
     {" - PCLK freq (based on video signal) higher than max supp. of 8000000 Hz.\n"}},
    {"video kind option 1 without a list", {option(opt::PCK_FRQ_LM_SP_MONO, 1)}, {},
     gp::PCK_FREQ, {}},
    {"the first kind set with its option 1 chooses",
     {option_list(opt::PCK_FRQ_LM_SP_MONO, {1000000, 8000000}),
      option_list(opt::PCK_FRQ_LM_SP_DIG, {1000000, 9000000})},
     {{gp::VDC_DIG, 1}}, gp::PCK_FREQ,
     {" - PCLK freq (based on video signal) higher than max supp. of 9000000 Hz.\n"}},
};

INSTANTIATE_TEST_SUITE_P(Frequency, PixelClockRules, ::testing::ValuesIn(frequency_cases));

// Both texts spell out the range in pll_limits and must change with it. The row with the inverted
// range writes its own.
const char* const PLL_LOWER = " - PLL freq. lower than supp. range of 20000000-80000000 Hz.(PCK_INTDIVF)\n";
const char* const PLL_HIGHER =
    " - PLL freq. higher than supp. range of 20000000-80000000 Hz.(PCK_INTDIVF)\n";

// PCK_INTDIVF is an exponent: 2 means a factor of 4, so 6000000 Hz gives a PLL frequency of
// 24000000, inside the range, while 3000000 gives 12000000 and 30000000 gives 120000000. With
// exponent 7, 34000000 * 128 = 4352000000, which cut to 32 bits would be 57032704 and seem to fit.
// Exponents from 32 up must be refused without shifting a 32-bit value that far, which C++ leaves
// undefined. An unsound frequency or factor leaves out the PLL test.
const RuleCase input_division_cases[] = {
    {"division flag above 1", {}, {{gp::PCK_INTDVED, 2}}, gp::PCK_INTDVED,
     {" - General parameter error (pclk intern division factor).\n"}},
    {"input division unsupported", {option(opt::PCK_INT_DIVD_AV, 0)}, {{gp::PCK_INTDVED, 1}},
     gp::PCK_INTDVED, {" - Input pclk division factor is not supp. by digit.\n"}},
    {"input division with returned clock unsupported", {},
     join(camera_returns, {{gp::PCK_INTDVED, 1}}), gp::PCK_INTDVED,
     {" - Input pclk div. factor (for pclk rec. & gen.) not supp. by digit.\n"}},
    {"unsound returned clock: its message only", {option(opt::PCK_INT_DIVD_AV, 0)},
     {{gp::PCK_CAM_R_AND_G, 2}, {gp::PCK_INTDVED, 1}}, gp::PCK_INTDVED, {SOURCE_ERROR}},
    {"no factor test without division", {}, {{gp::PCK_INTDIVF, 40}}, gp::PCK_INTDIVF, {}},
    {"PLL inside its range", pll_limits,
     join(input_divided, {{gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 6000000}}), gp::PCK_INTDIVF, {}},
    {"PLL below its range", pll_limits,
     join(input_divided, {{gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 3000000}}), gp::PCK_INTDIVF,
     {PLL_LOWER}},
    {"PLL above its range", pll_limits,
     join(input_divided, {{gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 30000000}}), gp::PCK_INTDIVF,
     {PLL_HIGHER}},
    {"PLL both above and below an inverted range: the lower message wins",
     {option_list(opt::PLL_FREQ_LIMIT, {80000000, 20000000}), option(opt::PCK_INTMAX_DIV_FACT, 128)},
     join(input_divided, {{gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 6000000}}), gp::PCK_INTDIVF,
     {" - PLL freq. lower than supp. range of 80000000-20000000 Hz.(PCK_INTDIVF)\n"}},
    {"PLL product beyond 32 bits is above the range, not wrapped into it", pll_limits,
     join(input_divided, {{gp::PCK_INTDIVF, 7}, {gp::PCK_FREQ, 34000000}}), gp::PCK_INTDIVF,
     {PLL_HIGHER}},
    {"no PLL test with an exchanged clock", pll_limits,
     join(input_divided, {{gp::PCK_CAM_XCHG, 1}, {gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 3000000}}),
     gp::PCK_INTDIVF, {}},
    {"no PLL test with digitizer-generated synchronisation", pll_limits,
     join(input_divided, {{gp::SYC_CAM_GEN, 0}, {gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 3000000}}),
     gp::PCK_INTDIVF, {}},
    {"unsound frequency: its message, no PLL test",
     with(pll_limits, {option_list(opt::PCLK_FREQ_LIMIT, {4000000, 40000000})}),
     join(input_divided, {{gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 3000000}}), gp::PCK_INTDIVF,
     {" - PCLK frequency is lower than the min. supported of 4000000 Hz.\n"}},
    {"factor above the maximum; no PLL test", with(pll_limits, {option(opt::PCK_INTMAX_DIV_FACT, 2)}),
     join(input_divided, {{gp::PCK_INTDIVF, 2}, {gp::PCK_FREQ, 3000000}}), gp::PCK_INTDIVF,
     {" - Intern pclk div. factor is higher than the max. supp. of 2.\n"}},
    {"exponent 32 is a factor above every 32-bit maximum",
     with(pll_limits, {option(opt::PCK_INTMAX_DIV_FACT, ALL_ONES)}),
     join(input_divided, {{gp::PCK_INTDIVF, 32}}), gp::PCK_INTDIVF,
     {" - Intern pclk div. factor is higher than the max. supp. of 4294967295.\n"}},
    {"huge exponent", pll_limits, join(input_divided, {{gp::PCK_INTDIVF, 1000}}), gp::PCK_INTDIVF,
     {" - Intern pclk div. factor is higher than the max. supp. of 128.\n"}},
    {"returned clock: its own maximum and no PLL test",
     with(pll_limits, {option(opt::PCK_CAM_RG_INDIV_AV, 1), option(opt::PCK_CAM_RG_IMAX_DIVF, 4)}),
     join(input_divided, {{gp::PCK_CAM_R_AND_G, 1}, {gp::PCK_USE_OUT, 1}, {gp::PCK_INTDIVF, 3}}),
     gp::PCK_INTDIVF,
     {" - Input pclk div. factor (for pclk rec. & gen.) higher than max. of 4.\n"}},
};

INSTANTIATE_TEST_SUITE_P(InputDivision, PixelClockRules,
                         ::testing::ValuesIn(input_division_cases));

// With PCK_ODVED 1, PCK_ODIVF is the exponent of a divisor: 3 means 8, and the default 10000000 Hz
// becomes 1250000 Hz. With the flag at 0 it is the exponent of a multiplier, so 1 gives 20000000
// Hz.
const Changes divided_output = join(camera_receives, {{gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 3}});
// The maximum of 8 just admits the factor in divided_output, which leaves the output frequency as
// the value under test.
const Options output_options = {option(opt::PCK_OUTPUT_DIVD_AV, 1),
                                option(opt::PCK_OMAX_DIV_FACT, 8)};
// The returned clock: the mode in which a multiplied output clock is allowed.
const Changes multiplied_output = join(camera_returns, {{gp::PCK_ODIVF, 1}});
// The frequency maximum is out of the way, so that the product is tested alone. The multiplier
// maximum stays at the accepting product's 16 unless a row raises it.
const Options multiplied_options = {option(opt::PCLK_OUT_HFREQ_AV, 1),
                                    option(opt::PCLK_OUT_HF_MAXVAL, ALL_ONES)};

// An unsound factor or clock frequency gives its own message, and the output frequency is then not
// compared; exponent 40 is stopped this way before a divisor could become 0. A wrong value and one
// above the maximum are separate findings: 16000000 is not 20000000 and also exceeds 15000000. In
// the last row 40000000 * 128 = 5120000000, which cut to 32 bits is 825032704 and must be refused.
// The maximum applies to the stated value, as the product itself would exceed ALL_ONES.
const RuleCase output_division_cases[] = {
    {"division flag above 1", {}, {{gp::PCK_ODVED, 2}}, gp::PCK_ODVED, {OUTPUT_ERROR}},
    {"output division unsupported", {}, {{gp::PCK_ODVED, 1}}, gp::PCK_ODVED,
     {" - Output pclock signal divided, not supported by digitizer.\n"}},
    {"output division with returned clock unsupported", {},
     join(camera_returns, {{gp::PCK_ODVED, 1}}), gp::PCK_ODVED,
     {" - Output pclk div. factor (pclk rec. & gen.) not supp. by digit.\n"}},
    {"output factor above the maximum", {option(opt::PCK_OUTPUT_DIVD_AV, 1),
     option(opt::PCK_OMAX_DIV_FACT, 4)}, divided_output, gp::PCK_ODIVF,
     {" - Output pclk div. factor is higher than the max. supp. of 4.\n"}},
    {"returned clock: its own output maximum",
     {option(opt::PCK_CAM_RG_OUTDIV_AV, 1), option(opt::PCK_CAM_RG_OMAX_DIVF, 4)},
     join(camera_returns, {{gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 3}}), gp::PCK_ODIVF,
     {" - Output pclk div. factor (for pclk rec. & gen.) higher than max. of 4.\n"}},
    {"unsound division flag: its message only", {}, {{gp::PCK_ODVED, 2}, {gp::PCK_ODIVF, 9}},
     gp::PCK_ODIVF, {OUTPUT_ERROR}},
    {"multiplied output unsupported", {}, {{gp::PCK_ODIVF, 1}}, gp::PCK_ODIVF,
     {" - Output clock freq. higher than pclk, not supported by digitizer.\n"}},
    {"multiplied output without the returned clock", {option(opt::PCLK_OUT_HFREQ_AV, 1)},
     {{gp::PCK_ODIVF, 1}}, gp::PCK_ODIVF,
     {" - Output clk freq. higher than pclk, not supp. in the clk xchg mode\n"}},
    {"multiplier above its maximum", {option(opt::PCLK_OUT_HFREQ_AV, 1)},
     join(camera_returns, {{gp::PCK_ODIVF, 5}}), gp::PCK_ODIVF,
     {" - Output clock factor is higher than the max. supp. of 16.\n"}},
    {"neither divided nor multiplied", {}, {}, gp::PCK_ODIVF, {}},
    {"divided output frequency right", output_options,
     join(divided_output, {{gp::PCK_OFREQDV, 1250000}}), gp::PCK_OFREQDV, {}},
    {"divided output frequency wrong", output_options,
     join(divided_output, {{gp::PCK_OFREQDV, 1250001}}), gp::PCK_OFREQDV,
     {" - General parameter bad value (output pclk divided freq.).\n"}},
    {"exponent 40: a factor above every maximum, not a divisor of 0",
     {option(opt::PCK_OUTPUT_DIVD_AV, 1), option(opt::PCK_OMAX_DIV_FACT, ALL_ONES)},
     join(camera_receives, {{gp::PCK_ODVED, 1}, {gp::PCK_ODIVF, 40}, {gp::PCK_OFREQDV, 0}}),
     gp::PCK_OFREQDV, {" - Output pclk div. factor is higher than the max. supp. of 4294967295.\n"}},
    {"no output frequency test without output clock", {}, {{gp::PCK_OFREQDV, 77}},
     gp::PCK_OFREQDV, {}},
    {"unsound frequency: its message only", output_options,
     join(divided_output, {{gp::PCK_FREQ, 500000}, {gp::PCK_OFREQDV, 9}}), gp::PCK_OFREQDV,
     {" - PCLK frequency is lower than the min. supported of 1000000 Hz.\n"}},
    {"unsound factor: its message only", {option(opt::PCK_OUTPUT_DIVD_AV, 1)},
     join(divided_output, {{gp::PCK_OFREQDV, 9}}), gp::PCK_OFREQDV,
     {" - Output pclk div. factor is higher than the max. supp. of 0.\n"}},
    {"undivided output above the maximum frequency", {},
     join(camera_receives, {{gp::PCK_OFREQDV, 10000000}}), gp::PCK_OFREQDV,
     {" - Output clock signal freq. higher than the max. supported of 0 Hz.\n"}},
    {"multiplied output frequency wrong and above the maximum, independently",
     {option(opt::PCLK_OUT_HFREQ_AV, 1), option(opt::PCLK_OUT_HF_MAXVAL, 15000000)},
     join(multiplied_output, {{gp::PCK_OFREQDV, 16000000}}), gp::PCK_OFREQDV,
     {" - General parameter bad value (output pclk frequency).\n",
      " - Output clock signal freq. higher than the max. supported of 15000000 Hz.\n"}},
    {"multiplied output frequency right", multiplied_options,
     join(multiplied_output, {{gp::PCK_OFREQDV, 20000000}}), gp::PCK_OFREQDV, {}},
    {"multiplied frequency beyond 32 bits is not its wrapped value",
     with(multiplied_options, {option(opt::PCLK_OUT_HF_MAX_MULF, 128)}),
     join(camera_returns,
          {{gp::PCK_FREQ, 40000000}, {gp::PCK_ODIVF, 7}, {gp::PCK_OFREQDV, 825032704}}),
     gp::PCK_OFREQDV, {" - General parameter bad value (output pclk frequency).\n"}},
};

INSTANTIATE_TEST_SUITE_P(OutputDivision, PixelClockRules,
                         ::testing::ValuesIn(output_division_cases));

// Both ends are included, and the parameters between them must be numbered without gaps. One
// report and count serve the whole run, so a message repeated by a later index would show.
void run_indices(const ValueSet& values, int first, int last, std::string& report, int& count) {
    ProductModel model;
    for (int index = first; index <= last; ++index)
        check_parameter(model, index, values, report, count);
}

// The rows above ask one index each; this run would also show a rule that refuses a sound default
// elsewhere in the group.
TEST(PixelClockRuleGroup, AcceptsTheDefaultsOfAnAcceptingProduct) {
    set_options(accepting_video_and_clock(), {});
    std::string report;
    int count = 0;
    run_indices(default_values(), gp::PCK_CAM_GEN, gp::PCK_ONEG, report, count);
    // A failed EXPECT lets the function go on to the reset at its end. ASSERT would return early
    // and skip it, and a plain TEST has no TearDown of this fixture.
    EXPECT_EQ(report, "");
    EXPECT_EQ(count, 0);
    init_capability_options();
}

// Only the output flag is wrong: the camera receives the clock but no
// output clock is declared.
TEST(PixelClockRuleGroup, ReceivedClockWithoutOutputIsOneSourceError) {
    set_options(accepting_video_and_clock(), {});
    std::string report;
    int count = 0;
    // PCK_USE_OUT is left at its default of 0, which contradicts PCK_CAM_REC 1. The exchange flag
    // is 1, as a received clock requires, and the input flags are cleared because the camera sends
    // no clock.
    run_indices(values_with({{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_REC, 1}, {gp::PCK_CAM_XCHG, 1},
                             {gp::PCK_ITTL, 0}, {gp::PCK_IPOS, 0}}),
                gp::PCK_CAM_GEN, gp::PCK_CAM_XCHG, report, count);
    // The text may appear once, although several indices in the run belong to the same clock
    // source description.
    EXPECT_EQ(report, SOURCE_ERROR);
    EXPECT_EQ(count, 1);
    init_capability_options();
}

// Calls the group's own function instead of check_parameter. The refusal must show both in the
// status and in the report. No options are set, so none are put back.
TEST(PixelClockRuleGroup, AnswersAForeignIndexWithTheInternalError) {
    ProductModel model;
    std::string report;
    int count = 0;
    EXPECT_EQ(check_pixel_clock_rule(model, gp::VDT_CLP_FPO, default_values(), report, count),
              STATUS_ERROR);
    EXPECT_EQ(report, " - Internal error: Bad parameter in validation call.\n");
}

}  // namespace
}  // namespace grabtune
