// The exposure form: whether the digitizer generates an exposure signal for
// the camera, its clock and divider, periodic or on a trigger (source,
// format, polarity), the output's format and polarity, the delay from the
// trigger, and the two timers in seconds and in clock periods. The timers'
// seconds are kept for the whole run (EditorRunValues): a change of clock,
// divider or mode keeps the durations and the counts follow.
#pragma once

#include <optional>

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

namespace exposure_item {
inline constexpr int REQUIRED = 0;
inline constexpr int CLOCK_TYPE = 1;
inline constexpr int CLOCK_USED = 2;
inline constexpr int BASE_CLOCK = 3;      // display only
inline constexpr int MODE = 4;
inline constexpr int TRIGGER_SOURCE = 5;
inline constexpr int TRIGGER_FORMAT = 6;
inline constexpr int TRIGGER_POLARITY = 7;
inline constexpr int OUTPUT_FORMAT = 8;
inline constexpr int OUTPUT_POLARITY = 9;
inline constexpr int DELAYED = 10;
inline constexpr int T0_NAME = 11;        // display only
inline constexpr int T0_SECONDS = 12;
inline constexpr int T0_COUNT = 13;
inline constexpr int T1_NAME = 14;        // display only
inline constexpr int T1_SECONDS = 15;
inline constexpr int T1_COUNT = 16;
}  // namespace exposure_item

// Every item's text from the form copy, with the flags of what does not
// apply cleared and the exposure clock computed. With `recompute` the counts
// first follow the kept seconds (rounded to the nearest period); without it
// the seconds follow the stored counts.
void rebuild_exposure_texts(EditorSession& session, bool recompute);
// The fields skipped besides those showing "unused": the first timer's
// seconds while its count does not apply, the second timer while no exposure
// signal is required.
void refresh_exposure_fields(EditorSession& session);
bool check_exposure_field(EditorSession& session, int item);
std::optional<ChoiceRows> exposure_choice_list(EditorSession& session, int item);
// -1 when the timers agree; else the item the cursor goes to.
int check_exposure_on_accept(EditorSession& session);

}  // namespace grabtune
