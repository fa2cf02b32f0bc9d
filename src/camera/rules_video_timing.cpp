// Rules of the video timing flags: video standard (at most one), no vertical
// timing, interlace (exactly one of two), serration and equalization pulses,
// and the clamp position.
#include "camera/rule_groups.hpp"
#include "camera/rules_video.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* STANDARD_ERROR =
    " - General parameter error (video standard identification).\n";
constexpr const char* STANDARD_UNSUPPORTED =
    " - Video signal standard not supported by the digitizer.\n";
constexpr const char* NO_VERTICAL_ERROR = " - General parameter error (vertical characteristic).\n";
constexpr const char* NO_VERTICAL_CAMERA =
    " - No vertical timing for the selected camera type is not supp.\n";
constexpr const char* NO_VERTICAL_VIDEO =
    " - No vertical timing for the selected video type is not supp.\n";
constexpr const char* INTERLACE_ERROR =
    " - General parameter error (interlaced/not video mode).\n";
constexpr const char* INTERLACE_WITHOUT_VERTICAL =
    " - General parameter error (no vertical base & interlaced\?\?\?).\n";
constexpr const char* CLAMP_ERROR = " - General parameter error (clamping information).\n";

// A flag that stands alone, with no group to be summed with: it may be 0 or 1, and its option
// decides whether the digitizer supports it.
struct PulseRule {
    int parameter;
    const char* error;  // the value above 1
    int option;
    const char* unsupported;
};

// pulse_rule picks the row by position, so serration has to stay first and equalization second.
constexpr PulseRule pulse_rules[] = {
    {gp::VDT_SER, " - General parameter error (serration info.).\n", opt::VDT_SERRATION_AVAIL,
     " - Serration pulses on csync signal, not supported by digit.\n"},
    {gp::VDT_EQU, " - General parameter error (equalization info.).\n", opt::VDT_EQUALIZAT_AVAIL,
     " - Equalization pulses on csync signal, not supported by digit.\n"},
};

// Rows are found by parameter. Each clamp index needs one, because clamp_rule uses the result of
// the lookup without a test.
constexpr FlagOption clamp_positions[] = {
    {gp::VDT_CLP_SYN, opt::CLAMP_SYNC_AVAIL,
     " - Clamping in the sync pulse, not supported by digitizer.\n"},
    {gp::VDT_CLP_BPO, opt::CLAMP_BPORCH_AVAIL,
     " - Clamping in the back porch, not supported by digitizer.\n"},
    {gp::VDT_CLP_FPO, opt::CLAMP_FPORCH_AVAIL,
     " - Clamping in the front porch, not supported by digitizer.\n"},
};

// No flag set means a non-standard video; only RS-330 needs an option.
Status standard_rule(RuleRun& run) {
    // The five flags are summed together: 0 or 1 passes, and two standards at once give 2 and
    // fail, at whichever of the five indices is run.
    if (sum_of_range(run.values, gp::VDT_STD_170, gp::VDT_STD_PAL) > 1)
        return run.fail(STANDARD_ERROR);
    // This reads the RS-330 flag and not the value of the index being run, so an unsupported
    // RS-330 makes the rule fail at the other standards' indices too.
    if (run.value(gp::VDT_STD_330) == 1 && option_value(opt::RS_330_SUPPORTED) == 0)
        return run.fail(STANDARD_UNSUPPORTED);
    return run.status;
}

// A value of 0 needs no more tests, as vertical timing is then present. For 1 the camera is looked
// at before the video kind, and the first conflict ends the rule, so a description with both gets
// only the camera message.
Status no_vertical_rule(RuleRun& run) {
    if (run.value() > 1) return run.fail(NO_VERTICAL_ERROR);
    if (run.value() != 1) return run.status;
    if (run.value(gp::CT_AS) == 1) return run.fail(NO_VERTICAL_CAMERA);
    // Composite, S-Video and YUV conflict with missing vertical timing; monochrome, RGB and
    // digital video pass.
    if (run.value(gp::VDC_C_COLOR) == 1 || run.value(gp::VDC_SVID) == 1 ||
        run.value(gp::VDC_YUVVID) == 1)
        return run.fail(NO_VERTICAL_VIDEO);
    return run.status;
}

// The two flags have to be opposites: 1 and 0 or 0 and 1 pass, while both at 0 or both at 1 fail.
// The count rules consult this rule before they trust VDT_INTERL, so a change here also alters
// which parity tests they make.
Status interlace_rule(RuleRun& run) {
    if (sum_of(run.values, {gp::VDT_INTERL, gp::VDT_NINTRL}) != 1) return run.fail(INTERLACE_ERROR);
    // Reached only with a valid pair, so VDT_INTERL at 1 here means that VDT_NINTRL is 0.
    if (run.value(gp::VDT_NOVERT) == 1 && run.value(gp::VDT_INTERL) == 1)
        return run.fail(INTERLACE_WITHOUT_VERTICAL);
    return run.status;
}

Status pulse_rule(RuleRun& run) {
    // Every index other than VDT_SER takes the second row, which is right only because the switch
    // in video_timing_rule sends VDT_EQU as the sole other one.
    const PulseRule& rule = pulse_rules[run.index == gp::VDT_SER ? 0 : 1];
    if (run.value() > 1) return run.fail(rule.error);
    return run.unsupported(rule.option, rule.unsupported);
}

// Analog video needs exactly one clamp position; digital video none or one.
Status clamp_rule(RuleRun& run) {
    // The video kind decides how strict the sum is, so its rule is run first. With a sum of 0,
    // analog video fails and digital video passes; if the rule of VDC_DIG finds a problem, a clamp
    // position is not demanded either.
    run.check(gp::VDC_DIG);
    const bool required = run.clean() && run.value(gp::VDC_DIG) == 0;
    if (choice_broken(required, sum_of_range(run.values, gp::VDT_CLP_SYN, gp::VDT_CLP_FPO)))
        return run.fail(CLAMP_ERROR);
    const FlagOption* position = find_flag_option(clamp_positions, run.index);
    return run.unsupported(position->option, position->message);
}

}  // namespace

// The indices of this unit form two blocks, with the horizontal and vertical counts between them,
// so the cases are named one by one instead of compared as a range. An index from the gap ends in
// the default branch.
Status video_timing_rule(RuleRun& run) {
    switch (run.index) {
    case gp::VDT_STD_170:
    case gp::VDT_STD_330:
    case gp::VDT_STD_CCIR:
    case gp::VDT_STD_NTSC:
    case gp::VDT_STD_PAL: return standard_rule(run);
    case gp::VDT_NOVERT: return no_vertical_rule(run);
    case gp::VDT_INTERL:
    case gp::VDT_NINTRL: return interlace_rule(run);
    case gp::VDT_SER:
    case gp::VDT_EQU: return pulse_rule(run);
    case gp::VDT_CLP_SYN:
    case gp::VDT_CLP_BPO:
    case gp::VDT_CLP_FPO: return clamp_rule(run);
    default: return run.fail(BAD_PARAMETER_MESSAGE);
    }
}

}  // namespace grabtune
