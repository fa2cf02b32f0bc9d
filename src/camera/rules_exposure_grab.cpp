// Dispatch of indices 128..214 to their rule units.
#include "camera/rule_groups.hpp"
#include "camera/rules_exposure_grab.hpp"

namespace grabtune {

Status check_exposure_grab_rule(const ProductModel& model, int index, const ValueSet& values,
                                std::string& report, int& count) {
    RuleRun run{model, index, values, report, count};
    if (index < gp::EXP_SYN_CLK || index > gp::OPT_GEN9) return run.fail(BAD_PARAMETER_MESSAGE);
    if (index <= gp::EXP_MD_SW) return exposure_rule(run);
    if (index <= gp::EXP_OUT_NEG) return exposure_signal_rule(run);
    if (index <= gp::GRB_TRG_NEG) return grab_rule(run);
    if (index <= gp::VDL_HUE) return analog_level_rule(run);
    return 0;  // OPT_GEN0..OPT_GEN9: free values for the equations, no rule
}

}  // namespace grabtune
