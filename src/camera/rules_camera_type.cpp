// Rules of the match flag and the camera type flags (exactly one is set).
#include "camera/rules_video.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* MATCH_FLAG_ERROR = " - General parameter error (intern usage 001)\n";
constexpr const char* CAMERA_TYPE_ERROR = " - General parameter error (camera type). \n";

constexpr FlagOption camera_types[] = {
    {gp::CT_AS, opt::CT_AREA_SCAN_AVAIL, " - Area scan camera type, not supported by digitizer. \n"},
    {gp::CT_LS, opt::CT_LINE_SCAN_AVAIL, " - Line scan camera type, not supported by digitizer. \n"},
    {gp::CT_FS, opt::CT_FRAM_SCAN_AVAIL, " - Frame scan camera type, not supported by digitizer. \n"},
    {gp::CT_OT, opt::CT_OTHER_TYP_AVAIL,
     " - Non-standard scan camera type, not supported by digitizer.\n"},
};

}  // namespace

Status camera_type_rule(RuleRun& run) {
    if (run.index == gp::GEN_MATCH_HW) {
        if (run.value() > 1) return run.fail(MATCH_FLAG_ERROR);
        return run.status;
    }
    // The sum covers the whole group CT_AS..CT_OT, so the outcome is the same whichever of its
    // flags is under test. Two flags at 1 give 2 and fail, and so does a group left at 0.
    if (sum_of_range(run.values, gp::CT_AS, gp::CT_OT) != 1) return run.fail(CAMERA_TYPE_ERROR);
    const FlagOption* type = find_flag_option(camera_types, run.index);
    // An index that gets this far must have a row in camera_types, because find_flag_option
    // returns null for one without.
    return run.unsupported(type->option, type->message);
}

}  // namespace grabtune
