// Exposure trigger format, exposure delay and timers, exposure output format,
// indices 158..168.
#include "camera/rule_groups.hpp"
#include "camera/rules_exposure_grab.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* TIMING_ERROR = " - General parameter error (exposure timing info.).\n";
constexpr const char* OUTPUT_ERROR = " - General parameter error (exposure output info.).\n";
constexpr const char* DELAY_NOT_SUPPORTED_MESSAGE =
    " - Exposure signal delayed from trig., not supp. by digitizer.\n";
constexpr const char* TIMER_MAXIMUM_MESSAGE =
    " - Exposure timer value is higher than the max. supp. of 0x";
constexpr const char* TIMER_SUM_MESSAGE =
    " - Exposure timers sum value is higher than max. supp. of 0x";

// A trigger or output format flag: the pair of which exactly one is set when
// the signal is in use, and the options that allow the flag without and with
// a delayed exposure.
struct DelayedFormat {
    int parameter;
    // Both rows of a pair list the same two parameters, so the sum is the same whichever flag is
    // under test.
    int pair[2];
    int not_delayed_option;
    const char* not_delayed_message;
    int delayed_option;
    const char* delayed_message;
};

// Rows stand in catalogue order from EXP_TRG_TTL, because trigger_format_rule picks its row by
// subtraction. Moving a row would apply another flag's pair, options and messages.
constexpr DelayedFormat trigger_formats[] = {
    {gp::EXP_TRG_TTL, {gp::EXP_TRG_TTL, gp::EXP_TRG_422}, opt::EXP_NDEL_TRG_TTL_AV,
     " - Exposure not delayed with TTL trigger, not supp. by digit.\n", opt::EXP_DEL_TRG_TTL_AV,
     " - Exposure delayed with TTL trigger, not supported by digit.\n"},
    {gp::EXP_TRG_422, {gp::EXP_TRG_TTL, gp::EXP_TRG_422}, opt::EXP_NDEL_TRG_422_AV,
     " - Exposure not delayed with RS-422 trigger, not supp. by digit.\n", opt::EXP_DEL_TRG_422_AV,
     " - Exposure delayed with RS-422 trigger, not supported by digit.\n"},
    {gp::EXP_TRG_POS, {gp::EXP_TRG_POS, gp::EXP_TRG_NEG}, opt::EXP_NDEL_TRG_PPOL_AV,
     " - Exp. not delayed with pos. pol trigger, not supp. by digit.\n", opt::EXP_DEL_TRG_PPOL_AV,
     " - Exposure delayed with pos. pol trigger, not supp. by digit.\n"},
    {gp::EXP_TRG_NEG, {gp::EXP_TRG_POS, gp::EXP_TRG_NEG}, opt::EXP_NDEL_TRG_NPOL_AV,
     " - Exp. not delayed with neg. pol trigger, not supp. by digit.\n", opt::EXP_DEL_TRG_NPOL_AV,
     " - Exposure delayed with neg. pol trigger, not supp. by digit.\n"},
};

// The same ordering holds here, counted from EXP_OUT_TTL by output_format_rule.
constexpr DelayedFormat output_formats[] = {
    {gp::EXP_OUT_TTL, {gp::EXP_OUT_TTL, gp::EXP_OUT_422}, opt::EXP_NDEL_OUT_TTL_AV,
     " - Exposure sign. not delayed in TTL format, not supp. by digit.\n", opt::EXP_DEL_OUT_TTL_AV,
     " - Exposure sign. delayed in TTL format, not supp. by digit.\n"},
    {gp::EXP_OUT_422, {gp::EXP_OUT_TTL, gp::EXP_OUT_422}, opt::EXP_NDEL_OUT_422_AV,
     " - Exp. signal not delayed in RS-422 format, not supp. by digit.\n", opt::EXP_DEL_OUT_422_AV,
     " - Exposure sign. delayed in RS-422 format, not supp. by digit.\n"},
    {gp::EXP_OUT_POS, {gp::EXP_OUT_POS, gp::EXP_OUT_NEG}, opt::EXP_NDEL_OUT_PPOL_AV,
     " - Exposure sign. not delayed positive pol., not supp. by digit.\n", opt::EXP_DEL_OUT_PPOL_AV,
     " - Exposure signal delayed positive pol., not supp. by digit.\n"},
    {gp::EXP_OUT_NEG, {gp::EXP_OUT_POS, gp::EXP_OUT_NEG}, opt::EXP_NDEL_OUT_NPOL_AV,
     " - Exposure sign. not delayed negative pol., not supp. by digit.\n", opt::EXP_DEL_OUT_NPOL_AV,
     " - Exposure signal delayed negative pol., not supp. by digit.\n"},
};

bool off(int option) { return option_value(option) == 0; }

std::uint32_t pair_sum(const RuleRun& run, const DelayedFormat& row) {
    return sum_of(run.values, {row.pair[0], row.pair[1]});
}

// The option of the exposure's delay mode is 0 while the flag is set.
Status delay_mode_tests(RuleRun& run, const DelayedFormat& row) {
    // Only 0 and 1 select an option. Both callers return before this point when the check of
    // EXP_OUT_DLYD fails, which its rule does for larger values. A flag that is 0 passes in either
    // mode.
    const std::uint32_t delayed = run.value(gp::EXP_OUT_DLYD);
    if (delayed == 0 && off(row.not_delayed_option) && run.value() != 0)
        return run.fail(row.not_delayed_message);
    if (delayed == 1 && off(row.delayed_option) && run.value() != 0)
        return run.fail(row.delayed_message);
    return run.status;
}

// Covers EXP_MD_EXT and the ten EXP_MD_EXT_OTH sources. Hsync, vsync, internal and software
// triggers are left out, so they do not make a trigger format compulsory.
bool external_trigger_set(const RuleRun& run) {
    for (int source = gp::EXP_MD_EXT; source <= gp::EXP_MD_EXT_OTH9; ++source)
        if (run.value(source) == 1) return true;
    return false;
}

// 158..161: an external trigger needs exactly one format and one polarity.
Status trigger_format_rule(RuleRun& run) {
    const DelayedFormat& row = trigger_formats[run.index - gp::EXP_TRG_TTL];
    // Without a sound delay flag there is no telling which of the row's two options applies, so
    // the rule stops here.
    if (is_error(run.check(gp::EXP_OUT_DLYD))) return run.status;
    // Checking the first source is enough to count them all, since its rule sums the whole group
    // of sources. It also brings in the rules of the trigger mode and the clock division.
    run.check(gp::EXP_MD_EXT);
    // With an external trigger and both flags at 0 the sum is 0 and the rule fails. With an
    // internal one, or after a failed nested check, 0 passes, but both flags set give 2 and still
    // fail.
    if (choice_broken(run.clean() && external_trigger_set(run), pair_sum(run, row)))
        return run.fail(EXPOSURE_TRIGGER_ERROR);
    return delay_mode_tests(run, row);
}

// 162 EXP_OUT_DLYD.
Status delay_rule(RuleRun& run) {
    if (run.value() > 1) return run.fail(TIMING_ERROR);
    // The value is 0 or 1 here, so an undelayed exposure passes whatever the product offers.
    if (off(opt::EXP_DELYED_FR_TRG_AV) && run.value() != 0)
        return run.fail(DELAY_NOT_SUPPORTED_MESSAGE);
    return run.status;
}

// The exposure mode asks for the sum of the two timers to be limited too.
bool timer_sum_limited(const RuleRun& run) {
    // Each mode has its own option. A triggered, delayed exposure consults EXP_CHK_MAXSUM_DEL and
    // not the undelayed one; with neither mode set the sum is not limited.
    const bool periodic = run.value(gp::EXP_MD_PERD) == 1;
    const bool triggered = run.value(gp::EXP_MD_W_TRG) == 1;
    const std::uint32_t delayed = run.value(gp::EXP_OUT_DLYD);
    return (periodic && option_value(opt::EXP_CHK_MAXSUM_PERD) == 1) ||
           (triggered && delayed == 1 && option_value(opt::EXP_CHK_MAXSUM_DEL) == 1) ||
           (triggered && delayed == 0 && option_value(opt::EXP_CHK_MAXSUM_NDEL) == 1);
}

// 163 EXP_OUT_T0, 164 EXP_OUT_T1. The sum wraps at 32 bits.
Status timer_rule(RuleRun& run) {
    const std::uint32_t maximum = option_value(opt::EXP_TIMER_MAX_VALUE);
    // A timer over the limit on its own returns at once, before the mode and delay rules run.
    if (run.value() > maximum) return run.fail(TIMER_MAXIMUM_MESSAGE, maximum, ".\n");
    run.check(gp::EXP_MD_PERD);
    if (run.clean()) run.check(gp::EXP_OUT_DLYD);
    if (run.clean()) run.check(gp::EXP_MD_W_TRG);
    // The mode and delay must be sound before they can decide whether the sum counts. The sum is
    // held to the same maximum as a single timer: with a maximum of 1000, timers of 600 and 600
    // each pass alone, but their sum of 1200 fails.
    if (run.clean() && timer_sum_limited(run) &&
        sum_of(run.values, {gp::EXP_OUT_T0, gp::EXP_OUT_T1}) > maximum)
        return run.fail(TIMER_SUM_MESSAGE, maximum, ".\n");
    return run.status;
}

// 165..168: an exposure signal in use needs exactly one format and one
// polarity.
Status output_format_rule(RuleRun& run) {
    // exposure_signal_rule admits only EXP_OUT_TTL..EXP_OUT_NEG, which keeps this subtraction
    // inside the four rows.
    const DelayedFormat& row = output_formats[run.index - gp::EXP_OUT_TTL];
    if (is_error(run.check(gp::EXP_OUT_DLYD))) return run.status;
    run.check(gp::EXP_MD_PERD);
    if (run.clean()) run.check(gp::EXP_MD_W_TRG);
    // Either exposure mode puts the signal in use. The values are read even if a check failed; the
    // clean() in the next test then drops the demand for exactly one flag and leaves only the
    // limit of one.
    const bool in_use = run.value(gp::EXP_MD_PERD) == 1 || run.value(gp::EXP_MD_W_TRG) == 1;
    if (choice_broken(run.clean() && in_use, pair_sum(run, row))) return run.fail(OUTPUT_ERROR);
    // Reached with no exposure mode set as well, so a format flag the product lacks is reported
    // even while the signal is not in use.
    return delay_mode_tests(run, row);
}

}  // namespace

Status exposure_signal_rule(RuleRun& run) {
    const int index = run.index;
    // These range tests are what the table lookups rely on: each format rule turns the index into
    // a row number without testing it again.
    if (index >= gp::EXP_TRG_TTL && index <= gp::EXP_TRG_NEG) return trigger_format_rule(run);
    if (index == gp::EXP_OUT_DLYD) return delay_rule(run);
    if (index == gp::EXP_OUT_T0 || index == gp::EXP_OUT_T1) return timer_rule(run);
    if (index >= gp::EXP_OUT_TTL && index <= gp::EXP_OUT_NEG) return output_format_rule(run);
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
