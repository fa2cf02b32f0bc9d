// The video timings form's window, items, background and texts.
#include "editor/timings_form.hpp"

#include "editor/session.hpp"

namespace grabtune {

namespace {

using namespace timings_item;

// Nine characters wide: from column 12 a duration ends at column 20, which leaves two blank
// columns before the counts at 23.
constexpr const char* DURATION_PICTURE = "######@##";
// Ten positions hold the largest 32-bit count, 4294967295. Used for the pixel counts, their total
// and the pixel clock.
constexpr const char* COUNT_PICTURE = "9999999999";
constexpr const char* LINES_PICTURE = "XXXXXXXXXX";
constexpr int DURATION_COL = 12;
constexpr int COUNT_COL = 23;
constexpr int LINES_COL = 49;
// The rows below follow from this one: segments on 9 to 12, totals on 13. The frequencies (15),
// the pixel clock (17) and the caption (18) are fixed numbers, so moving this row means moving
// those too.
constexpr int FIRST_TIMING_ROW = 9;

const char* const STANDARD_HELP =
    "Based on the camera video timings, select the appropriated video timings standard. (if apply)";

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

// Appended to each vertical help text, hence the leading line break. Its longest line has 48
// characters, within the help window's 49 columns.
const char* const LINES_NOTE =
    "\nNote: the value is for 1 frame in non-interlaced\n"
    "      video, and for 1 frame (2 fields) in\n"
    "      interlaced video.";

// One timing segment, which fills one row of the form: the names of its three fields, the label
// shown in both halves, and the help texts.
struct SegmentTexts {
    const char* duration_name;
    const char* count_name;
    const char* lines_name;
    const char* label;
    const char* horizontal_help;  // completed by ", in Usec" / ", in pixel count"
    const char* vertical_help;
};

// The index is the row offset from FIRST_TIMING_ROW, so "active:" at index 2 lands on row 11. The
// loops below run to a literal 4; adding or removing an entry means changing them as well.
constexpr SegmentTexts segments[] = {
    {"sync_usec", "sync_pclk", "sync_lines", "Sync:", "Enter the horizontal synchronisation pulse width",
     "Enter the Vertical sync duration, in lines"},
    {"bporch_usec", "bporch_pclk", "bporch_lines", "bporch:", "Enter the horizontal back porch width",
     "Enter the Vertical back porch duration, in lines"},
    {"active_usec", "active_pclk", "active_lines", "active:", "Enter the horizontal video active duration",
     "Enter the Vertical video active duration, in lines"},
    {"fporch_usec", "fporch_pclk", "fporch_lines", "fporch:", "Enter the horizontal front porch width",
     "Enter the Vertical front porch duration, in lines"},
};

// A field without prompt: its label is background.
ItemSpec field(const char* name, int row, int col, std::string picture, std::string help) {
    return field_item(name, row, col, "", std::move(picture), std::move(help));
}

// The resulting positions are 0 and 1 for the choices, 2 to 9 for duration and count pairs, 10 and
// 11 for the totals, 12 to 15 for the lines and 16 for the pixel clock. Anything that addresses
// items by position depends on this order.
std::vector<ItemSpec> items() {
    std::vector<ItemSpec> list = {
        choice_item("video_timings", 1, 3, "Video timings:   ", "XXXXXXXXXXXXXXXXXX", STANDARD_HELP),
        choice_item("vertical_timing_type", 3, 3, "Vertical timing type:  ", "AAAAAAAAAAAAAA",
                    VERTICAL_TYPE_HELP)};
    for (int s = 0; s < 4; ++s) {
        // Held as a string so that the unit can be appended; two plain character pointers cannot
        // be added.
        const std::string help = segments[s].horizontal_help;
        list.push_back(field(segments[s].duration_name, FIRST_TIMING_ROW + s, DURATION_COL, DURATION_PICTURE,
                             help + ", in Usec"));
        list.push_back(field(segments[s].count_name, FIRST_TIMING_ROW + s, COUNT_COL, COUNT_PICTURE,
                             help + ", in pixel count"));
    }
    // The totals share the columns and pictures of the fields above, so the figures line up. They
    // are display items, unlike the segment fields.
    list.push_back(display_item("total_usec", FIRST_TIMING_ROW + 4, DURATION_COL, "", DURATION_PICTURE));
    list.push_back(display_item("total_pclk", FIRST_TIMING_ROW + 4, COUNT_COL, "", COUNT_PICTURE));
    // A second pass, so that the vertical column follows the whole horizontal block instead of
    // alternating with it row by row.
    for (int s = 0; s < 4; ++s)
        list.push_back(field(segments[s].lines_name, FIRST_TIMING_ROW + s, LINES_COL, LINES_PICTURE,
                             std::string(segments[s].vertical_help) + LINES_NOTE));
    // Ten characters from column 18 end at 27, just before the "Hz" that the background puts at
    // 29.
    list.push_back(field("pixel_clock", 17, 18, COUNT_PICTURE, "Enter the desired pixel clock frequency, in Hz"));
    return list;
}

std::vector<BackgroundSpec> background() {
    std::vector<BackgroundSpec> list = {{5, 3, "", 55},
                                        {7, 3, "Horizontal", 0, true},
                                        {7, 38, "Vertical", 0, true},
                                        {8, 16, "(Usec)      (pclk)", 0, true},
                                        {8, 47, "(lines)", 0, true}};
    // Horizontal and vertical timings have the same four segments, so each label is drawn twice,
    // at columns 3 and 38.
    for (int s = 0; s < 4; ++s) {
        list.push_back({FIRST_TIMING_ROW + s, 3, segments[s].label});
        list.push_back({FIRST_TIMING_ROW + s, 38, segments[s].label});
    }
    // Only the captions are drawn here. The figures beside them come from the total items and from
    // the form's displays, which must stay on the same rows.
    for (int col : {3, 38}) {
        list.push_back({FIRST_TIMING_ROW + 4, col, "total:"});
        list.push_back({15, col, "freq.:"});
    }
    list.push_back({17, 3, "Pixel clock:"});
    list.push_back({17, 29, "Hz"});
    // What the line picture below draws, so that it reads as a drawing.
    list.push_back({18, 3, "Line to scale: sync, back porch, active, front porch"});
    return list;
}

FormDefinition make_timings() {
    FormDefinition form;
    form.id = FormId::timings;
    form.name = "timings";
    form.row = 1;
    form.col = 9;
    form.height = 22;
    form.width = 64;
    form.title = " Video timings ";
    form.memory_text = "Insufficient memory to get the video type editor!!";
    form.items = items();
    form.background = background();
    // The line picture takes the interior's last row, below the pixel clock.
    form.displays = {{"line_frequency", 15, 12, 14},
                  {"frame_frequency", 15, 47, 14},
                  {"vertical_total", FIRST_TIMING_ROW + 4, LINES_COL, 10},
                  {"line_picture", form.height - 3, 3, LINE_PICTURE_COLUMNS}};
    // Behaviour is attached as functions; this builder itself computes no timing.
    form.rules.open = open_timings;
    form.rules.refresh = refresh_timings;
    form.rules.check = check_timings_item;
    form.rules.choice_list = timings_choice_list;
    form.rules.pick = pick_timings_item;
    form.rules.exit_check = check_timings_on_accept;
    return form;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Initialisation of a local static is thread-safe, and later calls return the same object.
const FormDefinition& timings_form_definition() {
    static const FormDefinition form = make_timings();
    return form;
}

}  // namespace grabtune
