// Exposure clock and its division, exposure mode and trigger source,
// indices 128..157.
#include <iterator>

#include "camera/rule_groups.hpp"
#include "camera/rules_exposure_grab.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* CLOCK_ERROR = " - General parameter error (exposure clock info.).\n";
constexpr const char* ASYNCHRONOUS_CLOCK_MESSAGE =
    " - Exposure asynchronous clock signal, not supp. by digitizer.\n";
constexpr const char* DIVISION_MESSAGE =
    " - Division of the exposure clock signal, not supp. by digit.\n";
constexpr const char* DIVISION_PERIODIC_MESSAGE =
    " - Div. of exp. clock in exp. mode periodic is not supp. by digit.\n";
constexpr const char* DIVISION_NOT_DELAYED_MESSAGE =
    " - Div. of exp. clock in exp. mode (trigger without delay), not supp.\n";
constexpr const char* DIVISION_DELAYED_MESSAGE =
    " - Div. of exp. clock in exp. mode, (trigger with delay), not supp.\n";
constexpr const char* DIVISION_TRIGGER_MESSAGE =
    " - Exposure clk divided with selected trigger is not supp. by digit.\n";
constexpr const char* FACTOR_MAXIMUM_MESSAGE =
    " - Exp. clock div. factor is higher than the max. supp. of ";
constexpr const char* DIVIDED_FREQUENCY_MESSAGE =
    " - Exp. clk freq divided is higher than the max supp. of ";
constexpr const char* FREQUENCY_MESSAGE =
    " - Exposure clock freq. is higher than the max. supp. of ";

// An exposure trigger source: the option that allows it, its message, and
// the option that allows a divided exposure clock with it.
struct TriggerSource {
    int parameter;
    int option;
    const char* message;
    // Read by the clock division rule, not when the source itself is judged against its own
    // option.
    int division_option;
};

constexpr const char* EXTERNAL_OTHER =
    " - The selected external trigger signal, not supp. by digit.\n";
constexpr const char* INTERNAL_OTHER =
    " - The selected internal trigger signal, not supp. by digit.\n";

constexpr TriggerSource trigger_sources[] = {
    {gp::EXP_MD_EXT, opt::EXP_TRG_ON_EXT_AV,
     " - Exposure trigged on an external signal, not supp. by digit.\n", opt::EXP_TEX_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH0, opt::EXP_TRG_EXT_OTH0_AV, EXTERNAL_OTHER, opt::EXP_TEX0_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH1, opt::EXP_TRG_EXT_OTH1_AV, EXTERNAL_OTHER, opt::EXP_TEX1_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH2, opt::EXP_TRG_EXT_OTH2_AV, EXTERNAL_OTHER, opt::EXP_TEX2_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH3, opt::EXP_TRG_EXT_OTH3_AV, EXTERNAL_OTHER, opt::EXP_TEX3_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH4, opt::EXP_TRG_EXT_OTH4_AV, EXTERNAL_OTHER, opt::EXP_TEX4_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH5, opt::EXP_TRG_EXT_OTH5_AV, EXTERNAL_OTHER, opt::EXP_TEX5_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH6, opt::EXP_TRG_EXT_OTH6_AV, EXTERNAL_OTHER, opt::EXP_TEX6_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH7, opt::EXP_TRG_EXT_OTH7_AV, EXTERNAL_OTHER, opt::EXP_TEX7_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH8, opt::EXP_TRG_EXT_OTH8_AV, EXTERNAL_OTHER, opt::EXP_TEX8_CLKDVED_AV},
    {gp::EXP_MD_EXT_OTH9, opt::EXP_TRG_EXT_OTH9_AV, EXTERNAL_OTHER, opt::EXP_TEX9_CLKDVED_AV},
    {gp::EXP_MD_HSY, opt::EXP_TRG_ON_HSY_AV,
     " - Exposure trigged on hsync signal, not supp. by digitizer.\n", opt::EXP_THSY_CLKDVED_AV},
    {gp::EXP_MD_VSY, opt::EXP_TRG_ON_VSY_AV,
     " - Exposure trigged on vsync signal, not supp. by digitizer.\n", opt::EXP_TVSY_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH0, opt::EXP_TRG_INT_OTH0_AV, INTERNAL_OTHER, opt::EXP_TIN0_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH1, opt::EXP_TRG_INT_OTH1_AV, INTERNAL_OTHER, opt::EXP_TIN1_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH2, opt::EXP_TRG_INT_OTH2_AV, INTERNAL_OTHER, opt::EXP_TIN2_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH3, opt::EXP_TRG_INT_OTH3_AV, INTERNAL_OTHER, opt::EXP_TIN3_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH4, opt::EXP_TRG_INT_OTH4_AV, INTERNAL_OTHER, opt::EXP_TIN4_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH5, opt::EXP_TRG_INT_OTH5_AV, INTERNAL_OTHER, opt::EXP_TIN5_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH6, opt::EXP_TRG_INT_OTH6_AV, INTERNAL_OTHER, opt::EXP_TIN6_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH7, opt::EXP_TRG_INT_OTH7_AV, INTERNAL_OTHER, opt::EXP_TIN7_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH8, opt::EXP_TRG_INT_OTH8_AV, INTERNAL_OTHER, opt::EXP_TIN8_CLKDVED_AV},
    {gp::EXP_MD_INT_OTH9, opt::EXP_TRG_INT_OTH9_AV, INTERNAL_OTHER, opt::EXP_TIN9_CLKDVED_AV},
    {gp::EXP_MD_SW, opt::EXP_TRG_ON_SW_AV,
     " - Exposure trigged on a SW trigger, not supp. by digitizer.\n", opt::EXP_TSW_CLKDVED_AV},
};

// trigger_source_rule finds its row by subtracting EXP_MD_EXT from the index, so a missing or
// swapped row would judge a source by another one's options. The loop pins each row to its index,
// and the size test catches rows missing at the end.
static_assert([] {
    for (int k = 0; k < int(std::size(trigger_sources)); ++k)
        if (trigger_sources[k].parameter != gp::EXP_MD_EXT + k) return false;
    return std::size(trigger_sources) == gp::EXP_MD_SW - gp::EXP_MD_EXT + 1;
}(), "trigger_sources holds the sources in catalogue order");

bool off(int option) { return option_value(option) == 0; }

// 128 EXP_SYN_CLK, 129 EXP_ASY_CLK.
Status clock_source_rule(RuleRun& run) {
    // Neither clock set gives 0 and passes; both set give 2 and fail.
    if (sum_of(run.values, {gp::EXP_SYN_CLK, gp::EXP_ASY_CLK}) > 1) return run.fail(CLOCK_ERROR);
    // This reads EXP_ASY_CLK itself rather than the value under test, so checking EXP_SYN_CLK also
    // reports an asynchronous clock the product lacks.
    if (off(opt::EXP_ASY_CLK_AV) && run.value(gp::EXP_ASY_CLK) != 0)
        return run.fail(ASYNCHRONOUS_CLOCK_MESSAGE);
    return run.status;
}

// The exposure delay, then (if that is sound) the trigger mode.
void check_delay_and_trigger(RuleRun& run) {
    // The status is cumulative: after an earlier error the delay is still checked, but the trigger
    // mode is skipped even if the delay itself is sound.
    run.check(gp::EXP_OUT_DLYD);
    if (run.clean()) run.check(gp::EXP_MD_W_TRG);
}

// A source counts as selected only at the value 1. The first selected source whose division option
// is 0 settles the answer; with no source selected the result is false.
bool trigger_refuses_division(const RuleRun& run) {
    for (const TriggerSource& source : trigger_sources)
        if (run.value(source.parameter) == 1 && off(source.division_option)) return true;
    return false;
}

// The exposure modes that refuse a divided clock; whether one of them fired.
// The checks they need run even when an earlier check found a problem.
bool division_mode_refused(RuleRun& run) {
    // The caller has already turned away values above 1, so this is a plain yes or no. With an
    // undivided clock none of the three refusals can fire, but the nested checks still run and
    // their errors still reach the status.
    const bool divided = run.value() != 0;
    run.check(gp::EXP_MD_PERD);
    // clean() comes first so that the mode is trusted only after its own rule accepted it.
    if (run.clean() && run.value(gp::EXP_MD_PERD) == 1 && off(opt::EXP_PERD_CLKDVED_AV) &&
        divided) {
        run.fail(DIVISION_PERIODIC_MESSAGE);
        return true;
    }
    check_delay_and_trigger(run);
    // Taken straight from the values, whatever the checks found; the clean() in each condition
    // below keeps an unsound mode from causing a refusal.
    const bool triggered = run.value(gp::EXP_MD_W_TRG) == 1;
    // For example, with EXP_MD_W_TRG 1, EXP_OUT_DLYD 0 and EXP_NDEL_CLKDVED_AV 0, a divided clock
    // is refused here. With EXP_OUT_DLYD 1 the decision falls to EXP_DEL_CLKDVED_AV further down.
    if (run.clean() && triggered && run.value(gp::EXP_OUT_DLYD) == 0 &&
        off(opt::EXP_NDEL_CLKDVED_AV) && divided) {
        run.fail(DIVISION_NOT_DELAYED_MESSAGE);
        return true;
    }
    // The nested rules run again on the same report and count, so when they fail this call matters
    // to what is reported. It can add bits to the status but not clear them.
    check_delay_and_trigger(run);
    if (run.clean() && triggered && run.value(gp::EXP_OUT_DLYD) == 1 &&
        off(opt::EXP_DEL_CLKDVED_AV) && divided) {
        run.fail(DIVISION_DELAYED_MESSAGE);
        return true;
    }
    // False means only that no refusal fired. The nested checks may still have left errors in the
    // status, which the caller passes on.
    return false;
}

// 130 EXP_CLK_DVED. The grab and trigger tests are made whatever the
// nested checks found, but not after a test of this rule fired.
Status clock_division_rule(RuleRun& run) {
    const std::uint32_t divided = run.value();
    if (divided > 1) return run.fail(CLOCK_ERROR);
    // Both tests on the value itself come before the nested checks, so a bad or unsupported flag
    // is reported without running the rules of the exposure mode.
    if (off(opt::EXP_CLK_DVED_AV) && divided != 0) return run.fail(DIVISION_MESSAGE);
    if (division_mode_refused(run)) return run.status;
    if (divided == 1 && grab_refuses_clock_division(run.values))
        return run.fail(DIVIDED_WITH_GRAB_MESSAGE);
    // The grab test comes first and returns, so a clock refused by both the grab mode and the
    // trigger gets the grab message alone.
    if (divided == 1 && trigger_refuses_division(run)) return run.fail(DIVISION_TRIGGER_MESSAGE);
    return run.status;
}

// 131 EXP_CLK_DIVF. An exponent of 32 or more gives a factor above every
// maximum the product can state, so it meets the factor message.
Status clock_factor_rule(RuleRun& run) {
    run.check(gp::EXP_CLK_DVED);
    if (run.clean()) run.check(gp::EXP_SYN_CLK);
    if (run.clean()) run.check(gp::EXP_ASY_CLK);
    // The checks above stop at the first one that fails, and the rule ends here with that error.
    // The factor and frequency limits are judged only when the clock settings are sound.
    if (!run.clean()) return run.status;
    const std::uint64_t factor = exponent_factor(run.value());
    const std::uint32_t max_factor = option_value(opt::EXP_CLK_MAXDIV_FACT);
    // This applies even when EXP_CLK_DVED is 0. The smallest factor is 1, from exponent 0, so a
    // stated maximum of 0 refuses every exponent.
    if (factor > max_factor) return run.fail(FACTOR_MAXIMUM_MESSAGE, max_factor, ".\n");
    // The frequency limits below are measured on PCK_FREQ and concern the synchronous clock alone;
    // any other choice ends here.
    if (run.value(gp::EXP_SYN_CLK) != 1) return run.status;
    const std::uint32_t max_frequency = option_value(opt::EXP_SYN_CLK_MAX_FREQ);
    const std::uint32_t pixel_clock = run.value(gp::PCK_FREQ);
    if (run.value(gp::EXP_CLK_DVED) == 1) {
        // The division is done in 64 bits and rounds down. With exponent 3 the factor is 8, so a
        // pixel clock of 40000007 gives 5000000 and still meets a maximum of 5000000. The factor
        // is never 0, so no test for it is needed.
        if (pixel_clock / factor > max_frequency)
            return run.fail(DIVIDED_FREQUENCY_MESSAGE, max_frequency, " Hz.\n");
    } else if (pixel_clock > max_frequency) {
        return run.fail(FREQUENCY_MESSAGE, max_frequency, " Hz.\n");
    }
    return run.status;
}

// 132 EXP_MD_PERD, 133 EXP_MD_W_TRG.
Status exposure_mode_rule(RuleRun& run) {
    // Neither mode set is accepted, since the sum is then 0; both set give 2 and fail.
    if (sum_of(run.values, {gp::EXP_MD_PERD, gp::EXP_MD_W_TRG}) > 1)
        return run.fail(EXPOSURE_TRIGGER_ERROR);
    // Reads EXP_MD_PERD whichever of the two modes is under test, so checking EXP_MD_W_TRG reports
    // the same conflict with the grab mode.
    if (run.value(gp::EXP_MD_PERD) == 1 && grab_refuses_periodic_exposure(run.values))
        return run.fail(PERIODIC_WITH_GRAB_MESSAGE);
    return run.status;
}

// 134..157: exactly one source on trigger, never more than one.
Status trigger_source_rule(RuleRun& run) {
    // The subtraction stays inside the table because exposure_rule sends only
    // EXP_MD_EXT..EXP_MD_SW here.
    const TriggerSource& source = trigger_sources[run.index - gp::EXP_MD_EXT];
    run.check(gp::EXP_MD_W_TRG);
    // If the mode check fails, a missing source is not reported on top of it, but more than one
    // source still is.
    const bool required = run.clean() && run.value(gp::EXP_MD_W_TRG) == 1;
    if (choice_broken(required, sum_of_range(run.values, gp::EXP_MD_EXT, gp::EXP_MD_SW)))
        return run.fail(EXPOSURE_TRIGGER_ERROR);
    if (off(source.option) && run.value() != 0) return run.fail(source.message);
    // Continues with the division rule, which tests whether the selected source accepts a divided
    // clock. The mode and delay rules that it checks in turn run no nested checks, so the chain
    // ends there. Keep it that way: a check back to a trigger source from any of them would
    // recurse without end.
    return run.check(gp::EXP_CLK_DVED);
}

}  // namespace

Status exposure_rule(RuleRun& run) {
    switch (run.index) {
    case gp::EXP_SYN_CLK:
    case gp::EXP_ASY_CLK: return clock_source_rule(run);
    case gp::EXP_CLK_DVED: return clock_division_rule(run);
    case gp::EXP_CLK_DIVF: return clock_factor_rule(run);
    case gp::EXP_MD_PERD:
    case gp::EXP_MD_W_TRG: return exposure_mode_rule(run);
    default: break;
    }
    if (run.index >= gp::EXP_MD_EXT && run.index <= gp::EXP_MD_SW) return trigger_source_rule(run);
    // An index outside this unit's range ends here with an error instead of reaching a table.
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
