// The rule units of catalogue indices 128..214 (exposure, grab, analog video
// levels), behind check_exposure_grab_rule, and what they share.
#pragma once

#include "camera/rule_helpers.hpp"

namespace grabtune {

inline constexpr const char* EXPOSURE_TRIGGER_ERROR =
    " - General parameter error (exposure trigger info.).\n";
inline constexpr const char* PERIODIC_WITH_GRAB_MESSAGE =
    " - Periodic exposure signal with selected grab activ. mode, not supp.\n";
inline constexpr const char* DIVIDED_WITH_GRAB_MESSAGE =
    " - Exposure clk divided with selected grab activation mode, not supp.\n";

// The grab activation mode that is set refuses a divided exposure clock, or a
// periodic exposure.
bool grab_refuses_clock_division(const ValueSet& values);
bool grab_refuses_periodic_exposure(const ValueSet& values);

Status exposure_rule(RuleRun& run);         // 128..157 clock, mode, trigger source
Status exposure_signal_rule(RuleRun& run);  // 158..168 trigger format, timing, output format
Status grab_rule(RuleRun& run);             // 169..191
Status analog_level_rule(RuleRun& run);     // 192..204

}  // namespace grabtune
