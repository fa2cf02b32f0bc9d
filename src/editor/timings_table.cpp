// The video timings form's window, items, background and display texts,
// each item with its own rule.
#include <string>

#include "editor/timings_form.hpp"

namespace grabtune {

namespace {

// Nine characters, the same number as DURATION_WIDTH, which duration_text uses to decide when a
// value needs the shorter notation. The two have to change together.
constexpr const char* DURATION_PICTURE = "######@##";
// Ten digits are enough for the largest 32-bit value, 4294967295. The picture also admits larger
// numbers such as 9999999999, so it is no range check. The pixel clock field uses it too.
constexpr const char* COUNT_PICTURE = "9999999999";
// The vertical fields take text rather than digits alone, because refresh_vertical writes the
// unused text into three of them when there is no vertical timing.
constexpr const char* LINES_PICTURE = "XXXXXXXXXX";
// The three columns leave room for their pictures: a duration fills columns 12 to 20, a count 23
// to 32, ahead of the vertical labels at 38, and a line count 49 to 58.
constexpr int DURATION_COL = 12;
constexpr int COUNT_COL = 23;
// The vertical total display uses this column as well, so that it lines up under the counts it
// sums.
constexpr int LINES_COL = 49;

// Laid out for the help window's 49 columns.
const char* const VERTICAL_TYPE_HELP =
    "Vertical timings information:\n"
    " interlaced    : one frame divided in two\n"
    "                 fields, generated alternately\n"
    "                 by the camera.\n"
    " non-interlaced: one frame, not divided in\n"
    "                 fields.\n"
    " no vertical   : no vertical signal is used in\n"
    "                 the camera-digitizer interface.";

// Starts with a line break because lines() appends it directly to the sentence that ends in "in
// lines".
const char* const LINES_NOTE =
    "\nNote: the value is for 1 frame in non-interlaced\n"
    "      video, and for 1 frame (2 fields) in\n"
    "      interlaced video.";

// The fields of a row of timings have no prompt: their labels are
// background. `what` completes the help of the horizontal ones.
ItemSpec duration(const char* name, int row, const std::string& what, ItemCheck check) {
    // The check is a parameter because the active duration needs its own: it asks which value to
    // hold fixed, while the sync and porch durations simply round to whole pixels.
    return {.name = name, .row = row, .col = DURATION_COL, .picture = DURATION_PICTURE,
            .help = "Enter the horizontal " + what + ", in Usec", .check = check};
}
// Each segment needs its duration item directly followed by its count item. check_count finds the
// segment as (item - FIRST_DURATION) / 2, so bporch_pclk, item 5, gives (5 - 2) / 2 = 1.
ItemSpec count(const char* name, int row, const std::string& what, ItemCheck check) {
    return {.name = name, .row = row, .col = COUNT_COL, .picture = COUNT_PICTURE,
            .help = "Enter the horizontal " + what + ", in pixel count", .check = check};
}
// Takes no check because the four fields share check_vertical_count, which picks the parameter by
// item - VSYNC. The calls must therefore keep the order of VERTICAL_COUNTS.
ItemSpec lines(const char* name, int row, const std::string& what) {
    return {.name = name, .row = row, .col = LINES_COL, .picture = LINES_PICTURE,
            .help = "Enter the Vertical " + what + " duration, in lines" + LINES_NOTE, .check = check_vertical_count};
}

}  // namespace

// The items carry no id, so their order here has to match the timings_item enumeration, from
// STANDARD at 0 to PIXEL_CLOCK at 16. An item inserted in one place only would shift the texts and
// checks of those after it. The rules tie the form to its computation: opening and accepted
// changes recompute the form copy, and refreshing then writes the texts from it.
const FormDefinition& timings_form_definition() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Designated initializers must follow the declaration order of the members, which also
    // fixes where a new one can be written.
    static const FormDefinition form{
        .id = FormId::timings, .name = "timings", .row = 1, .col = 9, .height = 22, .width = 64,
        .title = " Video timings ",
        .memory_text = "Insufficient memory to get the video type editor!!",
        .rules = {.open = open_timings, .refresh = refresh_timings, .changed = timings_changed,
                  .exit_check = check_timings_on_accept},
        .items = {
            {.name = "video_timings", .row = 1, .col = 3, .prompt = "Video timings:   ",
             .picture = "XXXXXXXXXXXXXXXXXX", .choice = true,
             .help = "Based on the camera video timings, select the appropriated video timings standard. (if apply)",
             .rule = {.pairs = STANDARD_CHOICES}, .check = check_typed_standard, .list = standard_list,
             .pick = check_picked_standard},
            {.name = "vertical_timing_type", .row = 3, .col = 3, .prompt = "Vertical timing type:  ",
             .picture = "AAAAAAAAAAAAAA", .choice = true, .help = VERTICAL_TYPE_HELP, .check = check_vertical_type,
             .list = vertical_type_list},
            duration("sync_usec", 9, "synchronisation pulse width", check_duration),
            count("sync_pclk", 9, "synchronisation pulse width", check_count),
            duration("bporch_usec", 10, "back porch width", check_duration),
            count("bporch_pclk", 10, "back porch width", check_count),
            duration("active_usec", 11, "video active duration", check_active_duration),
            count("active_pclk", 11, "video active duration", check_active_count),
            duration("fporch_usec", 12, "front porch width", check_duration),
            count("fporch_pclk", 12, "front porch width", check_count),
            {.name = "total_usec", .row = 13, .col = DURATION_COL, .picture = DURATION_PICTURE, .display_only = true},
            {.name = "total_pclk", .row = 13, .col = COUNT_COL, .picture = COUNT_PICTURE, .display_only = true},
            lines("sync_lines", 9, "sync"),
            lines("bporch_lines", 10, "back porch"),
            lines("active_lines", 11, "video active"),
            lines("fporch_lines", 12, "front porch"),
            {.name = "pixel_clock", .row = 17, .col = 18, .picture = COUNT_PICTURE,
             .help = "Enter the desired pixel clock frequency, in Hz", .check = check_pixel_clock},
        },
        .background = {{.row = 5, .col = 3, .line_length = 55},
                       {.row = 7, .col = 3, .text = "Horizontal", .heading = true},
                       {.row = 7, .col = 38, .text = "Vertical", .heading = true},
                       {.row = 8, .col = 16, .text = "(Usec)      (pclk)", .heading = true},
                       {.row = 8, .col = 47, .text = "(lines)", .heading = true},
                       {.row = 9, .col = 3, .text = "Sync:"},
                       {.row = 9, .col = 38, .text = "Sync:"},
                       {.row = 10, .col = 3, .text = "bporch:"},
                       {.row = 10, .col = 38, .text = "bporch:"},
                       {.row = 11, .col = 3, .text = "active:"},
                       {.row = 11, .col = 38, .text = "active:"},
                       {.row = 12, .col = 3, .text = "fporch:"},
                       {.row = 12, .col = 38, .text = "fporch:"},
                       {.row = 13, .col = 3, .text = "total:"},
                       {.row = 15, .col = 3, .text = "freq.:"},
                       {.row = 13, .col = 38, .text = "total:"},
                       {.row = 15, .col = 38, .text = "freq.:"},
                       {.row = 17, .col = 3, .text = "Pixel clock:"},
                       {.row = 17, .col = 29, .text = "Hz"},
                       // What the line picture below draws, so that it reads as a drawing.
                       {.row = 18, .col = 3, .text = "Line to scale: sync, back porch, active, front porch"}},
        // By timings_display id. The line picture takes the interior's last
        // row, below the pixel clock.
        .displays = {{.name = "line_frequency", .row = 15, .col = 12, .width = 14},
                     {.name = "frame_frequency", .row = 15, .col = 47, .width = 14},
                     {.name = "vertical_total", .row = 13, .col = LINES_COL, .width = 10},
                     {.name = "line_picture", .row = 19, .col = 3, .width = LINE_PICTURE_COLUMNS}},
    };
    // Every caller gets the same constant object; whatever changes while the form is open belongs
    // in the session's form copy and in TimingsState.
    return form;
}

}  // namespace grabtune
