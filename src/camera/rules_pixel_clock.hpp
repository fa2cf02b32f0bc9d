// The rule units of catalogue indices 65..84, behind check_pixel_clock_rule.
// Each takes the run of one of its own indices.
#pragma once

#include "camera/rule_helpers.hpp"

namespace grabtune {

inline constexpr const char* PCLK_SOURCE_ERROR =
    " - General parameter error (pclk source information).\n";
inline constexpr const char* PCLK_OUTPUT_ERROR =
    " - General parameter error (output pclk signal information).\n";

Status clock_source_rule(RuleRun& run);     // 65..70 source and derived flags
Status clock_format_rule(RuleRun& run);     // 71..74 input, 81..84 output format
Status clock_frequency_rule(RuleRun& run);  // 75 frequency limits
Status clock_division_rule(RuleRun& run);   // 76..80 division, PLL, output frequency

}  // namespace grabtune
