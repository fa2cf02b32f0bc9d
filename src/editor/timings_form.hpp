// The video timings form: the timing standard, the vertical timing type,
// the horizontal timings in microseconds and pixel clocks, the vertical
// timings in lines and the pixel clock. The pixel counts are the stored
// parameters; the durations are the form's working values, derived through
// the pixel clock and kept in step with the counts.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/edgp.hpp"
#include "editor/form_definition.hpp"
#include "editor/line_picture.hpp"
#include "editor/value_text_slots.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

class EditorSession;

namespace timings_item {
inline constexpr int STANDARD = 0;
inline constexpr int VERTICAL_TYPE = 1;
// The horizontal segment `s` (0 sync, 1 back porch, 2 active, 3 front
// porch) has its duration at FIRST_DURATION + 2 s and its count just after.
inline constexpr int FIRST_DURATION = 2;
inline constexpr int SYNC_USEC = 2;
inline constexpr int SYNC_PCLK = 3;
inline constexpr int BPORCH_USEC = 4;
inline constexpr int BPORCH_PCLK = 5;
inline constexpr int ACTIVE_USEC = 6;
inline constexpr int ACTIVE_PCLK = 7;
inline constexpr int FPORCH_USEC = 8;
inline constexpr int FPORCH_PCLK = 9;
inline constexpr int TOTAL_USEC = 10;
inline constexpr int TOTAL_PCLK = 11;
inline constexpr int VSYNC = 12;
inline constexpr int VBPORCH = 13;
inline constexpr int VACTIVE = 14;
inline constexpr int VFPORCH = 15;
inline constexpr int PIXEL_CLOCK = 16;
}  // namespace timings_item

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

// The display computation. Mode 0 (opening) and 2 take the durations from
// the counts; mode 1 (after an accepted field) first takes the counts from
// the durations, unless the pixel clock is 0.
void compute_timings(EditorSession& session, int mode);
// Every item's text and the form texts from the form copy and the durations.
void refresh_timings(EditorSession& session);

// The durations and vertical counts of the standard whose flag is set, the
// counts truncated from them with an even total; nothing for non-standard.
void apply_standard(EditorSession& session);
void clear_standard(EditorSession& session);

// Whether the counts that mode 1 would take from the durations fit, and
// so does their total.
bool durations_give_counts(EditorSession& session);

// The form's rules.
void open_timings(EditorSession& session);
bool check_timings_item(EditorSession& session, int item);
bool pick_timings_item(EditorSession& session, int item);
std::optional<ChoiceRows> timings_choice_list(EditorSession& session, int item);
int check_timings_on_accept(EditorSession& session);

}  // namespace grabtune
