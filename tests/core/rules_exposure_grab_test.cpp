/*
 * Runs the rules for parameter indices 128 to 214, which cover exposure, grab trigger and analog
 * signal, through tables of cases and compares the messages word for word. For each row the option
 * table is reset, the accepting options are applied, then the row's own options, and the row's
 * changes are laid over the default values. The listed indices are checked in order into one
 * report, which must hold exactly the expected messages. Two plain tests at the end cover
 * parameters without a rule and indices outside the range.
 */
#include <gtest/gtest.h>

#include "camera/rule_groups.hpp"
#include "rule_group_cases.hpp"

namespace grabtune::rule_test {
namespace {

// The expected texts include the leading space and the line end, because messages_of keeps both
// and the comparison is exact.
const std::string CLOCK_ERROR = " - General parameter error (exposure clock info.).\n";
const std::string TRIGGER_ERROR = " - General parameter error (exposure trigger info.).\n";
const std::string GRAB_ERROR = " - General parameter error (grab trigger info.).\n";
const std::string DIVIDED_WITH_GRAB =
    " - Exposure clk divided with selected grab activation mode, not supp.\n";
const std::string PERIODIC_WITH_GRAB =
    " - Periodic exposure signal with selected grab activ. mode, not supp.\n";
// The 128 is the maximum that accepting_defaults sets. Rows with another maximum spell out their
// own text, with the number in decimal.
const std::string FACTOR_128 = " - Exp. clock div. factor is higher than the max. supp. of 128.\n";
const std::string GRAB_SOURCE = " - The selected grab trigger signal, not supp. by digit.\n";
const std::string SWING_ERROR = " - General parameter error (analog signal info.).\n";
const std::string GAIN = " - The analog video gain, not supp. by digit.(ref Video sign. menu)\n";
// The limits in this text and the next come from the second list in GAINS, so texts and list must
// change together.
const std::string AMPLITUDE_MAX_1000 = " - Amplified video ampl. is higher than max supp. of 1000mV.\n";
const std::string AMPLITUDE_MIN_200 = " - Amplified video ampl. is lower than min supp. of 200mV.\n";

// A product that accepts the default description everywhere: the two
// defaults that refuse it (largest division factor 0, no grab trigger
// source) are lifted.
Options accepting_defaults() {
    // These settings come after the video and clock options and before a row's own. The last
    // setting of an option wins, so a row can take one back: DefaultDescriptionDefaultOptions sets
    // both additions to 0 and gets the two refusals.
    Options options = accepting_video_and_clock();
    options.push_back(option(opt::EXP_CLK_MAXDIV_FACT, 128));
    options.push_back(option(opt::GRAB_HWTRG_OTH0_AV, 1));
    return options;
}

// A gain counts in thousandths: the amplified amplitude is VDL_AMPL * VDL_GAIN / 1000 in mV, so
// 500 halves it and 2000 doubles it. VDL_GAIN_IND gives the place in the first list, counted from
// 0. The second list holds the minimum, then the maximum.
const Options GAINS = {option_list(opt::ANA_VID_GAIN_AVAIL, {500, 1000, 2000}),
                       option_list(opt::ANA_VID_AMPL_LIMIT, {200, 1000})};

// b goes behind a, so its settings are applied later and win. Taking a by value leaves shared
// constants such as GAINS unchanged.
Options operator+(Options a, const Options& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One suite serves four tables. They all run on the same base options, so a row states only what
// it changes.
class ExposureGrabRules : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ExposureGrabRules, ReportsExactly) { expect_group_case(accepting_defaults(), GetParam()); }

// A rule may check others first, so a row with one index can expect another rule's message:
// FactorAfterBrokenDivision asks for 131 and gets CLOCK_ERROR. A problem met by two indices is
// reported once, as BothClockKinds shows. EXP_CLK_DIVF is an exponent of two: 7 gives 128, which
// meets the maximum, and 8 gives 256, which does not. With 32 the factor no longer fits 32 bits
// and must still be refused. In the divided clock rows the same frequency is above 4000000 Hz when
// divided by 2, but not when divided by 4.
const GroupCase exposure_cases[] = {
    {"DefaultDescriptionDefaultOptions",
     {option(opt::EXP_CLK_MAXDIV_FACT, 0), option(opt::GRAB_HWTRG_OTH0_AV, 0)}, {},
     index_range(128, 214),
     {" - Exp. clock div. factor is higher than the max. supp. of 0.\n", GRAB_SOURCE}},
    {"DefaultDescriptionPasses", {}, {}, index_range(128, 214), {}},

    {"BothClockKinds", {}, {{gp::EXP_SYN_CLK, 1}, {gp::EXP_ASY_CLK, 1}}, {128, 129},
     {CLOCK_ERROR}},
    {"AsynchronousClock", {}, {{gp::EXP_ASY_CLK, 1}}, {129},
     {" - Exposure asynchronous clock signal, not supp. by digitizer.\n"}},
    {"DivisionAboveOne", {}, {{gp::EXP_CLK_DVED, 2}}, {130}, {CLOCK_ERROR}},
    {"DivisionNotSupported", {}, {{gp::EXP_CLK_DVED, 1}}, {130},
     {" - Division of the exposure clock signal, not supp. by digit.\n"}},
    {"DivisionPeriodic", {option(opt::EXP_CLK_DVED_AV, 1)},
     {{gp::EXP_CLK_DVED, 1}, {gp::EXP_MD_PERD, 1}}, {130},
     {" - Div. of exp. clock in exp. mode periodic is not supp. by digit.\n"}},
    // The rule ends there: the grab activation test is not made.
    {"DivisionNotDelayedTrigger",
     {option(opt::EXP_CLK_DVED_AV, 1), option(opt::GRAB_NXT_EXPCKDV_AV, 0)},
     {{gp::EXP_CLK_DVED, 1}, {gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_SW, 1}}, {130},
     {" - Div. of exp. clock in exp. mode (trigger without delay), not supp.\n"}},
    {"DivisionDelayedTrigger",
     {option(opt::EXP_CLK_DVED_AV, 1), option(opt::EXP_NDEL_CLKDVED_AV, 1),
      option(opt::EXP_DELYED_FR_TRG_AV, 1)},
     {{gp::EXP_CLK_DVED, 1}, {gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_SW, 1}, {gp::EXP_OUT_DLYD, 1}},
     {130}, {" - Div. of exp. clock in exp. mode, (trigger with delay), not supp.\n"}},
    // Found by the clock division rule, then by the activation rule's check of
    // it, which therefore skips its own tests.
    {"DivisionRefusedByGrabActivation",
     {option(opt::EXP_CLK_DVED_AV, 1), option(opt::GRAB_NXT_EXPCKDV_AV, 0)},
     {{gp::EXP_CLK_DVED, 1}}, {130, 175}, {DIVIDED_WITH_GRAB}},
    // The grab test is made although the nested mode check found a problem.
    {"DivisionGrabTestAfterNestedProblem",
     {option(opt::EXP_CLK_DVED_AV, 1), option(opt::GRAB_NXT_EXPCKDV_AV, 0)},
     {{gp::EXP_CLK_DVED, 1}, {gp::EXP_MD_PERD, 1}, {gp::EXP_MD_W_TRG, 1}}, {130},
     {TRIGGER_ERROR, DIVIDED_WITH_GRAB}},
    // Reached through the trigger source rule's last check.
    {"DivisionRefusedByTriggerSource",
     {option(opt::EXP_CLK_DVED_AV, 1), option(opt::EXP_NDEL_CLKDVED_AV, 1),
      option(opt::EXP_THSY_CLKDVED_AV, 0)},
     {{gp::EXP_CLK_DVED, 1}, {gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_HSY, 1}}, {145},
     {" - Exposure clk divided with selected trigger is not supp. by digit.\n"}},

    {"FactorAtMaximum", {}, {{gp::EXP_CLK_DIVF, 7}}, {131}, {}},
    {"FactorAboveMaximum", {}, {{gp::EXP_CLK_DIVF, 8}}, {131}, {FACTOR_128}},
    {"FactorExponent32", {}, {{gp::EXP_CLK_DIVF, 32}}, {131}, {FACTOR_128}},
    {"FactorExponentLargest", {option(opt::EXP_CLK_MAXDIV_FACT, 0xFFFFFFFF)},
     {{gp::EXP_CLK_DIVF, 0xFFFFFFFF}}, {131},
     {" - Exp. clock div. factor is higher than the max. supp. of 4294967295.\n"}},
    {"FactorExponent31Divides",
     {option(opt::EXP_CLK_MAXDIV_FACT, 0xFFFFFFFF), option(opt::EXP_CLK_DVED_AV, 1)},
     {{gp::EXP_CLK_DIVF, 31}, {gp::EXP_SYN_CLK, 1}, {gp::EXP_CLK_DVED, 1}}, {131}, {}},
    {"FactorAfterBrokenDivision", {}, {{gp::EXP_CLK_DVED, 2}, {gp::EXP_CLK_DIVF, 8}}, {131},
     {CLOCK_ERROR}},
    {"SynchronousClockTooFast", {option(opt::EXP_SYN_CLK_MAX_FREQ, 5000000)},
     {{gp::EXP_SYN_CLK, 1}}, {131},
     {" - Exposure clock freq. is higher than the max. supp. of 5000000 Hz.\n"}},
    {"DividedClockTooFast",
     {option(opt::EXP_SYN_CLK_MAX_FREQ, 4000000), option(opt::EXP_CLK_DVED_AV, 1)},
     {{gp::EXP_SYN_CLK, 1}, {gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 1}}, {131},
     {" - Exp. clk freq divided is higher than the max supp. of 4000000 Hz.\n"}},
    {"DividedClockSlowEnough",
     {option(opt::EXP_SYN_CLK_MAX_FREQ, 4000000), option(opt::EXP_CLK_DVED_AV, 1)},
     {{gp::EXP_SYN_CLK, 1}, {gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 2}}, {131}, {}},

    {"PeriodicWithGrabActivation", {option(opt::GRAB_NXT_EXPPERD_AV, 0)},
     {{gp::EXP_MD_PERD, 1}}, {132, 133}, {PERIODIC_WITH_GRAB}},
    {"TriggerModeWithoutSource", {}, {{gp::EXP_MD_W_TRG, 1}}, index_range(134, 157),
     {TRIGGER_ERROR}},
    {"TwoSourcesWithoutTriggerMode", {}, {{gp::EXP_MD_HSY, 1}, {gp::EXP_MD_VSY, 1}},
     {145, 146}, {TRIGGER_ERROR}},
    {"OtherExternalSourceNotSupported", {},
     {{gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_EXT_OTH3, 1}}, {138},
     {" - The selected external trigger signal, not supp. by digit.\n"}},
};

// group_case_name turns a row's name into the test name, so names must be unique within a table.
// The first argument must differ between the instantiations of one suite.
INSTANTIATE_TEST_SUITE_P(Exposure, ExposureGrabRules, ::testing::ValuesIn(exposure_cases),
                         group_case_name);

// Both flags are needed: the trigger mode without a source is an error of its own, as
// TriggerModeWithoutSource shows. No trigger format is chosen here, so rows that test one add it.
const Changes EXTERNAL_TRIGGER = {{gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_EXT, 1}};

// Keeps the rows short by adding changes to a shared set. A braced list cannot be an operand of +,
// so the rows write out Changes{...} on the right.
Changes operator+(Changes a, const Changes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In TimerSumPeriodic each timer stays within 0x400, but 0x300 + 0x200 = 0x500 does not, and
// checking both 163 and 164 still gives one message. The sum is tested only when an option asks
// for it, one for periodic exposure and one for triggered exposure without delay; TimerSumNotAsked
// passes with the same timers. In TriggerFormatAfterBrokenDelay the delay value of 2 is reported
// first and the format test is skipped, so no TTL message follows.
const GroupCase exposure_signal_cases[] = {
    {"ExternalTriggerWithoutFormat", {}, EXTERNAL_TRIGGER, {158, 159}, {TRIGGER_ERROR}},
    {"TtlTriggerNotDelayed", {}, EXTERNAL_TRIGGER + Changes{{gp::EXP_TRG_TTL, 1}}, {158},
     {" - Exposure not delayed with TTL trigger, not supp. by digit.\n"}},
    {"TtlTriggerDelayed", {option(opt::EXP_DELYED_FR_TRG_AV, 1)},
     EXTERNAL_TRIGGER + Changes{{gp::EXP_TRG_TTL, 1}, {gp::EXP_OUT_DLYD, 1}}, {158},
     {" - Exposure delayed with TTL trigger, not supported by digit.\n"}},
    {"TriggerFormatAfterBrokenDelay", {},
     EXTERNAL_TRIGGER + Changes{{gp::EXP_TRG_TTL, 1}, {gp::EXP_OUT_DLYD, 2}}, {158},
     {" - General parameter error (exposure timing info.).\n"}},
    {"DelayNotSupported", {}, {{gp::EXP_OUT_DLYD, 1}}, {162},
     {" - Exposure signal delayed from trig., not supp. by digitizer.\n"}},

    {"TimerAboveMaximum", {option(opt::EXP_TIMER_MAX_VALUE, 0x400)}, {{gp::EXP_OUT_T0, 0x500}},
     {163}, {" - Exposure timer value is higher than the max. supp. of 0x400.\n"}},
    {"TimerSumPeriodic",
     {option(opt::EXP_TIMER_MAX_VALUE, 0x400), option(opt::EXP_CHK_MAXSUM_PERD, 1)},
     {{gp::EXP_OUT_T0, 0x300}, {gp::EXP_OUT_T1, 0x200}, {gp::EXP_MD_PERD, 1}}, {163, 164},
     {" - Exposure timers sum value is higher than max. supp. of 0x400.\n"}},
    {"TimerSumNotAsked", {option(opt::EXP_TIMER_MAX_VALUE, 0x400)},
     {{gp::EXP_OUT_T0, 0x300}, {gp::EXP_OUT_T1, 0x200}, {gp::EXP_MD_PERD, 1}}, {163, 164}, {}},
    {"TimerSumTriggerNotDelayed",
     {option(opt::EXP_TIMER_MAX_VALUE, 0x400), option(opt::EXP_CHK_MAXSUM_NDEL, 1)},
     {{gp::EXP_OUT_T0, 0x300}, {gp::EXP_OUT_T1, 0x200}, {gp::EXP_MD_W_TRG, 1},
      {gp::EXP_MD_SW, 1}},
     {163}, {" - Exposure timers sum value is higher than max. supp. of 0x400.\n"}},
    // 0x300 + 0xFFFFFF00 wraps to 0x200; timer 1 alone meets its maximum.
    {"TimerSumWraps",
     {option(opt::EXP_TIMER_MAX_VALUE, 0x400), option(opt::EXP_CHK_MAXSUM_PERD, 1)},
     {{gp::EXP_OUT_T0, 0x300}, {gp::EXP_OUT_T1, 0xFFFFFF00}, {gp::EXP_MD_PERD, 1}}, {163, 164},
     {" - Exposure timer value is higher than the max. supp. of 0x400.\n"}},

    {"PeriodicOutputWithoutFormat", {}, {{gp::EXP_MD_PERD, 1}}, {165, 166},
     {" - General parameter error (exposure output info.).\n"}},
    {"OutputTtlNotDelayed", {}, {{gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_TTL, 1}}, {165},
     {" - Exposure sign. not delayed in TTL format, not supp. by digit.\n"}},
    {"OutputBothPolaritiesWithoutExposure", {}, {{gp::EXP_OUT_POS, 1}, {gp::EXP_OUT_NEG, 1}},
     {167, 168}, {" - General parameter error (exposure output info.).\n"}},
};

INSTANTIATE_TEST_SUITE_P(ExposureSignals, ExposureGrabRules,
                         ::testing::ValuesIn(exposure_signal_cases), group_case_name);

// Names no trigger source, unlike EXTERNAL_TRIGGER, because the defaults already select
// GRB_HWTRG_OTH0. A row that wants another source, or none, must set that one to 0; adding a
// second source beside it is a GRAB_ERROR.
const Changes HARDWARE_TRIGGER = {{gp::GRB_MD_W_TRG, 1}, {gp::GRB_MD_HW_TRG, 1}};

// The defaults already choose GRB_START_ANY and GRB_ACT_NXT_FRM, so a row that picks another
// member of either group must set these to 0. Leaving them on makes two choices, which is the
// GRAB_ERROR of StartOddAndAny and TwoActivationModes. Video is non-interlaced by default;
// StartEvenInterlaced passes because it switches both interlace flags. Immediate activation has
// its own options for a divided clock and for periodic exposure, but a refusal uses the same
// shared texts.
const GroupCase grab_cases[] = {
    {"GrabModeAboveOne", {}, {{gp::GRB_MD_W_TRG, 2}}, {169, 170}, {GRAB_ERROR}},
    {"GrabOnTriggerWithoutKind", {}, {{gp::GRB_MD_W_TRG, 1}}, {170, 171}, {GRAB_ERROR}},
    {"HardwareTriggerNotSupported", {}, HARDWARE_TRIGGER, {171},
     {" - Grab controlled with an HW trigger, not supp. by digitizer.\n"}},
    {"StartOddNonInterlaced", {option(opt::GRAB_START_ODD_AV, 1)},
     {{gp::GRB_START_ODD, 1}, {gp::GRB_START_ANY, 0}}, {172},
     {" - Start grab on selected field is not valid (non-interlaced video).\n"}},
    {"StartOddAndAny", {option(opt::GRAB_START_ODD_AV, 1)}, {{gp::GRB_START_ODD, 1}}, {172, 174},
     {GRAB_ERROR}},
    {"StartEvenNotSupported", {}, {{gp::GRB_START_EVEN, 1}, {gp::GRB_START_ANY, 0}}, {173},
     {" - Start grab on an even field is not supported by digitizer.\n"}},
    {"StartEvenInterlaced", {option(opt::GRAB_START_EVEN_AV, 1)},
     {{gp::GRB_START_EVEN, 1}, {gp::GRB_START_ANY, 0}, {gp::VDT_INTERL, 1}, {gp::VDT_NINTRL, 0}},
     {173}, {}},
    // The interlace rule's problem comes first and skips the field test.
    {"StartFieldAfterBrokenInterlace", {option(opt::GRAB_START_ODD_AV, 1)},
     {{gp::GRB_START_ODD, 1}, {gp::GRB_START_ANY, 0}, {gp::VDT_NINTRL, 0}}, {172},
     {" - General parameter error (interlaced/not video mode).\n"}},
    {"TwoActivationModes", {}, {{gp::GRB_ACT_IMMEDIATE, 1}}, index_range(175, 177), {GRAB_ERROR}},
    {"ImmediateActivationNotSupported", {}, {{gp::GRB_ACT_IMMEDIATE, 1}, {gp::GRB_ACT_NXT_FRM, 0}},
     {176}, {" - Grab activation on the immediate frame is not supp. by digit.\n"}},
    {"ImmediateActivationDividedClock",
     {option(opt::GRAB_ACT_IMM_AV, 1), option(opt::GRAB_IMM_EXPCKDV_AV, 0),
      option(opt::EXP_CLK_DVED_AV, 1)},
     {{gp::GRB_ACT_IMMEDIATE, 1}, {gp::GRB_ACT_NXT_FRM, 0}, {gp::EXP_CLK_DVED, 1}}, {176},
     {DIVIDED_WITH_GRAB}},
    {"ImmediateActivationPeriodic",
     {option(opt::GRAB_ACT_IMM_AV, 1), option(opt::GRAB_IMM_EXPPERD_AV, 0)},
     {{gp::GRB_ACT_IMMEDIATE, 1}, {gp::GRB_ACT_NXT_FRM, 0}, {gp::EXP_MD_PERD, 1}}, {176},
     {PERIODIC_WITH_GRAB}},

    {"HardwareTriggerWithoutSource", {option(opt::GRAB_ON_HW_TRG_AV, 1)},
     HARDWARE_TRIGGER + Changes{{gp::GRB_HWTRG_OTH0, 0}}, index_range(178, 187), {GRAB_ERROR}},
    {"TwoSourcesWithoutHardwareTrigger", {}, {{gp::GRB_HWTRG_OTH5, 1}}, {178, 183},
     {GRAB_ERROR}},
    {"OtherSourceNotSupported", {option(opt::GRAB_ON_HW_TRG_AV, 1)},
     HARDWARE_TRIGGER + Changes{{gp::GRB_HWTRG_OTH0, 0}, {gp::GRB_HWTRG_OTH3, 1}}, {181},
     {GRAB_SOURCE}},
    {"HardwareTriggerWithoutFormat", {option(opt::GRAB_ON_HW_TRG_AV, 1)}, HARDWARE_TRIGGER,
     index_range(188, 191), {GRAB_ERROR}},
    {"HardwareTriggerTtl", {option(opt::GRAB_ON_HW_TRG_AV, 1)},
     HARDWARE_TRIGGER + Changes{{gp::GRB_TRG_TTL, 1}, {gp::GRB_TRG_POS, 1}}, index_range(188, 191),
     {" - A grab HW trigger in TTL format, not supported by digitizer.\n"}},
};

INSTANTIATE_TEST_SUITE_P(Grab, ExposureGrabRules, ::testing::ValuesIn(grab_cases),
                         group_case_name);

// Limits are inclusive: 10000 passes for VDL_AMPL and 10001 does not. The gain must equal the list
// entry at VDL_GAIN_IND, so index 2 with 1000 is refused where the entry is 2000. The amplified
// amplitude is tested for analog video only: 300 * 500 / 1000 = 150 mV lies below 200. With no
// lists both limits are 0, so a gain of 0 gives 0 mV, which is neither above nor below them. Two
// adjustments of 101 within 201 to 204 bring one message.
const GroupCase analog_cases[] = {
    {"DefaultFlagAboveOne", {}, {{gp::VDL_USE_DEFVAL, 2}}, {192},
     {" - General parameter error (video signal default value info.).\n"}},
    {"AmplitudeAtLimit", {}, {{gp::VDL_AMPL, 10000}}, {196}, {}},
    {"AmplitudeAboveLimit", {}, {{gp::VDL_AMPL, 10001}}, {196},
     {" - Analog video signal amplitude - invalid value.\n"}},
    {"PedestalAboveOne", {}, {{gp::VDL_PEDEST, 2}}, {197},
     {" - General parameter error (analog pedestal info.).\n"}},
    {"PedestalAmplitudeAboveLimit", {}, {{gp::VDL_PED_AMP, 5001}}, {198},
     {" - Pedestal amplitude - invalid value.\n"}},
    {"AdjustmentsAboveLimit", {}, {{gp::VDL_BRGHT, 101}, {gp::VDL_HUE, 101}, {gp::VDL_CONTR, 100}},
     index_range(201, 204), {" - Composite color signal adjustment - invalid value.\n"}},
    {"TwoSwings", {}, {{gp::VDL_NEG_SWG, 1}}, index_range(193, 195), {SWING_ERROR}},
    {"AnalogWithoutSwing", {}, {{gp::VDL_POS_SWG, 0}}, {193}, {SWING_ERROR}},
    {"DigitalWithoutSwing", {option(opt::DIG_VID_AVAIL, 1)},
     {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}, {gp::VDL_POS_SWG, 0}}, {193}, {}},
    // 0xFFFFFFFF + 2 wraps to 1: one swing, as far as the sum tells.
    {"SwingSumWraps", {}, {{gp::VDL_POS_SWG, 0xFFFFFFFF}, {gp::VDL_NEG_SWG, 2}}, {193}, {}},

    {"GainInsideLimits", GAINS, {{gp::VDL_GAIN_IND, 1}, {gp::VDL_GAIN, 1000}}, {199, 200}, {}},
    {"GainAboveAmplitudeMaximum", GAINS, {{gp::VDL_GAIN_IND, 2}, {gp::VDL_GAIN, 2000}},
     {199, 200}, {AMPLITUDE_MAX_1000}},
    {"GainNotTheListEntry", GAINS, {{gp::VDL_GAIN_IND, 2}, {gp::VDL_GAIN, 1000}}, {199}, {GAIN}},
    // Entry 4 reads as 0 past the count, but the index itself is refused.
    {"GainIndexPastCount", GAINS, {{gp::VDL_GAIN_IND, 3}, {gp::VDL_GAIN, 0}}, {199}, {GAIN}},
    {"GainIndexLargest", GAINS, {{gp::VDL_GAIN_IND, 0xFFFFFFFF}, {gp::VDL_GAIN, 500}}, {199},
     {GAIN}},
    {"GainBelowAmplitudeMinimum", GAINS,
     {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 500}, {gp::VDL_AMPL, 300}}, {199}, {AMPLITUDE_MIN_200}},
    {"GainDigitalVideoNoAmplitude", GAINS + Options{option(opt::DIG_VID_AVAIL, 1)},
     {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}, {gp::VDL_GAIN_IND, 2}, {gp::VDL_GAIN, 2000}}, {199},
     {}},
    {"GainOfZero",
     {option_list(opt::ANA_VID_GAIN_AVAIL, {0, 1000}),
      option_list(opt::ANA_VID_AMPL_LIMIT, {200, 1000})},
     {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 0}}, {199}, {AMPLITUDE_MIN_200}},
    // A product that states no gains (no list, or an empty one) imposes none.
    {"NoGainList", {option_list(opt::ANA_VID_AMPL_LIMIT, {200, 1000})},
     {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 1000}}, {199}, {}},
    {"EmptyGainList",
     {option_list(opt::ANA_VID_GAIN_AVAIL, {}), option_list(opt::ANA_VID_AMPL_LIMIT, {200, 1000})},
     {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 1000}}, {199}, {}},
    // Limits not stated read as 0, like a missing maximum: any amplified
    // amplitude is above it, none below.
    {"NoAmplitudeLimits", {option_list(opt::ANA_VID_GAIN_AVAIL, {500, 1000, 2000})},
     {{gp::VDL_GAIN_IND, 2}, {gp::VDL_GAIN, 2000}}, {199},
     {" - Amplified video ampl. is higher than max supp. of 0mV.\n"}},
    {"NoListsGainZero", {}, {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 0}}, {199, 200}, {}},
    {"NoListsGainSet", {}, {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 1000}}, {199, 200},
     {" - Amplified video ampl. is higher than max supp. of 0mV.\n"}},
    {"OneAmplitudeLimit",
     {option_list(opt::ANA_VID_GAIN_AVAIL, {1000}), option_list(opt::ANA_VID_AMPL_LIMIT, {200})},
     {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 1000}}, {199},
     {" - Amplified video ampl. is higher than max supp. of 0mV.\n"}},
    // 4096 * 1048726 wraps to 614400: 614 mV.
    {"AmplifiedProductWraps",
     {option_list(opt::ANA_VID_GAIN_AVAIL, {1048726}),
      option_list(opt::ANA_VID_AMPL_LIMIT, {200, 1000})},
     {{gp::VDL_GAIN_IND, 0}, {gp::VDL_GAIN, 1048726}, {gp::VDL_AMPL, 4096}}, {199}, {}},
};

INSTANTIATE_TEST_SUITE_P(Analog, ExposureGrabRules, ::testing::ValuesIn(analog_cases),
                         group_case_name);

TEST(ExposureGrabRuleGroup, GeneralOptionsHaveNoRule) {
    set_options(accepting_defaults(), {});
    ValueSet values = default_values();
    // The largest value would break any upper limit, so silence shows that none is applied to
    // these parameters.
    for (int index = gp::OPT_GEN0; index <= gp::OPT_GEN9; ++index) values[index].value = 0xFFFFFFFF;
    ProductModel model;
    std::string report;
    int count = 0;
    // The checks share one report and count, so a message from any of them would still show at the
    // end. The status must be exactly 0, which is stricter than having no error bit.
    for (int index = gp::OPT_GEN0; index <= gp::OPT_GEN9; ++index)
        EXPECT_EQ(check_parameter(model, index, values, report, count), 0u) << index;
    EXPECT_EQ(report, "");
    EXPECT_EQ(count, 0);
}

TEST(ExposureGrabRuleGroup, AnswersForeignIndexWithInternalError) {
    init_capability_options();
    const ValueSet values = default_values();
    ProductModel model;
    // These are the direct neighbours of the range 128 to 214. The group's function is called
    // without going through check_parameter, because the point is what the group itself answers
    // for an index it does not own.
    for (int index : {127, 215}) {
        // Each index gets a new report, so that the message is seen to come from both calls and
        // not just from the first.
        std::string report;
        int count = 0;
        EXPECT_EQ(check_exposure_grab_rule(model, index, values, report, count), STATUS_ERROR);
        EXPECT_EQ(report, " - Internal error: Bad parameter in validation call.\n");
    }
}

}  // namespace
}  // namespace grabtune::rule_test
