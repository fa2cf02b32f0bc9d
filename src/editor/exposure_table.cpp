// The exposure form's window, items and background, each choice item with
// its pairs or its own rule.
#include <array>

#include "editor/exposure_form.hpp"
#include "editor/rule_helpers.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// Each row joins a flag parameter to the slot of its value text. The clock_type item takes this
// table as its rule's pairs, and clock_texts reads them back through item_pairs, so the check and
// the display share one table.
constexpr Pair2 CLOCK_FLAGS{{{gp::EXP_SYN_CLK, vt::SYNC_TO_PIXEL_CLOCK}, {gp::EXP_ASY_CLK, vt::ASYNC_TO_PIXEL_CLOCK}}};
// Row for row the same text slots as CLOCK_FLAGS, with the capability option in place of the flag.
// EDGP_NONE stands in the synchronous row because no option governs it. A row added to one table
// needs its partner in the other.
constexpr Pair2 CLOCK_OPTIONS{{{EDGP_NONE, vt::SYNC_TO_PIXEL_CLOCK}, {opt::EXP_ASY_CLK_AV, vt::ASYNC_TO_PIXEL_CLOCK}}};
// EXP_MD_W_TRG decides more than this item's text: without it signal_texts treats the trigger
// source and the delay as not applying, and the timers are named as low and high times.
constexpr Pair2 MODE_FLAGS{{{gp::EXP_MD_PERD, vt::PERIODIC}, {gp::EXP_MD_W_TRG, vt::ON_TRIGGER_EVENT}}};
constexpr Pair2 MODE_OPTIONS{{{EDGP_NONE, vt::PERIODIC}, {opt::EXP_MD_WITH_TRG_AV, vt::ON_TRIGGER_EVENT}}};
// Both rows name the same parameter, so the row's position is the value: 0 for no, 1 for yes, as
// delay_text reads it. The item therefore needs CheckMode::position.
constexpr Pair2 DELAY_CHOICES = no_yes_pairs(gp::EXP_OUT_DLYD);
constexpr Pair2 DELAY_OPTIONS = no_yes_options(opt::EXP_DELYED_FR_TRG_AV);
// This group applies only while a trigger is on and one of the external sources is set. The output
// groups below need only a required exposure signal.
constexpr Pair2 TRIGGER_FORMAT_FLAGS{{{gp::EXP_TRG_TTL, vt::TTL}, {gp::EXP_TRG_422, vt::RS_422}}};
constexpr Pair2 TRIGGER_POLARITY_FLAGS{{{gp::EXP_TRG_POS, vt::POS_EDGE_TRIG}, {gp::EXP_TRG_NEG, vt::NEG_EDGE_TRIG}}};
constexpr Pair2 OUTPUT_FORMAT_FLAGS{{{gp::EXP_OUT_TTL, vt::TTL}, {gp::EXP_OUT_422, vt::RS_422}}};
// In periodic mode EXP_OUT_NEG also swaps the timers' names, so that the first becomes the high
// time.
constexpr Pair2 OUTPUT_POLARITY_FLAGS{{{gp::EXP_OUT_POS, vt::POS_EDGE_TRIG}, {gp::EXP_OUT_NEG, vt::NEG_EDGE_TRIG}}};

// The 24 trigger sources: external, hsync, vsync, software, then the ten
// external and the ten internal variants the product may relabel.
constexpr int SOURCE_COUNT = 24;
// One layout serves the flags and the options, which keeps each text in the same row of both
// tables.
constexpr std::array<ChoicePair, SOURCE_COUNT> sources(int external, int hsync, int vsync, int software,
                                                      int external_other, int internal_other) {
    std::array<ChoicePair, SOURCE_COUNT> pairs{
        {{external, vt::EXTERN_SIGNAL}, {hsync, vt::HSYNC}, {vsync, vt::VSYNC}, {software, vt::SOFTWARE}}};
    for (int k = 0; k < 10; ++k) {
        // The ids and the text slots must each be numbered consecutively: k = 3 fills row 7 with
        // external_other + 3 and EXP_TRG_EXT_A + 3.
        pairs[4 + k] = {external_other + k, vt::EXP_TRG_EXT_A + k};
        // k = 9 fills row 23, the last one, so the 4 + 10 + 10 rows leave no entry empty.
        pairs[14 + k] = {internal_other + k, vt::EXP_TRG_INT_A + k};
    }
    return pairs;
}
constexpr auto SOURCE_FLAGS = sources(gp::EXP_MD_EXT, gp::EXP_MD_HSY, gp::EXP_MD_VSY, gp::EXP_MD_SW,
                                      gp::EXP_MD_EXT_OTH0, gp::EXP_MD_INT_OTH0);
// The arguments must keep the order used for SOURCE_FLAGS, or a source would be offered under
// another one's option.
constexpr auto SOURCE_OPTIONS = sources(opt::EXP_TRG_ON_EXT_AV, opt::EXP_TRG_ON_HSY_AV, opt::EXP_TRG_ON_VSY_AV,
                                        opt::EXP_TRG_ON_SW_AV, opt::EXP_TRG_EXT_OTH0_AV, opt::EXP_TRG_INT_OTH0_AV);

// The 13 characters must agree with SECONDS_WIDTH, to which timer_texts fits the durations. The
// leading # makes text_fits_field treat the field as a real number.
constexpr const char* SECONDS_PICTURE = "##########@##";
constexpr const char* SECONDS_HELP = "Set the timing value, in sec.";
constexpr const char* COUNT_HELP = "Set the timing value, in pixel count";

// A format or polarity of the trigger or the output.
ItemSpec signal(const char* name, int row, int col, const char* prompt, const char* picture,
                std::span<const ChoicePair> flags) {
    // exposure_signal_list finds its options by the item's distance from TRIGGER_FORMAT, so the
    // four items built here must stay adjacent and in the order of SIGNAL_OPTIONS. The span owns
    // nothing, hence the tables at namespace scope.
    return {.name = name, .row = row, .col = col, .prompt = prompt, .picture = picture, .choice = true,
            .rule = {.pairs = flags}, .list = exposure_signal_list};
}

// The timers' fields carry the list's message line, though they have no
// list of their own.
ItemSpec timer(const char* name, int row, int col, const char* picture, const char* help, ItemCheck check) {
    // The check must keep both fields of a timer in step: the seconds check stores a count, and
    // the count checks recompute the seconds.
    return {.name = name, .row = row, .col = col, .picture = picture, .help = help,
            .message = EDITOR_LIST_MESSAGE_LINE, .check = check};
}

// For items the user cannot edit; rebuild_exposure_texts supplies their text.
ItemSpec shown(const char* name, int row, int col, const char* prompt, const char* picture) {
    return {.name = name, .row = row, .col = col, .prompt = prompt, .picture = picture, .display_only = true};
}

}  // namespace

// The rules address items by position through the exposure_item constants, so inserting or moving
// an entry means renumbering those. The trigger format is item 6, for example, and the second
// timer's count is item 16.
const FormDefinition& exposure_form_definition() {
    // Built once, on the first call. Its hooks share the session: opening derives whether a signal
    // is required and fills the texts, a change recomputes the counts from the kept seconds, and
    // the exit check returns the item to go back to, or -1 to accept.
    static const FormDefinition form{
        .id = FormId::exposure, .name = "exposure", .row = 1, .col = 10, .height = 22, .width = 68,
        .title = " Exposure signal information ",
        .memory_text = "Insufficient memory to get the exposure information menu!!",
        .rules = {.open = open_exposure, .skip = refresh_exposure_fields, .changed = exposure_changed,
                  .exit_check = check_exposure_on_accept},
        .items = {
            {.name = "exposure_signal_required", .row = 1, .col = 3, .prompt = "Exposure signal required:   ",
             .picture = "AAAAA", .choice = true, .rule = {.rows = YES_NO_ROWS, .filter = ListFilter::all},
             .check = check_exposure_required},
            {.name = "exp_clock_type", .row = 3, .col = 3, .prompt = "Exp. clock type:    ",
             .picture = "AAAAAAAAAAAAAAAAAAAAAA", .choice = true,
             .help = "Select the clock type signal used to generate the exposure signal. It can be synchronous "
                     "or not to the pixel clock.",
             .rule = {.pairs = CLOCK_FLAGS, .rows = CLOCK_OPTIONS}},
            {.name = "clock_freq_used", .row = 4, .col = 3, .prompt = "Clock freq. used:   ", .picture = "XXXXXXXXXX",
             .choice = true,
             .help = "Select the right clock frequency, based on the range of exposure timing desired.",
             .check = check_divider, .list = divider_list},
            shown("base_clk_freq", 4, 35, "base clk freq.:   ", "XXXXXXXXXX"),
            {.name = "generation_mode", .row = 7, .col = 3, .prompt = "Generation mode:   ",
             .picture = "AAAAAAAAAAAAAAAA", .choice = true,
             .help = "Select the correct mode, if the exposure signal is generated in a periodic manner or on a "
                     "trigger event",
             .rule = {.pairs = MODE_FLAGS, .rows = MODE_OPTIONS}},
            {.name = "trigger_type", .row = 9, .col = 19, .picture = "AAAAAAAAAAAA", .choice = true,
             .rule = {.pairs = SOURCE_FLAGS, .rows = SOURCE_OPTIONS}},
            signal("trigger_format", 10, 9, "Format:   ", "XXXXXXX", TRIGGER_FORMAT_FLAGS),
            signal("trigger_polarity", 10, 30, "Polarity:   ", "AAAAAAAAAAAAAAA", TRIGGER_POLARITY_FLAGS),
            signal("output_format", 13, 9, "Format:   ", "XXXXXXX", OUTPUT_FORMAT_FLAGS),
            signal("output_polarity", 13, 30, "Polarity:   ", "AAAAAAAAAAAAAAA", OUTPUT_POLARITY_FLAGS),
            {.name = "exposure_signal_delayed_from_trigger_event", .row = 15, .col = 3,
             .prompt = "Exposure signal delayed from trigger event:   ", .picture = "AAAAAAA", .choice = true,
             .rule = {.pairs = DELAY_CHOICES, .mode = CheckMode::position, .rows = DELAY_OPTIONS}},
            shown("t0_name", 17, 3, "", "AAAAAAAAAAAAAA"),
            timer("t0_seconds", 17, 20, SECONDS_PICTURE, SECONDS_HELP, check_timer_seconds),
            timer("t0_clk", 17, 35, "XXXXXXXXXX", COUNT_HELP, check_first_count),
            shown("t1_name", 18, 3, "", "AAAAAAAAAAAAAA"),
            timer("t1_seconds", 18, 20, SECONDS_PICTURE, SECONDS_HELP, check_timer_seconds),
            timer("t1_clk", 18, 35, "9999999999", COUNT_HELP, check_second_count),
        },
        .background = {{.row = 6, .col = 2, .line_length = 62},
                       {.row = 14, .col = 2, .line_length = 62},
                       {.row = 9, .col = 3, .text = "Trigger type:", .heading = true},
                       {.row = 12, .col = 3, .text = "Exposure signal characteristic", .heading = true},
                       {.row = 16, .col = 22, .text = "sec.         clk"}},
    };
    // The reference stays valid after the call because the form is static.
    return form;
}

}  // namespace grabtune
