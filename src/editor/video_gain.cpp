// The gain selection of the video signal form's amplitude field.
#include <string>

#include "editor/edgp.hpp"
#include "editor/session.hpp"
#include "editor/video_signal_form.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

// The bounds are exact: the lowest amplitude the last gain brings up to the
// minimum (rounded up) and the highest the first gain keeps at the maximum
// (rounded down), in 64 bits so that no product of the list can wrap. A
// gain of 0 brings nothing into range and bounds nothing.
GainChoice choose_video_gain(std::uint32_t amplitude, std::span<const std::uint32_t> gains,
                             std::uint32_t minimum, std::uint32_t maximum) {
    const std::size_t n = gains.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t gain = gains[n - 1 - i];
        if (gain == 0) continue;
        if (i == 0) {
            const std::uint64_t lowest = (minimum * 1000ull + gain - 1) / gain;
            if (amplitude < lowest) return {GainChoice::too_low, 0, lowest};
        } else if (i == n - 1) {
            const std::uint64_t highest = maximum * 1000ull / gain;
            if (amplitude > highest) return {GainChoice::too_high, 0, highest};
        }
        const std::uint64_t amplified = amplitude * gain / 1000;
        if (minimum <= amplified && amplified <= maximum)
            return {GainChoice::found, static_cast<int>(n - 1 - i), 0};
    }
    return {};
}

// Without a gain list or the two amplitude limits there is nothing to choose
// from, and the gain stays as it is.
bool select_video_gain(EditorSession& session) {
    const auto& gains = capability_options[opt::ANA_VID_GAIN_AVAIL].list;
    const auto& limits = capability_options[opt::ANA_VID_AMPL_LIMIT].list;
    if (!gains || !limits || limits->size() < 2) return true;
    ValueSet& values = session.form_copy;
    const GainChoice choice = choose_video_gain(values[gp::VDL_AMPL].value, *gains, (*limits)[0], (*limits)[1]);
    switch (choice.result) {
        case GainChoice::too_low:
            session.message(EDGP_GIVEN_TEXT, " - Analog video amplitude is lower than min supp. of " +
                                                 std::to_string(choice.bound) + "mV.\n");
            return false;
        case GainChoice::too_high:
            session.message(EDGP_GIVEN_TEXT, " - Analog video amplitude is higher than max supp. of " +
                                                 std::to_string(choice.bound) + "mV.\n");
            return false;
        case GainChoice::none: return true;
        case GainChoice::found: break;
    }
    values[gp::VDL_GAIN_IND].value = static_cast<std::uint32_t>(choice.index);
    values[gp::VDL_GAIN].value = (*gains)[static_cast<std::size_t>(choice.index)];
    return edgp_check_param(session, gp::VDL_GAIN, values) && edgp_check_param(session, gp::VDL_GAIN_IND, values);
}

}  // namespace grabtune
