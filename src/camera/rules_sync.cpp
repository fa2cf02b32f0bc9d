// Dispatch of indices 85..127 to their rule units.
#include "camera/rule_groups.hpp"
#include "camera/rules_sync.hpp"

namespace grabtune {

namespace {

// Routes a synchronisation index to its rule unit. check_sync_rule must ask is_direction before
// testing the format range, because the vsync and csync direction indices lie inside that range;
// whatever neither test claims goes to sync_mode_rule.
bool is_direction(int index) {
    return index == gp::SYC_H_IN || index == gp::SYC_H_OUT || index == gp::SYC_V_IN ||
           index == gp::SYC_V_OUT || index == gp::SYC_C_IN || index == gp::SYC_C_OUT;
}

}  // namespace

Status check_sync_rule(const ProductModel& model, int index, const ValueSet& values,
                       std::string& report, int& count) {
    RuleRun run{model, index, values, report, count};
    if (index < gp::SYC_DIG || index > gp::SYC_SEP) return run.fail(BAD_PARAMETER_MESSAGE);
    if (is_direction(index)) return sync_direction_rule(run);
    if (index >= gp::SYC_H_ITTL && index <= gp::SYC_C_ONEG) return sync_format_rule(run);
    return sync_mode_rule(run);
}

}  // namespace grabtune
