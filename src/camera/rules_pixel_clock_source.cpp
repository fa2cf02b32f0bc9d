// Rules of where the pixel clock comes from and goes to, of the derived
// flags PCK_USE_OUT and PCK_CAM_XCHG, and whether the digitizer can drive an
// output clock with the current video signal.
#include "camera/rule_groups.hpp"
#include "camera/rules_pixel_clock.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* OUTPUT_CLOCK_UNSUPPORTED =
    " - Output pclock with the current video signal, not supp. by digit.\n";

// Video kinds after digital and monochrome, with the option that allows an
// output clock with them.
constexpr FlagOption output_clock_kinds[] = {
    {gp::VDC_C_COLOR, opt::PCLK_OUT_AV_O_CCOL, OUTPUT_CLOCK_UNSUPPORTED},
    {gp::VDC_RGB_COL, opt::PCLK_OUT_AV_O_RGB, OUTPUT_CLOCK_UNSUPPORTED},
    {gp::VDC_SVID, opt::PCLK_OUT_AV_O_SVID, OUTPUT_CLOCK_UNSUPPORTED},
    {gp::VDC_YUVVID, opt::PCLK_OUT_AV_O_YUV, OUTPUT_CLOCK_UNSUPPORTED},
};

bool unsupported_option(int option) { return option_value(option) == 0; }

// Monochrome video with alternated acquisition needs both monochrome options;
// nothing after monochrome is tested for it.
Status output_clock_availability(RuleRun& run) {
    if (run.value(gp::VDC_DIG) == 1 && unsupported_option(opt::PCLK_OUT_AV_O_DIG))
        return run.fail(OUTPUT_CLOCK_UNSUPPORTED);
    if (run.value(gp::VDC_MONO) == 1) {
        const bool high_speed_missing =
            run.value(gp::VDC_ALT_GRAB) == 1 && unsupported_option(opt::PCLK_OUT_AV_O_MONOHI);
        if (high_speed_missing || unsupported_option(opt::PCLK_OUT_AV_O_MONO))
            return run.fail(OUTPUT_CLOCK_UNSUPPORTED);
        return run.status;
    }
    for (const FlagOption& kind : output_clock_kinds)
        if (run.value(kind.parameter) == 1 && unsupported_option(kind.option))
            return run.fail(kind.message);
    return run.status;
}

Status use_output_rule(RuleRun& run) {
    const std::uint32_t receivers =
        run.value(gp::PCK_CAM_REC) | run.value(gp::PCK_CAM_R_AND_G) | run.value(gp::PCK_OTH_REC);
    if (run.value() != receivers) return run.fail(PCLK_SOURCE_ERROR);
    if (run.value() == 1) return output_clock_availability(run);
    return run.status;
}

bool source_broken(const RuleRun& run) {
    switch (run.index) {
    case gp::PCK_CAM_GEN:
    case gp::PCK_CAM_REC: return sum_of(run.values, {gp::PCK_CAM_GEN, gp::PCK_CAM_REC}) > 1;
    case gp::PCK_CAM_R_AND_G:
        return run.value() > 1 || (run.value(gp::PCK_CAM_REC) == 1 && run.value() == 1);
    case gp::PCK_OTH_REC: return run.value() > 1;
    default:  // PCK_CAM_XCHG
        return run.value() != (run.value(gp::PCK_CAM_GEN) | run.value(gp::PCK_CAM_REC));
    }
}

}  // namespace

Status clock_source_rule(RuleRun& run) {
    if (run.index == gp::PCK_USE_OUT) return use_output_rule(run);
    if (run.index < gp::PCK_CAM_GEN || run.index > gp::PCK_CAM_XCHG)
        return run.fail(BAD_PARAMETER_MESSAGE);
    if (source_broken(run)) return run.fail(PCLK_SOURCE_ERROR);
    return run.status;
}

}  // namespace grabtune
