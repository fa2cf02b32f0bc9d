// The rule units of catalogue indices 0..64, behind check_video_rule. Each
// takes the run of one of its own indices.
#pragma once

#include "camera/rule_helpers.hpp"

namespace grabtune {

Status camera_type_rule(RuleRun& run);   // 0 match flag, 11..14 camera type
Status video_signal_rule(RuleRun& run);  // 15..41 kind, digital format and width, inputs
Status video_timing_rule(RuleRun& run);  // 42..47 standard, no vertical; 58..64
Status video_count_rule(RuleRun& run);   // 48..57 horizontal and vertical counts

}  // namespace grabtune
