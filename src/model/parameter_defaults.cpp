// Defaults of the camera description, with the default gain selection that
// needs the product's gain list and amplitude limits.
#include <vector>

#include "model/capability_options.hpp"
#include "model/general_parameters.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

// The digitizer's 16-bit arithmetic: the low 16 bits of a 32-bit result, read
// as signed and sign-extended back to 32 bits for comparing as unsigned.
std::uint32_t as_16_bit(std::uint32_t value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(value)));
}

struct GainChoice {
    std::uint32_t index = 0;
    std::uint32_t gain = 0;
};

// Even the last gain cannot lift the amplitude to the minimum. A gain of 0
// lifts nothing: impossible unless the minimum is 0.
bool below_minimum_at_last(std::uint32_t amplitude, std::uint32_t last_gain,
                           std::uint32_t minimum) {
    if (last_gain == 0) return minimum != 0;
    return as_16_bit(1000u * minimum / last_gain + 1u) > amplitude;
}

// Even the first gain takes the amplitude over the maximum. A gain of 0 never
// does.
bool above_maximum_at_first(std::uint32_t amplitude, std::uint32_t first_gain,
                            std::uint32_t maximum) {
    if (first_gain == 0) return false;
    return as_16_bit(1000u * maximum / first_gain - 1u) < amplitude;
}

// Tries the gains from the last to the first and takes the first that brings
// the amplitude inside the limits; stops early when the ends show that none
// can. Without success the first gain.
GainChoice select_gain(std::uint32_t amplitude, const std::vector<std::uint32_t>& gains,
                       std::uint32_t minimum, std::uint32_t maximum) {
    const std::size_t n = gains.size();
    bool found = false;
    bool impossible = false;
    std::size_t i = 0;
    while (i < n && !found && !impossible) {
        std::uint32_t amplified = as_16_bit(amplitude * gains[n - 1 - i] / 1000u);
        if (i == 0)
            impossible = below_minimum_at_last(amplitude, gains[n - 1], minimum);
        else if (i == n - 1)
            impossible = above_maximum_at_first(amplitude, gains[0], maximum);
        if (!impossible && minimum <= amplified && amplified <= maximum) found = true;
        ++i;
    }
    if (!found) return {0, gains[0]};
    std::uint32_t index = static_cast<std::uint32_t>(n - i);
    return {index, gains[index]};
}

// The selection needs a gain list with a gain other than 0 and two amplitude
// limits; a product without them gets neither index nor gain (both 0).
GainChoice default_gain(std::uint32_t amplitude) {
    const auto& gains = capability_options[opt::ANA_VID_GAIN_AVAIL].list;
    const auto& limits = capability_options[opt::ANA_VID_AMPL_LIMIT].list;
    if (!gains || !limits || limits->size() < 2) return {};
    bool any_gain = false;
    for (std::uint32_t gain : *gains) any_gain = any_gain || gain != 0;
    if (!any_gain) return {};
    return select_gain(amplitude, *gains, (*limits)[0], (*limits)[1]);
}

}  // namespace

void set_general_parameter_defaults(ProductModel& model, DefaultsMode mode) {
    ValueSet& values = model.general_parameters;
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) values[i].value = general_parameter_default(i);
    GainChoice choice;
    if (mode == DefaultsMode::product) choice = default_gain(values[gp::VDL_AMPL].value);
    values[gp::VDL_GAIN_IND].value = choice.index;
    values[gp::VDL_GAIN].value = choice.gain;
}

int update_use_default_flag(ValueSet& values) {
    auto v = [&values](int index) { return values[index].value; };
    bool pedestal_default = v(gp::VDL_PEDEST) != 1 || v(gp::VDL_PED_AMP) == 50;
    bool levels_default = v(gp::VDL_BRGHT) == 50 && v(gp::VDL_CONTR) == 50 &&
                          v(gp::VDL_SATUR) == 50 && v(gp::VDL_HUE) == 50;
    bool defaults = v(gp::VDL_POS_SWG) == 1 && v(gp::VDL_NEG_SWG) == 0 &&
                    v(gp::VDL_BTH_SWG) == 0 && v(gp::VDL_AMPL) == 700 && pedestal_default &&
                    levels_default;
    values[gp::VDL_USE_DEFVAL].value = defaults ? 1 : 0;
    return 1;
}

}  // namespace grabtune
