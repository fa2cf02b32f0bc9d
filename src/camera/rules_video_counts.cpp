// Rules of the horizontal counts (pixel clocks) and the vertical counts
// (lines): maximum, minima, clamp duration, multiples and the totals.
#include "camera/rule_groups.hpp"
#include "camera/rules_video.hpp"
#include "camera/video_count_limits.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// The trailing "0x" has an effect: compose_message writes the number after such a text in
// lower-case hexadecimal, and after other texts in decimal. A maximum of 4096 therefore reads
// "0x1000", while the minima below read as plain decimal numbers.
constexpr const char* HORIZONTAL_MAXIMUM = " - Horiz. value is higher than the max. supp. of 0x";
constexpr const char* VERTICAL_MAXIMUM = " - Vertical value is higher than the max. supp. of 0x";
// The vertical minima use this text as well, although they count lines.
constexpr const char* BELOW_MINIMUM = " - Timing value (in pixel count) is lower than the min supp. of ";
constexpr const char* HSYNC_HBPORCH_MINIMUM =
    " - Timing of hsync+hbporch (pixels count), lower than min supp. of ";
constexpr const char* VSYNC_VBPORCH_MINIMUM =
    " - Timing of vsync+vbporch (lines count), lower than min supp. of ";
constexpr const char* HACTIVE_MULTIPLE = " - Horizontal active value must be a multiple of ";
constexpr const char* VACTIVE_MULTIPLE = " - Vertical active value must be a multiple of ";
constexpr const char* HTOTAL_ERROR = " - Error found in horizontal video timing (htotal count).\n";
constexpr const char* HTOTAL_EVEN = " - Htotal value must be even in interlaced video mode.\n";
constexpr const char* VTOTAL_ERROR = " - Error found in vertical video timing (vtotal count).\n";
constexpr const char* VTOTAL_ODD = " - Vtotal value must be odd in interlaced video mode.\n";
constexpr const char* VACTIVE_EVEN =
    " - The vertical active value must be even in interlaced video.\n";
constexpr const char* VTOTAL_UNSUPPORTED =
    " - For current video signal, Vtotal value not supp. by digit.\n";

// Ties a count to the option that holds its own minimum. Rows are found by parameter, so their
// order is free. The two totals have no row, since they are tested against the sum of their parts
// instead.
struct CountMinimum {
    int parameter;
    int option;
};

constexpr CountMinimum count_minima[] = {
    {gp::VDT_HSYNC, opt::VDT_HSY_CNT_MIN},    {gp::VDT_HBPORCH, opt::VDT_HBP_CNT_MIN},
    {gp::VDT_HFPORCH, opt::VDT_HFP_CNT_MIN},  {gp::VDT_HACTIVE, opt::VDT_HACT_CNT_MIN},
    {gp::VDT_VSYNC, opt::VDT_VSY_CNT_MIN},    {gp::VDT_VBPORCH, opt::VDT_VBP_CNT_MIN},
    {gp::VDT_VFPORCH, opt::VDT_VFP_CNT_MIN},  {gp::VDT_VACTIVE, opt::VDT_VACT_CNT_MIN},
};

// The horizontal part in which each clamp position lies.
struct ClampPart {
    // The count that has to be long enough to hold the clamp.
    int parameter;
    // The flag that places the clamp in this part; the row applies only while it is 1.
    int clamp_flag;
    const char* message;
};

constexpr ClampPart clamp_parts[] = {
    {gp::VDT_HSYNC, gp::VDT_CLP_SYN, " - Hsync timing required for clamping is lower than min. of "},
    {gp::VDT_HBPORCH, gp::VDT_CLP_BPO,
     " - Hbporch timing required for clamping is lower than min. of "},
    {gp::VDT_HFPORCH, gp::VDT_CLP_FPO,
     " - Hfporch timing required for clamping is lower than min. of "},
};

// Each test below reports its message and answers true when it fires; the
// first test that fires ends its rule.

bool above_maximum(RuleRun& run, int option, const char* message) {
    // The limit itself is allowed: with a maximum of 4095, the value 4095 passes and 4096 is
    // reported.
    const std::uint32_t maximum = option_value(option);
    if (run.value() <= maximum) return false;
    run.fail(message, maximum, ".\n");
    return true;
}

// Looks up the row of the index being run. A value equal to the minimum passes, and a minimum of 0
// can never fire because the values are unsigned. An index without a row answers false, as if its
// value were long enough.
bool below_own_minimum(RuleRun& run) {
    for (const CountMinimum& row : count_minima) {
        if (row.parameter != run.index) continue;
        const std::uint32_t minimum = option_value(row.option);
        if (run.value() >= minimum) return false;
        run.fail(BELOW_MINIMUM, minimum, ".\n");
        return true;
    }
    return false;
}

bool sync_and_porch_below_minimum(RuleRun& run, int sync, int porch, int option,
                                  const char* message) {
    // Each part can satisfy its own minimum and the pair still be too short: with a minimum of
    // 100, a sync of 40 and a porch of 50 give 90 and are reported. The same sum is tested at the
    // sync index and at the porch index.
    const std::uint32_t minimum = option_value(option);
    if (sum_of(run.values, {sync, porch}) >= minimum) return false;
    run.fail(message, minimum, ".\n");
    return true;
}

// Applies to analog video only, and only to the part that holds the clamp: with VDT_CLP_BPO set,
// the back porch is measured while the sync and the front porch answer false here.
bool too_short_for_clamping(RuleRun& run) {
    for (const ClampPart& part : clamp_parts) {
        if (part.parameter != run.index) continue;
        if (run.value(gp::VDC_DIG) != 0 || run.value(part.clamp_flag) != 1) return false;
        // The minimum depends on the other values of the description and may be absent; without
        // one there is nothing to compare with, so the test does not fire.
        const std::optional<std::uint32_t> minimum = clamp_minimum(run.values);
        if (!minimum || run.value() >= *minimum) return false;
        run.fail(part.message, *minimum, ".\n");
        return true;
    }
    return false;
}

// With a multiple of 4, the value 640 passes and 642 is reported. The message names the multiple,
// so it has to be the same m that was tested.
bool not_multiple(RuleRun& run, std::uint32_t m, const char* message) {
    if (is_multiple(run.value(), m)) return false;
    run.fail(message, m, ".\n");
    return true;
}

// The interlace flag counts only after its own rule has left the run clean. False therefore means
// either non-interlaced video or a flag that cannot be relied on, and callers treat both alike.
bool interlaced(RuleRun& run) {
    run.check(gp::VDT_INTERL);
    return run.clean() && run.value(gp::VDT_INTERL) == 1;
}

// The total has to equal its four parts exactly: 64 + 80 + 640 + 16 needs a total of 800. A
// mismatch ends the rule, so the parity of a wrong total is not judged.
Status horizontal_total_rule(RuleRun& run) {
    const std::uint32_t sum = sum_of(run.values, {gp::VDT_HSYNC, gp::VDT_HBPORCH, gp::VDT_HACTIVE,
                                                  gp::VDT_HFPORCH});
    if (sum != run.value()) return run.fail(HTOTAL_ERROR);
    // interlaced() stands first because it also runs the interlace rule; with the operands
    // swapped, that rule would be skipped for even totals.
    if (interlaced(run) && run.value() % 2 != 0) return run.fail(HTOTAL_EVEN);
    return run.status;
}

// The maximum applies to all horizontal counts and comes first, so a value that is too high gets
// no further message from this rule. After it, each part goes through its own tests, from the
// general minimum to the more special ones.
Status horizontal_rule(RuleRun& run) {
    if (above_maximum(run, opt::VDT_HORIZ_MAX_VAL, HORIZONTAL_MAXIMUM)) return run.status;
    switch (run.index) {
    case gp::VDT_HSYNC:
    case gp::VDT_HBPORCH:
        if (below_own_minimum(run)) return run.status;
        if (sync_and_porch_below_minimum(run, gp::VDT_HSYNC, gp::VDT_HBPORCH,
                                         opt::VDT_HSY_PLUS_HBP_CNT_MIN, HSYNC_HBPORCH_MINIMUM))
            return run.status;
        // The answer is not needed after the last test, because a failure is already recorded in
        // run.status.
        too_short_for_clamping(run);
        return run.status;
    case gp::VDT_HFPORCH:
        if (!below_own_minimum(run)) too_short_for_clamping(run);
        return run.status;
    case gp::VDT_HACTIVE:
        if (!below_own_minimum(run)) not_multiple(run, horizontal_multiple(run.values), HACTIVE_MULTIPLE);
        return run.status;
    // The range test in video_count_rule leaves only the total for this branch.
    default: return horizontal_total_rule(run);
    }
}

// Interlaced video makes only the even test; otherwise (also when the
// interlace rule found a problem) the minimum and the multiple.
Status vertical_active_rule(RuleRun& run) {
    if (interlaced(run)) {
        // The option has to be 1 for the parity to matter: then 486 lines pass and 485 are
        // reported.
        if (option_value(opt::VACTIVE_INTERL_EVEN) == 1 && run.value() % 2 != 0)
            return run.fail(VACTIVE_EVEN);
        return run.status;
    }
    // A value below its minimum has already been reported, so its multiple is not tested as well.
    if (!below_own_minimum(run)) not_multiple(run, vertical_multiple(run.values), VACTIVE_MULTIPLE);
    return run.status;
}

Status vertical_total_rule(RuleRun& run) {
    const std::uint32_t sum = sum_of(run.values, {gp::VDT_VSYNC, gp::VDT_VBPORCH, gp::VDT_VACTIVE,
                                                  gp::VDT_VFPORCH});
    if (sum != run.value()) return run.fail(VTOTAL_ERROR);
    // The parity is the reverse of the horizontal total: 525 lines pass and 524 fail. An odd total
    // gives two fields of 262.5 lines, and the half line is what interleaves them.
    if (interlaced(run) && run.value() % 2 == 0) return run.fail(VTOTAL_ODD);
    // An option that is 1 without a list gives nothing to compare with.
    const std::optional<int> option = vertical_total_option(run.values);
    // The order of these tests matters: the option is read only once it is known to exist, and the
    // list is searched only when the option is on and has one.
    if (option && option_value(*option) == 1 && option_has_list(*option) &&
        !in_option_list(*option, run.value()))
        return run.fail(VTOTAL_UNSUPPORTED);
    return run.status;
}

// Sync, back porch and front porch are not checked without vertical timing.
Status vertical_rule(RuleRun& run) {
    // This stands before the look at VDT_NOVERT, so the maximum holds even for a description
    // without vertical timing.
    if (above_maximum(run, opt::VDT_VERT_MAX_VAL, VERTICAL_MAXIMUM)) return run.status;
    // Any value other than 0 counts as no vertical timing here, including one that the rule of
    // VDT_NOVERT itself rejects.
    const bool has_vertical = run.value(gp::VDT_NOVERT) == 0;
    switch (run.index) {
    case gp::VDT_VSYNC:
    case gp::VDT_VBPORCH:
        if (!has_vertical || below_own_minimum(run)) return run.status;
        sync_and_porch_below_minimum(run, gp::VDT_VSYNC, gp::VDT_VBPORCH,
                                     opt::VDT_VSY_PLUS_VBP_CNT_MIN, VSYNC_VBPORCH_MINIMUM);
        return run.status;
    case gp::VDT_VFPORCH:
        if (has_vertical) below_own_minimum(run);
        return run.status;
    // The active count and the total do not depend on has_vertical; their rules run in full either
    // way.
    case gp::VDT_VACTIVE: return vertical_active_rule(run);
    default: return vertical_total_rule(run);
    }
}

}  // namespace

// Splits the counts by index range. The rules behind it rely on this, since their default branches
// take every index they do not name to be the total.
Status video_count_rule(RuleRun& run) {
    if (run.index >= gp::VDT_HSYNC && run.index <= gp::VDT_HTOTAL) return horizontal_rule(run);
    if (run.index >= gp::VDT_VSYNC && run.index <= gp::VDT_VTOTAL) return vertical_rule(run);
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
