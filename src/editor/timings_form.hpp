// The video timings form: the timing standard, the vertical timing type,
// the horizontal timings in microseconds and pixel clocks, the vertical
// timings in lines and the pixel clock. The pixel counts are the stored
// parameters; the durations are the form's working values, derived through
// the pixel clock and kept in step with the counts.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/form_definition.hpp"
#include "editor/line_picture.hpp"
#include "editor/value_text_slots.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

class EditorSession;

namespace timings_item {
// The horizontal segment `s` (0 sync, 1 back porch, 2 active, 3 front
// porch) has its duration at FIRST_DURATION + 2 s and its count just after.
enum : int {
    STANDARD, VERTICAL_TYPE, SYNC_USEC, SYNC_PCLK, BPORCH_USEC, BPORCH_PCLK, ACTIVE_USEC, ACTIVE_PCLK,
    FPORCH_USEC, FPORCH_PCLK, TOTAL_USEC, TOTAL_PCLK, VSYNC, VBPORCH, VACTIVE, VFPORCH, PIXEL_CLOCK, COUNT,
    FIRST_DURATION = SYNC_USEC
};
}  // namespace timings_item

// The form's display texts that are no item.
namespace timings_display {
enum : int { LINE_FREQUENCY, FRAME_FREQUENCY, VERTICAL_TOTAL, LINE_PICTURE, COUNT };
}  // namespace timings_display

inline constexpr int ACTIVE_SEGMENT = 2;

// The standards in the order of their flags, then the text of none.
inline constexpr ChoicePair STANDARD_CHOICES[] = {
    {gp::VDT_STD_170, vt::RS170A}, {gp::VDT_STD_330, vt::RS330}, {gp::VDT_STD_CCIR, vt::CCIR},
    {gp::VDT_STD_NTSC, vt::NTSC},  {gp::VDT_STD_PAL, vt::PAL},   {EDGP_NONE, vt::NON_STANDARD}};
inline constexpr int STANDARD_FLAG_COUNT = 5;

// The horizontal counts' parameters, by segment.
inline constexpr std::array<int, 4> HORIZONTAL_COUNTS = {gp::VDT_HSYNC, gp::VDT_HBPORCH, gp::VDT_HACTIVE,
                                                         gp::VDT_HFPORCH};
// The vertical counts' parameters in the form's order: sync, back porch,
// active, front porch.
inline constexpr std::array<int, 4> VERTICAL_COUNTS = {gp::VDT_VSYNC, gp::VDT_VBPORCH, gp::VDT_VACTIVE,
                                                       gp::VDT_VFPORCH};

// The form's working values, rebuilt whenever it opens.
struct TimingsState {
    std::array<double, 4> usec{};   // by segment
    double total_usec = 0;
    std::string shown_standard;     // the standard text of the last refresh
};

TimingsState& timings_state(EditorSession& session);

// The form copy's horizontal counts, by segment, and its vertical counts in
// the form's order.
LineCounts horizontal_counts(const EditorSession& session);
LineCounts vertical_counts(const EditorSession& session);

// What the display computation takes from what: the durations follow the
// counts when the form opens and after a change that keeps the counts;
// after an accepted field the counts first follow the durations, unless the
// pixel clock is 0.
enum class TimingsComputation { opening, counts_from_durations, durations_from_counts };
void compute_timings(EditorSession& session, TimingsComputation computation);
// Every item's text and the form texts from the form copy and the durations.
void refresh_timings(EditorSession& session);

// The durations and vertical counts of the standard whose flag is set, the
// counts truncated from them with an even total; nothing for non-standard.
void apply_standard(EditorSession& session);
void clear_standard(EditorSession& session);

// Whether the counts that mode 1 would take from the durations fit, and
// so does their total.
bool durations_give_counts(EditorSession& session);

// The items' own rules.
bool check_typed_standard(EditorSession& session, int item);
bool check_picked_standard(EditorSession& session, int item);
std::optional<ChoiceRows> standard_list(EditorSession& session, int item);
bool check_vertical_type(EditorSession& session, int item);
std::optional<ChoiceRows> vertical_type_list(EditorSession& session, int item);
bool check_duration(EditorSession& session, int item);
bool check_count(EditorSession& session, int item);
bool check_active_duration(EditorSession& session, int item);
bool check_active_count(EditorSession& session, int item);
bool check_vertical_count(EditorSession& session, int item);
bool check_pixel_clock(EditorSession& session, int item);

// The form's rules.
void open_timings(EditorSession& session);
void timings_changed(EditorSession& session);
int check_timings_on_accept(EditorSession& session);

}  // namespace grabtune
