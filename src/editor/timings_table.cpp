// The video timings form's window, items, background and display texts,
// each item with its own rule.
#include <string>

#include "editor/timings_form.hpp"

namespace grabtune {

namespace {

constexpr const char* DURATION_PICTURE = "######@##";
constexpr const char* COUNT_PICTURE = "9999999999";
constexpr const char* LINES_PICTURE = "XXXXXXXXXX";
constexpr int DURATION_COL = 12;
constexpr int COUNT_COL = 23;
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

const char* const LINES_NOTE =
    "\nNote: the value is for 1 frame in non-interlaced\n"
    "      video, and for 1 frame (2 fields) in\n"
    "      interlaced video.";

// The fields of a row of timings have no prompt: their labels are
// background. `what` completes the help of the horizontal ones.
ItemSpec duration(const char* name, int row, const std::string& what, ItemCheck check) {
    return {.name = name, .row = row, .col = DURATION_COL, .picture = DURATION_PICTURE,
            .help = "Enter the horizontal " + what + ", in Usec", .check = check};
}
ItemSpec count(const char* name, int row, const std::string& what, ItemCheck check) {
    return {.name = name, .row = row, .col = COUNT_COL, .picture = COUNT_PICTURE,
            .help = "Enter the horizontal " + what + ", in pixel count", .check = check};
}
ItemSpec lines(const char* name, int row, const std::string& what) {
    return {.name = name, .row = row, .col = LINES_COL, .picture = LINES_PICTURE,
            .help = "Enter the Vertical " + what + " duration, in lines" + LINES_NOTE, .check = check_vertical_count};
}

}  // namespace

const FormDefinition& timings_form_definition() {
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
        .background = {{5, 3, "", 55},          {7, 3, "Horizontal", 0, true}, {7, 38, "Vertical", 0, true},
                       {8, 16, "(Usec)      (pclk)", 0, true},               {8, 47, "(lines)", 0, true},
                       {9, 3, "Sync:"},         {9, 38, "Sync:"},              {10, 3, "bporch:"},
                       {10, 38, "bporch:"},     {11, 3, "active:"},            {11, 38, "active:"},
                       {12, 3, "fporch:"},      {12, 38, "fporch:"},           {13, 3, "total:"},
                       {15, 3, "freq.:"},       {13, 38, "total:"},            {15, 38, "freq.:"},
                       {17, 3, "Pixel clock:"}, {17, 29, "Hz"},
                       // What the line picture below draws, so that it reads as a drawing.
                       {18, 3, "Line to scale: sync, back porch, active, front porch"}},
        // By timings_display id. The line picture takes the interior's last
        // row, below the pixel clock.
        .displays = {{"line_frequency", 15, 12, 14},
                     {"frame_frequency", 15, 47, 14},
                     {"vertical_total", 13, LINES_COL, 10},
                     {"line_picture", 19, 3, LINE_PICTURE_COLUMNS}},
    };
    return form;
}

}  // namespace grabtune
