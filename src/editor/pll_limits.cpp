#include "editor/pll_limits.hpp"

#include "editor/pixel_clock_arithmetic.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// The clock source's rules, in this order, up to the first that fails.
constexpr int source_params[] = {gp::PCK_CAM_REC, gp::PCK_CAM_GEN, gp::PCK_CAM_R_AND_G, gp::PCK_OTH_REC,
                                 gp::PCK_CAM_XCHG};
// Checked once the clock is accepted: their messages show, they refuse nothing.
constexpr int division_params[] = {gp::PCK_INTDVED, gp::PCK_INTDIVF, gp::PCK_ODVED, gp::PCK_ODIVF};

bool source_rules_pass(EditorSession& session) {
    for (int param : source_params)
        if (!edgp_check_param(session, param, session.form_copy)) return false;
    return true;
}

void set_internal_division(ValueSet& values, int factor) {
    values[gp::PCK_INTDVED].value = factor > 0 ? 1 : 0;
    values[gp::PCK_INTDIVF].value = static_cast<std::uint32_t>(factor);
}

// The PLL makes the pixel clock from the camera's synchronisation when no
// clock is exchanged: its factor becomes the internal division. Otherwise a
// clock that does not come from the camera is not divided inside.
bool choose_internal_division(EditorSession& session) {
    ValueSet& values = session.form_copy;
    if (values[gp::PCK_CAM_XCHG].value != 0 || !flag_set(values, gp::SYC_CAM_GEN)) {
        if (values[gp::PCK_CAM_GEN].value == 0) set_internal_division(values, 0);
        return true;
    }
    const PllFactor pll = find_pll_factor(values[gp::PCK_FREQ].value, option_list_value(opt::PLL_FREQ_LIMIT, 1),
                                          option_list_value(opt::PLL_FREQ_LIMIT, 2),
                                          option_value(opt::PCK_INTMAX_DIV_FACT));
    if (pll.too_high || pll.too_low) {
        session.message(EDGP_GIVEN_TEXT, pll.too_high ? "Pixel clk freq. used is too high for the PLL limitation."
                                                      : "Pixel clk freq. used is too low for the PLL limitation.");
        return false;
    }
    set_internal_division(values, pll.factor);
    return true;
}

}  // namespace

bool check_pll_limits(EditorSession& session) {
    const bool sources_pass = source_rules_pass(session);
    update_output_frequency(session.form_copy);
    if (!sources_pass || !choose_internal_division(session)) return false;
    for (int param : division_params) edgp_check_param(session, param, session.form_copy);
    return true;
}

}  // namespace grabtune
