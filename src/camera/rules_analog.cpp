// Analog video levels, swing and the selected gain, indices 192..204.
#include "camera/rule_groups.hpp"
#include "camera/rules_exposure_grab.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* SWING_ERROR = " - General parameter error (analog signal info.).\n";
constexpr const char* GAIN_MESSAGE =
    " - The analog video gain, not supp. by digit.(ref Video sign. menu)\n";
constexpr const char* AMPLITUDE_MINIMUM_MESSAGE =
    " - Amplified video ampl. is lower than min supp. of ";
constexpr const char* AMPLITUDE_MAXIMUM_MESSAGE =
    " - Amplified video ampl. is higher than max supp. of ";

// The levels that only have a range: first..last above `maximum` give the
// message.
struct LevelRange {
    int first, last;
    std::uint32_t maximum;
    const char* message;
};

constexpr LevelRange level_ranges[] = {
    {gp::VDL_USE_DEFVAL, gp::VDL_USE_DEFVAL, 1,
     " - General parameter error (video signal default value info.).\n"},
    {gp::VDL_AMPL, gp::VDL_AMPL, 10000, " - Analog video signal amplitude - invalid value.\n"},
    {gp::VDL_PEDEST, gp::VDL_PEDEST, 1, " - General parameter error (analog pedestal info.).\n"},
    {gp::VDL_PED_AMP, gp::VDL_PED_AMP, 5000, " - Pedestal amplitude - invalid value.\n"},
    {gp::VDL_BRGHT, gp::VDL_HUE, 100, " - Composite color signal adjustment - invalid value.\n"},
};

const LevelRange* find_range(int index) {
    for (const LevelRange& range : level_ranges)
        if (index >= range.first && index <= range.last) return &range;
    return nullptr;
}

// 193..195: analog video needs exactly one swing, digital video none or one.
Status swing_rule(RuleRun& run) {
    run.check(gp::VDC_DIG);
    const bool analog = run.value(gp::VDC_DIG) == 0;
    if (choice_broken(run.clean() && analog,
                      sum_of_range(run.values, gp::VDL_POS_SWG, gp::VDL_BTH_SWG)))
        return run.fail(SWING_ERROR);
    return run.status;
}

// 199 VDL_GAIN_IND, 200 VDL_GAIN: an entry of the gain list, and the
// amplified amplitude inside the limits. A product that states no gains
// imposes no entry; limits it does not state read as 0, like any list value
// past the count.
Status gain_rule(RuleRun& run) {
    const int gains = option_list_count(opt::ANA_VID_GAIN_AVAIL);
    const std::uint32_t entry = run.value(gp::VDL_GAIN_IND);
    if (gains > 0 &&
        (entry >= std::uint32_t(gains) ||
         run.value(gp::VDL_GAIN) != option_list_value(opt::ANA_VID_GAIN_AVAIL, int(entry) + 1)))
        return run.fail(GAIN_MESSAGE);
    if (run.value(gp::VDC_DIG) != 0) return run.status;
    const std::uint32_t amplitude = run.value(gp::VDL_AMPL) * run.value(gp::VDL_GAIN) / 1000u;
    const std::uint32_t minimum = option_list_value(opt::ANA_VID_AMPL_LIMIT, 1);
    const std::uint32_t maximum = option_list_value(opt::ANA_VID_AMPL_LIMIT, 2);
    if (amplitude < minimum) return run.fail(AMPLITUDE_MINIMUM_MESSAGE, minimum, "mV.\n");
    if (amplitude > maximum) return run.fail(AMPLITUDE_MAXIMUM_MESSAGE, maximum, "mV.\n");
    return run.status;
}

}  // namespace

Status analog_level_rule(RuleRun& run) {
    const int index = run.index;
    if (index >= gp::VDL_POS_SWG && index <= gp::VDL_BTH_SWG) return swing_rule(run);
    if (index == gp::VDL_GAIN_IND || index == gp::VDL_GAIN) return gain_rule(run);
    if (const LevelRange* range = find_range(index))
        return run.value() > range->maximum ? run.fail(range->message) : run.status;
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
