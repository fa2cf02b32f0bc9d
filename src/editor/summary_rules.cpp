// The summary form's exit check and what its commit changes.
#include <string_view>

#include "camera/validation.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

// Refuses vertical timings without a vertical sync and a vertical sync without vertical timings.
// Horizontal sync alone with no external vertical sync and VDT_NOVERT set is the one case where
// missing vertical timings are right.
bool vertical_timing_agrees(EditorSession& session) {
    const ValueSet& values = session.editor_copy;
    const bool hsync_only = flag_set(values, gp::SYC_MD_HSYN);
    const bool external_vsync = flag_set(values, gp::SYC_EXT_VSY);
    const bool no_vertical = flag_set(values, gp::VDT_NOVERT);
    std::string_view error;
    // Compares with 0 directly instead of negating no_vertical, so this error needs an explicit 0.
    if (hsync_only && !external_vsync && values[gp::VDT_NOVERT].value == 0)
        error = " - Error in vertical timings type (vert. timing without vert. sync ?\?\?)";
    else if (no_vertical && (!hsync_only || external_vsync))
        error = " - Error in vertical timings type (no vert. timings with vert. sync ?\?\?)";
    if (error.empty()) return true;
    session.message(EDGP_GIVEN_TEXT, error);
    session.message(EDGP_GIVEN_TEXT, HINT_VIDEO_TIMINGS);
    return false;
}

// The costly pass over the whole description runs only while errors are on record. A count of 0
// clears that record for later accepts; any other count keeps it.
bool full_validation_passes(EditorSession& session) {
    if (!description_has_errors) return true;
    ValidationOutcome outcome = validate_description(session.model, session.editor_copy);
    if (session.callbacks.report) session.callbacks.report(outcome);
    if (outcome.count == 0) {
        description_has_errors = 0;
        return true;
    }
    session.message(EDGP_GIVEN_TEXT, "Select the appropriate menu to correct error");
    return false;
}

struct RuleHint {
    int param;
    std::string_view hint;
};

// Each entry pairs a parameter with the hint passed along with its check, which points to the menu
// where it is edited.
constexpr RuleHint accept_rules[] = {
    {gp::SYC_DIG, HINT_SYNCHRONISATION},   {gp::SYC_EXT_VSY, HINT_VIDEO_TIMINGS},
    {gp::SYC_SEP, HINT_SYNCHRONISATION},   {gp::PCK_FREQ, HINT_VIDEO_TIMINGS},
    {gp::PCK_USE_OUT, HINT_PIXEL_CLOCK},   {gp::PCK_OFREQDV, HINT_PIXEL_CLOCK},
    {gp::VDT_HSYNC, HINT_VIDEO_TIMINGS},   {gp::VDT_HBPORCH, HINT_VIDEO_TIMINGS},
    {gp::VDT_HACTIVE, HINT_VIDEO_TIMINGS}, {gp::VDT_HFPORCH, HINT_VIDEO_TIMINGS},
    {gp::VDT_HTOTAL, HINT_VIDEO_TIMINGS},  {gp::VDT_VSYNC, HINT_VIDEO_TIMINGS},
    {gp::VDT_VBPORCH, HINT_VIDEO_TIMINGS}, {gp::VDT_VACTIVE, HINT_VIDEO_TIMINGS},
    {gp::VDT_VFPORCH, HINT_VIDEO_TIMINGS}, {gp::VDT_VTOTAL, HINT_VIDEO_TIMINGS},
};

}  // namespace

// Goes from the whole to the parts: full validation, VDT_NOVERT alone, its agreement with the sync
// flags, then the single parameters. The first failure returns the current item, so the cursor
// does not move.
int check_summary_on_accept(EditorSession& session) {
    const int stay = session.top().current;
    if (!full_validation_passes(session)) return stay;
    if (!check_param_hint(session, gp::VDT_NOVERT, session.editor_copy, HINT_VIDEO_TIMINGS)) return stay;
    if (!vertical_timing_agrees(session)) return stay;
    for (const RuleHint& rule : accept_rules)
        if (!check_param_hint(session, rule.param, session.editor_copy, rule.hint)) return stay;
    return -1;
}

void update_match_flag(EditorSession& session) {
    const ValueSet& description = session.model.general_parameters;
    bool changed = false;
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        if (i != gp::GEN_MATCH_HW && session.editor_copy[i].value != description[i].value) changed = true;
    session.editor_copy[gp::GEN_MATCH_HW].value = changed ? 0 : description[gp::GEN_MATCH_HW].value;
}

}  // namespace grabtune
