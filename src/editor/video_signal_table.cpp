// The video signal form's window, items and background, each choice item
// with its pairs or its own rule.
#include <array>

#include "editor/rule_helpers.hpp"
#include "editor/video_signal_form.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// Each pair ties a flag of the form copy to the text that shows it. rebuild_video_signal_texts
// uses these pairs for the type field, then branches on VDC_DIG: digital fills the bus items and
// marks the rest unused, while anything else clears the bus flags and fills the analog items.
constexpr ChoicePair TYPE_FLAGS[] = {{gp::VDC_DIG, vt::DIGITAL_VIDEO},       {gp::VDC_MONO, vt::MONOCHROME},
                                     {gp::VDC_C_COLOR, vt::COMPOSITE_COLOR}, {gp::VDC_RGB_COL, vt::RGB_COLOR},
                                     {gp::VDC_SVID, vt::SVHS},               {gp::VDC_YUVVID, vt::YUV}};
// The same six texts in the same order as TYPE_FLAGS, but here the index numbers a capability
// option, not a general parameter. Both tables have the same element type, so the compiler would
// not notice them being exchanged.
constexpr ChoicePair TYPE_OPTIONS[] = {
    {opt::DIG_VID_AVAIL, vt::DIGITAL_VIDEO},     {opt::MONO_VID_AVAIL, vt::MONOCHROME},
    {opt::C_COL_VID_AVAIL, vt::COMPOSITE_COLOR}, {opt::RGB_COL_VID_AVAIL, vt::RGB_COLOR},
    {opt::SVID_AVAIL, vt::SVHS},                 {opt::YUVVID_AVAIL, vt::YUV}};

// The fifteen widths: 8 to 64 bits, then the product's ten variants; flags,
// options and texts each follow one another in the same order.
constexpr int WIDTH_COUNT = gp::VDC_D_WD14 - gp::VDC_D_WD0 + 1;
// Pair k joins index first_index + k with text BITS_8 + k. For k = 5 the text is 24 + 5 = 29,
// BITS_OTHER_A, and the last, k = 14, gives 38, the end of that group of ten. A gap or a
// reordering in any of the three runs would label widths wrongly.
constexpr std::array<ChoicePair, WIDTH_COUNT> width_pairs(int first_index) {
    std::array<ChoicePair, WIDTH_COUNT> pairs{};
    for (int k = 0; k < WIDTH_COUNT; ++k) pairs[k] = {first_index + k, vt::BITS_8 + k};
    return pairs;
}
constexpr auto WIDTH_FLAGS = width_pairs(gp::VDC_D_WD0);
// The length is counted from the flags, so the option numbers must also run on without a gap for
// as many entries from DIG_VID_8BITS.
constexpr auto WIDTH_OPTIONS = width_pairs(opt::DIG_VID_8BITS);

// These pairs do more than name the texts: analog_texts passes them to group_text, by which a
// signal that is not digital loses its TTL and RS-422 flags.
constexpr Pair2 FORMAT_FLAGS{{{gp::VDC_TTL, vt::TTL}, {gp::VDC_422, vt::RS_422}}};
constexpr Pair2 FORMAT_OPTIONS{{{opt::DIG_VID_TTL, vt::TTL}, {opt::DIG_VID_422, vt::RS_422}}};
// A single pair leaves 0 as the only position, which is the one value chroma_text shows as
// vt::C_INPUT and the one code chroma_list accepts.
constexpr ChoicePair CHROMA_PAIR[] = {{gp::VDC_IN_CH_C, vt::C_INPUT}};
// Choosing yes makes check_use_defaults write the default levels back; a later change of swing,
// pedestal or a level number runs update_use_default_flag on the form copy.
constexpr Pair2 USE_DEFAULTS_PAIRS = no_yes_pairs(gp::VDL_USE_DEFVAL);
// While this parameter is 0, level_texts shows the pedestal amplitude as unused instead of its
// number.
constexpr Pair2 PEDESTAL_PAIRS = no_yes_pairs(gp::VDL_PEDEST);

// The clamp period, in the order it is checked (not the order shown).
constexpr ChoicePair CLAMP_FLAGS[] = {
    {gp::VDT_CLP_BPO, vt::BACK_PORCH}, {gp::VDT_CLP_FPO, vt::FRONT_PORCH}, {gp::VDT_CLP_SYN, vt::SYNC_PULSE}};
// Rows follow CLAMP_FLAGS, whose positions clamp_hint uses as indexes into clamp_timings: front
// porch, position 1, checks VDT_HFPORCH. Reordering those flags means reordering clamp_timings
// too.
constexpr ChoicePair CLAMP_OPTIONS[] = {{opt::CLAMP_BPORCH_AVAIL, vt::BACK_PORCH},
                                        {opt::CLAMP_FPORCH_AVAIL, vt::FRONT_PORCH},
                                        {opt::CLAMP_SYNC_AVAIL, vt::SYNC_PULSE}};
// Every swing is listed: the rule says what the digitizer takes.
constexpr ChoicePair SWING_FLAGS[] = {
    {gp::VDL_POS_SWG, vt::POSITIVE}, {gp::VDL_NEG_SWG, vt::NEGATIVE}, {gp::VDL_BTH_SWG, vt::BOTH_SWING}};

// The adjacent literals join into one string, and the drawing lines up only in a fixed-width
// display. In UTF-8 each box character takes several bytes, so byte length is not column width.
const char* const SWING_HELP =
    "Identify the swing type of analog video signal:\n"
    "                     ┌────┐                     \n"
    "   positive  :    ───┘    └───   <── blank level\n"
    "                  ───┐    ┌───   <── blank level\n"
    "   negative  :       └────┘                     \n"
    "                     ┌──┐                       \n"
    "   both swing:    ───┘  │  ┌──   <── blank level\n"
    "                        └──┘";

// The rule refers to the caller's pairs through a span, so they must outlive it; the constants
// above do.
constexpr ChoiceRule yes_no_rule(std::span<const ChoicePair> pairs) {
    // Both answers belong to one parameter, so the choice is told by its position in the pairs,
    // not by a flag of its own.
    return {.pairs = pairs, .mode = CheckMode::position, .rows = YES_NO_ROWS, .filter = ListFilter::all};
}

// The colour adjustments, from 0 to 100.
ItemSpec level(const char* name, int row, int col, const char* prompt) {
    // No parameter is given here: check_level_number finds it from the item's number. Brightness
    // is item 11, and 11 - PEDESTAL_AMPLITUDE (10) = 1 picks VDL_BRGHT from LEVEL_PARAMS.
    return {.name = name, .row = row, .col = col, .prompt = prompt, .picture = "XXXXXX", .check = check_level_number};
}

}  // namespace

// The items must stand in the order of the video_signal_item enum, because the checks and display
// rules address them by number. The input channel has no fixed pairs, since check_input picks them
// by whether the signal is RGB, and its rows come from input_list at run time. Where an item has
// both a rule and a check, the check applies the pairs first through check_item_choice and then
// adds its own effects.
const FormDefinition& video_signal_form_definition() {
    static const FormDefinition form{
        .id = FormId::video_signal, .name = "video_signal", .row = 1, .col = 10, .height = 22, .width = 63,
        .title = " Video signal type ",
        .memory_text = "Insufficient memory to get the video type editor!!",
        .rules = {.refresh = rebuild_video_signal_texts},
        .items = {
            {.name = "video_signal_type", .row = 1, .col = 2, .prompt = "Video signal type:   ",
             .picture = "AAAAAAAAAAAAAAAA", .choice = true, .rule = {.pairs = TYPE_FLAGS, .rows = TYPE_OPTIONS},
             .check = check_video_type},
            {.name = "data_bus_width", .row = 6, .col = 3, .prompt = "Data bus width:  ", .picture = "XXXXXXXXXX",
             .choice = true, .rule = {.pairs = WIDTH_FLAGS, .rows = WIDTH_OPTIONS}},
            {.name = "format", .row = 6, .col = 33, .prompt = "Format:  ", .picture = "XXXXXXX", .choice = true,
             .rule = {.pairs = FORMAT_FLAGS, .rows = FORMAT_OPTIONS}},
            {.name = "input_channel", .row = 10, .col = 3, .prompt = "Input channel:  ", .picture = "AAAAAAAA",
             .choice = true, .help = "Identify the analog signal input channel", .check = check_input,
             .list = input_list},
            {.name = "chromin_input", .row = 10, .col = 30, .prompt = "Chromin. input:  ", .picture = "AAAAAAAA",
             .choice = true, .help = "Identify the chrominance signal input channel",
             .rule = {.pairs = CHROMA_PAIR, .mode = CheckMode::position}, .list = chroma_list},
            {.name = "use_default_video_voltage_adjust", .row = 12, .col = 3,
             .prompt = "Use default video voltage & adjust.:  ", .picture = "AAAAAA", .choice = true,
             .help = "Choose the default values concerning analog video voltage and color adjustment (if apply)",
             .rule = yes_no_rule(USE_DEFAULTS_PAIRS), .check = check_use_defaults},
            {.name = "clamping_in", .row = 13, .col = 3, .prompt = "Clamping in:    ", .picture = "AAAAAAAAAAAA",
             .choice = true,
             .help = "Identify the period (during inactive video) within the video voltage level is constant. "
                     "(period of clamping)",
             .rule = {.pairs = CLAMP_FLAGS, .rows = CLAMP_OPTIONS}, .check = check_clamping},
            {.name = "video_voltage_swing", .row = 14, .col = 3, .prompt = "Video voltage swing:  ",
             .picture = "AAAAAAAAAAA", .choice = true, .help = SWING_HELP,
             .rule = {.pairs = SWING_FLAGS, .rows = SWING_FLAGS, .filter = ListFilter::all},
             .check = check_level_choice},
            {.name = "amplitude", .row = 14, .col = 37, .prompt = "amplitude:  ", .picture = "XXXXXX",
             .help = "Enter the analog video signal amplitude peak-peak, in mV", .check = check_amplitude},
            {.name = "pedestal_present", .row = 15, .col = 3, .prompt = "Pedestal present:     ", .picture = "AAAAAA",
             .choice = true,
             .help = "Identify if a pedestal in the analog video signal is present. (blank level and black level "
                     "are not the same)",
             .rule = yes_no_rule(PEDESTAL_PAIRS), .check = check_level_choice},
            {.name = "pedestal_amplitude", .row = 15, .col = 37, .prompt = "amplitude:  ", .picture = "XXXXXX",
             .help = "Enter the pedestal video signal amplitude peak-peak, in mV", .check = check_level_number},
            level("brightness", 17, 3, "brightness:  "),
            level("contrast", 17, 35, "contrast:  "),
            level("saturation", 18, 3, "saturation:  "),
            level("hue", 18, 35, "hue:       "),
        },
        .background = {{.row = 3, .col = 3, .line_length = 55},
                       {.row = 4, .col = 3, .text = "Digital video signal information", .heading = true},
                       {.row = 7, .col = 3, .line_length = 55},
                       {.row = 8, .col = 3, .text = "Analog video signal information", .heading = true},
                       {.row = 14, .col = 56, .text = "mV"},
                       {.row = 15, .col = 56, .text = "mV"},
                       {.row = 17, .col = 23, .text = "(0-100)"},
                       {.row = 17, .col = 53, .text = "(0-100)"},
                       {.row = 18, .col = 23, .text = "(0-100)"},
                       {.row = 18, .col = 53, .text = "(0-100)"}},
    };
    // The form is built once, on the first call, and callers share it by reference until the
    // program ends.
    return form;
}

}  // namespace grabtune
