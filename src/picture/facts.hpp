// What the timing diagram of a camera description shows, in numbers and in
// the words and units of the editor's forms, and what it cannot draw. Plain
// data: picture_layout places it, picture_draw paints it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/product_model.hpp"

namespace dcftool {

// Where a pulse goes from the signal's idle level: a positive polarity
// pulses high, a negative one low; a signal whose polarity is not set is
// drawn both ways.
enum class PulseLevel { high, low, unknown };

// One signal at the digitizer, drawn as a row of pulses on a time axis.
struct SignalRow {
    std::string name;    // "hsync input", "trigger", "exposure"
    std::string detail;  // "RS-422, pos. edge trig"
    PulseLevel level = PulseLevel::unknown;
};

// Sync, back porch, active, front porch.
inline constexpr int SEGMENT_COUNT = 4;
using SegmentCounts = std::array<std::uint32_t, SEGMENT_COUNT>;

// One time axis of the video: a line in pixel clocks or a frame in lines.
struct TimingAxis {
    std::string heading;       // "Horizontal line: 63.56 µs, 15.734 KHz"
    SegmentCounts counts{};
    std::uint64_t total = 0;   // the sum of the counts, which the axis spans
    // Per segment, its name and its duration in the form's units, one line
    // each ("sync", "4.56 µs", "56 pclk").
    std::array<std::vector<std::string>, SEGMENT_COUNT> labels;
    std::vector<SignalRow> signals;  // the sync signals timed on this axis
};

struct ExposureTimer {
    std::uint32_t periods = 0;  // exposure clock periods
    std::string label;          // "T pulse width: 0.0001 s, 2000 clk"
};

// The exposure signal the digitizer makes for the camera and the trigger
// that starts it; periodic exposure has no trigger.
struct ExposureFacts {
    std::string heading;  // "Exposure: on trigger event, ..."
    bool triggered = false;
    std::optional<SignalRow> trigger;
    SignalRow output;
    // T0 ("T delay" or the output's idle time) and T1 (the pulse).
    std::array<ExposureTimer, 2> timers;
};

// The active window inside the frame, in pixels and lines.
struct WindowFacts {
    std::string heading;  // "Active window: 640 x 480 of 780 x 525"
    std::uint64_t frame_width = 0, frame_height = 0;
    std::uint64_t left = 0, top = 0;  // the active window's offset in the frame
    std::uint32_t width = 0, height = 0;
};

struct PictureFacts {
    std::string title;                     // the product
    std::vector<std::string> title_lines;  // DCF, comment, camera, video, pixel clock
    std::string sync_line;                 // the synchronisation in words
    bool digital_video = false;
    bool sync_on_video = false;            // analog composite sync: the video's sync tip
    TimingAxis horizontal;
    std::optional<TimingAxis> vertical;    // none without vertical timing
    std::string no_vertical_text;          // says why, when there is no frame axis
    std::optional<ExposureFacts> exposure;
    std::optional<SignalRow> grab_trigger;
    WindowFacts window;
    // What cannot be drawn as the description stands, and why.
    std::vector<std::string> notes;
};

// The facts of the model's description. `dcf_name` names the DCF it came
// from (none: the product's defaults). Texts from files are made printable
// (control characters in caret notation, bytes that are not UTF-8 as
// "\xNN"), so that they can be drawn and written into any format.
PictureFacts picture_facts(const grabtune::ProductModel& model, const std::optional<std::string>& dcf_name);

}  // namespace dcftool
