// Dispatch of indices 0..64 to their rule units.
#include "camera/rule_groups.hpp"
#include "camera/rules_video.hpp"

namespace grabtune {

// Maps a parameter index to its rule unit and returns that unit's status.
Status check_video_rule(const ProductModel& model, int index, const ValueSet& values,
                        std::string& report, int& count) {
    RuleRun run{model, index, values, report, count};
    if (index == gp::GEN_MATCH_HW || (index >= gp::CT_AS && index <= gp::CT_OT))
        return camera_type_rule(run);
    if (index >= gp::DEF_VAL0 && index <= gp::DEF_VAL9) return 0;  // computed, no rule
    if (index >= gp::VDC_DIG && index <= gp::VDC_IN_CH_C) return video_signal_rule(run);
    // This test must stay ahead of the timing test: the counts 48..57 lie inside 42..64, so index
    // 50 satisfies both and would otherwise end in the timing unit's bad-parameter message.
    if (index >= gp::VDT_HSYNC && index <= gp::VDT_VTOTAL) return video_count_rule(run);
    if (index >= gp::VDT_STD_170 && index <= gp::VDT_CLP_FPO) return video_timing_rule(run);
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
