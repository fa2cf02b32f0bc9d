// Rule of the pixel clock frequency: the digitizer's normal or high speed
// limits, then the limits for the video kind.
#include "camera/rules_pixel_clock.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

struct LimitMessages {
    const char* below;
    const char* above;
};

constexpr LimitMessages normal_limits{
    " - PCLK frequency is lower than the min. supported of ",
    " - PCLK frequency is higher than the max. supported of ",
};
constexpr LimitMessages high_speed_limits{
    " - PCLK freq. is lower than the min. high speed supp. of ",
    " - PCLK freq. is higher than the max high speed supp. of ",
};
constexpr LimitMessages video_kind_limits{
    " - PCLK freq (based on video signal) lower than min supp. of ",
    " - PCLK freq (based on video signal) higher than max supp. of ",
};

// Video kinds in the order they choose their limit list; the message field
// is unused.
constexpr FlagOption kind_limit_lists[] = {
    {gp::VDC_DIG, opt::PCK_FRQ_LM_SP_DIG, nullptr},
    {gp::VDC_MONO, opt::PCK_FRQ_LM_SP_MONO, nullptr},
    {gp::VDC_C_COLOR, opt::PCK_FRQ_LM_SP_CCOL, nullptr},
    {gp::VDC_RGB_COL, opt::PCK_FRQ_LM_SP_RGB, nullptr},
    {gp::VDC_SVID, opt::PCK_FRQ_LM_SP_SVID, nullptr},
    {gp::VDC_YUVVID, opt::PCK_FRQ_LM_SP_YUV, nullptr},
};

// Minimum and maximum are list values `first` and `first` + 1 of the option
// (0 past the list's end); the two tests are independent.
void test_limits(RuleRun& run, int option, int first, const LimitMessages& messages) {
    const std::uint32_t minimum = option_list_value(option, first);
    const std::uint32_t maximum = option_list_value(option, first + 1);
    if (run.value() < minimum) run.fail(messages.below, minimum, " Hz.\n");
    if (run.value() > maximum) run.fail(messages.above, maximum, " Hz.\n");
}

// The first kind whose flag and option are both 1 chooses; an option
// without list imposes nothing.
void test_video_kind_limits(RuleRun& run) {
    for (const FlagOption& kind : kind_limit_lists) {
        if (run.value(kind.parameter) != 1 || option_value(kind.option) != 1) continue;
        if (option_has_list(kind.option)) test_limits(run, kind.option, 1, video_kind_limits);
        return;
    }
}

}  // namespace

// Any other combination of HIGH_SPEED_GRAB and VDC_ALT_GRAB tests no limits.
Status clock_frequency_rule(RuleRun& run) {
    const std::uint32_t high_speed = option_value(opt::HIGH_SPEED_GRAB);
    const std::uint32_t alternated = run.value(gp::VDC_ALT_GRAB);
    if (high_speed == 0 || (high_speed == 1 && alternated == 0))
        test_limits(run, opt::PCLK_FREQ_LIMIT, 1, normal_limits);
    else if (high_speed == 1 && alternated == 1)
        test_limits(run, opt::PCLK_FREQ_LIMIT, 3, high_speed_limits);
    if (run.clean()) test_video_kind_limits(run);
    return run.status;
}

}  // namespace grabtune
