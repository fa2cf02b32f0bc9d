// Dispatch of indices 65..84 to their rule units.
#include "camera/rule_groups.hpp"
#include "camera/rules_pixel_clock.hpp"

namespace grabtune {

// Hands one pixel clock index to its rule unit, in a RuleRun built from the caller's report and
// count. The ranges rely on the catalogue's numeric order: the division block separates the input
// and output format flags, so clock_format_rule is reached from two ranges.
Status check_pixel_clock_rule(const ProductModel& model, int index, const ValueSet& values,
                              std::string& report, int& count) {
    RuleRun run{model, index, values, report, count};
    if (index >= gp::PCK_CAM_GEN && index <= gp::PCK_CAM_XCHG) return clock_source_rule(run);
    if (index >= gp::PCK_ITTL && index <= gp::PCK_INEG) return clock_format_rule(run);
    if (index == gp::PCK_FREQ) return clock_frequency_rule(run);
    if (index >= gp::PCK_INTDVED && index <= gp::PCK_OFREQDV) return clock_division_rule(run);
    if (index >= gp::PCK_OTTL && index <= gp::PCK_ONEG) return clock_format_rule(run);
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
