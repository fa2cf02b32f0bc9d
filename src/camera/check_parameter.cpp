/*
 * Routes a parameter index to the rule group that owns it and passes that group's status back. The
 * first upper bound that fits decides, so the tests must stay in ascending order: 84 goes to the
 * pixel clock, 85 to synchronisation.
 */
#include "camera/rule_groups.hpp"
#include "camera/validation.hpp"

namespace grabtune {

Status check_parameter(const ProductModel& model, int index, const ValueSet& values,
                       std::string& report, int& count) {
    if (index < 0 || index >= GENERAL_PARAMETER_COUNT)
        return append_message(report, count, BAD_PARAMETER_MESSAGE);
    if (index <= 64) return check_video_rule(model, index, values, report, count);
    if (index <= 84) return check_pixel_clock_rule(model, index, values, report, count);
    if (index <= 127) return check_sync_rule(model, index, values, report, count);
    return check_exposure_grab_rule(model, index, values, report, count);
}

}  // namespace grabtune
