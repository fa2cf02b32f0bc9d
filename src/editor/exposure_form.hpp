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
enum : int {
    REQUIRED, CLOCK_TYPE, CLOCK_USED, BASE_CLOCK, MODE, TRIGGER_SOURCE, TRIGGER_FORMAT, TRIGGER_POLARITY,
    OUTPUT_FORMAT, OUTPUT_POLARITY, DELAYED, T0_NAME, T0_SECONDS, T0_COUNT, T1_NAME, T1_SECONDS, T1_COUNT, COUNT
};
}  // namespace exposure_item

// The divider rows "bclk / 1" to "bclk / 128".
inline constexpr int DIVIDER_ROWS = 8;

// Every item's text from the form copy, with the flags of what does not
// apply cleared and the exposure clock computed. With `recompute` the counts
// first follow the kept seconds (rounded to the nearest period); without it
// the seconds follow the stored counts.
void rebuild_exposure_texts(EditorSession& session, bool recompute);
// The fields skipped besides those showing "unused": the first timer's
// seconds while its count does not apply, the second timer while no exposure
// signal is required.
void refresh_exposure_fields(EditorSession& session);

// The items' own rules.
bool check_exposure_required(EditorSession& session, int item);
bool check_divider(EditorSession& session, int item);
std::optional<ChoiceRows> divider_list(EditorSession& session, int item);
// The rows of the trigger's and the output's format and polarity lists,
// by whether the exposure is delayed.
std::optional<ChoiceRows> exposure_signal_list(EditorSession& session, int item);
bool check_timer_seconds(EditorSession& session, int item);
bool check_first_count(EditorSession& session, int item);
bool check_second_count(EditorSession& session, int item);

// The form's rules.
void open_exposure(EditorSession& session);
void exposure_changed(EditorSession& session);
// -1 when the timers agree; else the item the cursor goes to.
int check_exposure_on_accept(EditorSession& session);

}  // namespace grabtune
