// Rules of the division of the input clock (with the PLL range when the
// digitizer makes the pixel clock from the camera's synchronisation), the
// division or multiplication of the output clock, and the output frequency.
// Factors and products are taken in 64 bits: an exponent of 32 or more is a
// factor beyond every 32-bit limit, never 0, and a product beyond 32 bits is
// an impossible clock, not a small one.
#include "camera/rule_groups.hpp"
#include "camera/rules_pixel_clock.hpp"
#include "camera/validation.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// PCK_INTDVED and PCK_ODVED: a flag, and whether the digitizer can divide
// the clock when the camera returns it (rg_) and otherwise.
struct DividedFlag {
    int parameter;
    const char* error;
    // Consulted when PCK_CAM_R_AND_G is 1; `option` below serves when it is 0.
    int rg_option;
    const char* rg_message;
    int option;
    const char* message;
};

// clock_division_rule picks these rows by position, 0 for PCK_INTDVED and 1 for PCK_ODVED, so
// their order matters.
constexpr DividedFlag divided_flags[] = {
    {gp::PCK_INTDVED, " - General parameter error (pclk intern division factor).\n",
     opt::PCK_CAM_RG_INDIV_AV,
     " - Input pclk div. factor (for pclk rec. & gen.) not supp. by digit.\n",
     opt::PCK_INT_DIVD_AV, " - Input pclk division factor is not supp. by digit.\n"},
    {gp::PCK_ODVED, PCLK_OUTPUT_ERROR, opt::PCK_CAM_RG_OUTDIV_AV,
     " - Output pclk div. factor (pclk rec. & gen.) not supp. by digit.\n",
     opt::PCK_OUTPUT_DIVD_AV, " - Output pclock signal divided, not supported by digitizer.\n"},
};

constexpr const char* INPUT_RG_FACTOR_MAXIMUM =
    " - Input pclk div. factor (for pclk rec. & gen.) higher than max. of ";
constexpr const char* INPUT_FACTOR_MAXIMUM =
    " - Intern pclk div. factor is higher than the max. supp. of ";
// A range message is built from one of these two starts, the minimum, a dash, the maximum and
// PLL_SUFFIX, for instance "range of 10000-20000 Hz.(PCK_INTDIVF)".
constexpr const char* PLL_ABOVE_RANGE = " - PLL freq. higher than supp. range of ";
constexpr const char* PLL_BELOW_RANGE = " - PLL freq. lower than supp. range of ";
constexpr const char* PLL_SUFFIX = " Hz.(PCK_INTDIVF)\n";
constexpr const char* OUTPUT_RG_FACTOR_MAXIMUM =
    " - Output pclk div. factor (for pclk rec. & gen.) higher than max. of ";
constexpr const char* OUTPUT_FACTOR_MAXIMUM =
    " - Output pclk div. factor is higher than the max. supp. of ";
constexpr const char* MULTIPLIED_UNSUPPORTED =
    " - Output clock freq. higher than pclk, not supported by digitizer.\n";
constexpr const char* MULTIPLIER_MAXIMUM = " - Output clock factor is higher than the max. supp. of ";
constexpr const char* MULTIPLIED_WITHOUT_RETURN =
    " - Output clk freq. higher than pclk, not supp. in the clk xchg mode\n";
constexpr const char* DIVIDED_FREQUENCY_BAD =
    " - General parameter bad value (output pclk divided freq.).\n";
constexpr const char* MULTIPLIED_FREQUENCY_BAD =
    " - General parameter bad value (output pclk frequency).\n";
constexpr const char* OUTPUT_FREQUENCY_MAXIMUM =
    " - Output clock signal freq. higher than the max. supported of ";

Status divided_flag_rule(RuleRun& run, const DividedFlag& flag) {
    if (run.value() > 1) return run.fail(flag.error);
    // The returned-clock flag decides which option applies, so it is checked first.
    run.check(gp::PCK_CAM_R_AND_G);
    if (run.clean() && run.value(gp::PCK_CAM_R_AND_G) == 1)
        return run.unsupported(flag.rg_option, flag.rg_message);
    // If that flag is neither 0 nor a sound 1, no option is tested and only the error of the
    // nested check remains.
    if (run.value(gp::PCK_CAM_R_AND_G) == 0) return run.unsupported(flag.option, flag.message);
    return run.status;
}

// The factor of the value under test above the option's maximum; answers
// whether it fired.
bool factor_above(RuleRun& run, int option, const char* message) {
    const std::uint32_t maximum = option_value(option);
    // The value is an exponent of two: 3 stands for a factor of 8, which fails against a maximum
    // of 4 and passes against 8.
    if (exponent_factor(run.value()) <= maximum) return false;
    run.fail(message, maximum, ".\n");
    return true;
}

// False means either that the flag is not 1 or that the run already holds an error; callers then
// use the limit for the ordinary clock.
bool returned_clock(RuleRun& run) {
    run.check(gp::PCK_CAM_R_AND_G);
    return run.clean() && run.value(gp::PCK_CAM_R_AND_G) == 1;
}

// Only when the digitizer makes the pixel clock from the synchronisation
// that the camera generates.
Status pll_range_rule(RuleRun& run) {
    // Checked before the test of PCK_CAM_XCHG, so an error in it counts even when the PLL range
    // turns out not to apply.
    run.check(gp::SYC_CAM_GEN);
    if (!run.clean() || run.value(gp::PCK_CAM_XCHG) != 0 || run.value(gp::SYC_CAM_GEN) != 1)
        return run.status;
    // The frequency must be sound before it enters the product, or the range message would rest on
    // a bad number.
    run.check(gp::PCK_FREQ);
    if (!run.clean()) return run.status;
    // The exponent raises the PLL frequency: exponent 2 with a PCK_FREQ of 10000000 gives
    // 40000000, which is held against the range. The 64-bit factor makes the multiplication 64
    // bits wide.
    const std::uint64_t pll = exponent_factor(run.value()) * run.value(gp::PCK_FREQ);
    const std::uint32_t minimum = option_list_value(opt::PLL_FREQ_LIMIT, 1);
    const std::uint32_t maximum = option_list_value(opt::PLL_FREQ_LIMIT, 2);
    const char* start = nullptr;
    // Both bounds are inclusive, and only one message is kept.
    if (pll > maximum) start = PLL_ABOVE_RANGE;
    if (pll < minimum) start = PLL_BELOW_RANGE;
    if (!start) return run.status;
    return run.fail(compose_message(compose_message(start, minimum, "-"), maximum, PLL_SUFFIX));
}

Status input_factor_rule(RuleRun& run) {
    // The factor has meaning only with the division flag at 1; otherwise its value is left
    // untested.
    run.check(gp::PCK_INTDVED);
    if (!run.clean() || run.value(gp::PCK_INTDVED) != 1) return run.status;
    // A clock returned by the camera has its own maximum and skips the PLL range.
    if (returned_clock(run)) {
        factor_above(run, opt::PCK_CAM_RG_IMAX_DIVF, INPUT_RG_FACTOR_MAXIMUM);
        return run.status;
    }
    // Stops here so that one excessive exponent is not reported a second time as a PLL frequency
    // out of range.
    if (factor_above(run, opt::PCK_INTMAX_DIV_FACT, INPUT_FACTOR_MAXIMUM)) return run.status;
    return pll_range_rule(run);
}

Status output_factor_rule(RuleRun& run) {
    run.check(gp::PCK_ODVED);
    if (!run.clean()) return run.status;
    // The same exponent divides the output clock when PCK_ODVED is 1 and multiplies it when the
    // flag is 0, hence the two halves of this rule.
    if (run.value(gp::PCK_ODVED) == 1) {
        if (returned_clock(run))
            factor_above(run, opt::PCK_CAM_RG_OMAX_DIVF, OUTPUT_RG_FACTOR_MAXIMUM);
        else
            factor_above(run, opt::PCK_OMAX_DIV_FACT, OUTPUT_FACTOR_MAXIMUM);
        return run.status;
    }
    // Exponent 0 is a factor of 1: the output runs at the pixel clock and needs no support for
    // multiplication.
    if (run.value(gp::PCK_ODVED) != 0 || run.value() == 0) return run.status;
    // A multiplied output clock.
    if (option_value(opt::PCLK_OUT_HFREQ_AV) == 0) return run.fail(MULTIPLIED_UNSUPPORTED);
    // Needs no check here, because the rule of PCK_ODVED, checked above, has already checked
    // PCK_CAM_R_AND_G.
    if (run.value(gp::PCK_CAM_R_AND_G) == 1) {
        factor_above(run, opt::PCLK_OUT_HF_MAX_MULF, MULTIPLIER_MAXIMUM);
        return run.status;
    }
    return run.fail(MULTIPLIED_WITHOUT_RETURN);
}

Status output_frequency_rule(RuleRun& run) {
    // Without an output clock its frequency is left untested, whatever it holds.
    if (run.value(gp::PCK_USE_OUT) != 1) return run.status;
    // Stops at the first unsound parameter, since the expected frequency is computed from these
    // three.
    for (int parameter : {gp::PCK_FREQ, gp::PCK_ODVED, gp::PCK_ODIVF})
        if (run.clean()) run.check(parameter);
    if (!run.clean()) return run.status;
    const std::uint64_t frequency = run.value(gp::PCK_FREQ);
    const std::uint64_t factor = exponent_factor(run.value(gp::PCK_ODIVF));
    if (run.value(gp::PCK_ODVED) == 1) {
        // Integer division drops the remainder, so the stored value must be rounded down: 25000001
        // with exponent 1 expects 12500000. The factor is at least 1, so the division cannot be by
        // zero.
        if (run.value() != frequency / factor) return run.fail(DIVIDED_FREQUENCY_BAD);
        return run.status;
    }
    if (run.value(gp::PCK_ODVED) != 0) return run.status;
    // Does not return, so a wrong frequency that is also above the maximum gets both messages. The
    // comparison is in 64 bits: 3000000000 with exponent 1 expects 6000000000, which no 32-bit
    // value can equal.
    if (run.value() != frequency * factor) run.fail(MULTIPLIED_FREQUENCY_BAD);
    const std::uint32_t maximum = option_value(opt::PCLK_OUT_HF_MAXVAL);
    if (run.value() > maximum) run.fail(OUTPUT_FREQUENCY_MAXIMUM, maximum, " Hz.\n");  // independently
    return run.status;
}

}  // namespace

// The nested checks run one way, from PCK_OFREQDV to PCK_ODIVF to PCK_ODVED, and a new dependency
// must not turn back along that path.
Status clock_division_rule(RuleRun& run) {
    switch (run.index) {
    case gp::PCK_INTDVED: return divided_flag_rule(run, divided_flags[0]);
    case gp::PCK_INTDIVF: return input_factor_rule(run);
    case gp::PCK_ODVED: return divided_flag_rule(run, divided_flags[1]);
    case gp::PCK_ODIVF: return output_factor_rule(run);
    case gp::PCK_OFREQDV: return output_frequency_rule(run);
    default: return run.fail(BAD_PARAMETER_MESSAGE);
    }
}

}  // namespace grabtune
