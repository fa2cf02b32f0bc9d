// The rule units of catalogue indices 85..127 (synchronisation), behind
// check_sync_rule, and what they share about the three digital sync signals.
#pragma once

#include "camera/rule_helpers.hpp"

namespace grabtune {

inline constexpr const char* SYNC_MISSING_MESSAGE =
    " - Missing information in synchro. signals identification.\n";
inline constexpr const char* SYNC_TYPE_MESSAGE =
    " - Type of synchronisation signal not supported by digitizer.\n";
inline constexpr const char* ANALOG_SYNC_VIDEO_MESSAGE =
    " - Analog sync with current video type signal, not supp. by digit.\n";

// Whether the sync mode makes use of a digital sync signal.
bool hsync_used(const ValueSet& values);
bool vsync_used(const ValueSet& values);
bool csync_used(const ValueSet& values);

Status sync_mode_rule(RuleRun& run);       // 85..94, 125..127: kind, roles, mode, block, analog
Status sync_direction_rule(RuleRun& run);  // 95, 96, 105, 106, 115, 116
Status sync_format_rule(RuleRun& run);     // 97..104, 107..114, 117..124

}  // namespace grabtune
