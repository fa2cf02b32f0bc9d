// The video signal form's window, items and background.
#include "editor/video_signal_form.hpp"

namespace grabtune {

namespace {

// The spaces are part of the drawing: they keep the pulse edges above one another and the blank
// level arrows in one column, so an edit to one line has to keep the others aligned.
const char* const SWING_HELP =
    "Identify the swing type of analog video signal:\n"
    "                     ┌────┐                     \n"
    "   positive  :    ───┘    └───   <── blank level\n"
    "                  ───┐    ┌───   <── blank level\n"
    "   negative  :       └────┘                     \n"
    "                     ┌──┐                       \n"
    "   both swing:    ───┘  │  ┌──   <── blank level\n"
    "                        └──┘";

// The order must follow the numbers in video_signal_item, from TYPE at 0 to HUE at 14. The rules
// also count on unbroken runs: a digital signal marks INPUT to HUE as unused in one loop, and the
// items from PEDESTAL_AMPLITUDE on index level_numbers by their distance from it.
std::vector<ItemSpec> items() {
    return {
        choice_item("video_signal_type", 1, 2, "Video signal type:   ", "AAAAAAAAAAAAAAAA"),
        choice_item("data_bus_width", 6, 3, "Data bus width:  ", "XXXXXXXXXX"),
        choice_item("format", 6, 33, "Format:  ", "XXXXXXX"),
        choice_item("input_channel", 10, 3, "Input channel:  ", "AAAAAAAA",
                    "Identify the analog signal input channel"),
        choice_item("chromin_input", 10, 30, "Chromin. input:  ", "AAAAAAAA",
                    "Identify the chrominance signal input channel"),
        choice_item("use_default_video_voltage_adjust", 12, 3, "Use default video voltage & adjust.:  ", "AAAAAA",
                    "Choose the default values concerning analog video voltage and color adjustment (if apply)"),
        choice_item("clamping_in", 13, 3, "Clamping in:    ", "AAAAAAAAAAAA",
                    "Identify the period (during inactive video) within the video voltage level is constant. (period "
                    "of clamping)"),
        choice_item("video_voltage_swing", 14, 3, "Video voltage swing:  ", "AAAAAAAAAAA", SWING_HELP),
        field_item("amplitude", 14, 37, "amplitude:  ", "XXXXXX",
                   "Enter the analog video signal amplitude peak-peak, in mV"),
        choice_item("pedestal_present", 15, 3, "Pedestal present:     ", "AAAAAA",
                    "Identify if a pedestal in the analog video signal is present. (blank level and black level are "
                    "not the same)"),
        field_item("pedestal_amplitude", 15, 37, "amplitude:  ", "XXXXXX",
                   "Enter the pedestal video signal amplitude peak-peak, in mV"),
        field_item("brightness", 17, 3, "brightness:  ", "XXXXXX"),
        field_item("contrast", 17, 35, "contrast:  ", "XXXXXX"),
        field_item("saturation", 18, 3, "saturation:  ", "XXXXXX"),
        field_item("hue", 18, 35, "hue:       ", "XXXXXX"),
    };
}

// Units and ranges sit one blank after their fields. The amplitude prompt starts at column 37 and
// takes 12 characters, its field takes 49 to 54, and "mV" follows at 56. A longer prompt or
// picture means moving these too. The ranges are plain text; a typed number is checked by
// check_level_number.
std::vector<BackgroundSpec> background() {
    return {{3, 3, "", 55},
            {4, 3, "Digital video signal information", 0, true},
            {7, 3, "", 55},
            {8, 3, "Analog video signal information", 0, true},
            {14, 56, "mV"},
            {15, 56, "mV"},
            {17, 23, "(0-100)"},
            {17, 53, "(0-100)"},
            {18, 23, "(0-100)"},
            {18, 53, "(0-100)"}};
}

// Sets no open, pick or exit rule, so these keep the defaults of FormDefinition.
FormDefinition make_video_signal() {
    FormDefinition form;
    form.id = FormId::video_signal;
    form.name = "video_signal";
    form.row = 1;
    form.col = 10;
    form.height = 22;
    form.width = 63;
    form.title = " Video signal type ";
    form.memory_text = "Insufficient memory to get the video type editor!!";
    form.items = items();
    form.background = background();
    // More than a display step: for a signal that is not digital it also clears the bus width and
    // format flags in the form copy.
    form.rules.refresh = rebuild_video_signal_texts;
    form.rules.check = check_video_signal_field;
    form.rules.choice_list = video_signal_choice_list;
    return form;
}

}  // namespace

// Made once, on the first call; every caller gets the same object.
const FormDefinition& video_signal_form_definition() {
    static const FormDefinition form = make_video_signal();
    return form;
}

}  // namespace grabtune
