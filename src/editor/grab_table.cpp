// The grab form's window, items and background, each choice item with its
// pairs.
#include <array>

#include "editor/grab_form.hpp"
#include "editor/rule_helpers.hpp"
#include "model/capability_options.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

namespace {

using Pairs3 = std::array<ChoicePair, 3>;
using Pairs10 = std::array<ChoicePair, 10>;

// The two pairs share one parameter, which is why the item below asks for CheckMode::position:
// "with trigger" is at position 1 and stores 1, continuous stores 0.
constexpr Pair2 MODE_CHOICES{{{gp::GRB_MD_W_TRG, vt::CONTINUOUS}, {gp::GRB_MD_W_TRG, vt::WITH_TRIGGER}}};
// EDGP_NONE keeps continuous in the list whatever the capabilities are.
constexpr Pair2 MODE_OPTIONS{{{EDGP_NONE, vt::CONTINUOUS}, {opt::GRAB_ON_TRG_EVNT, vt::WITH_TRIGGER}}};
// Flags of one group: accepting a text sets its own flag and clears the other two, so exactly one
// starting field remains chosen.
constexpr Pairs3 START_FLAGS{
    {{gp::GRB_START_ODD, vt::ODD_FIELD}, {gp::GRB_START_EVEN, vt::EVEN_FIELD}, {gp::GRB_START_ANY, vt::ANY_FIELD}}};
// start_field_list cuts this down with last(1) when the camera is not interlaced, so the any-field
// pair has to remain at the end.
constexpr Pairs3 START_OPTIONS{{{opt::GRAB_START_ODD_AV, vt::ODD_FIELD},
                                {opt::GRAB_START_EVEN_AV, vt::EVEN_FIELD},
                                {opt::GRAB_START_ANY_AV, vt::ANY_FIELD}}};
constexpr Pair2 TRIGGER_FLAGS{{{gp::GRB_MD_SW_TRG, vt::SOFTWARE_TRIGGER}, {gp::GRB_MD_HW_TRG, vt::HARDWARE}}};
// The slots repeat those of TRIGGER_FLAGS, because a row picked here becomes the item's text and
// is then matched against the flag pairs. A slot found only in this array would offer a choice
// that the check refuses. The same holds for the other items.
constexpr Pair2 TRIGGER_OPTIONS{
    {{opt::GRAB_ON_SW_TRG_AV, vt::SOFTWARE_TRIGGER}, {opt::GRAB_ON_HW_TRG_AV, vt::HARDWARE}}};
// With "immediate" accepted, GRB_ACT_IMMEDIATE becomes 1 and the next-frame and skip flags become
// 0.
constexpr Pairs3 ACTIVATION_FLAGS{{{gp::GRB_ACT_NXT_FRM, vt::NEXT_FRAME},
                                   {gp::GRB_ACT_IMMEDIATE, vt::IMMEDIATE},
                                   {gp::GRB_ACT_IMM_SKP_NFR, vt::IMMED_SKIP_NEXT_FRAME}}};
constexpr Pairs3 ACTIVATION_OPTIONS{{{opt::GRAB_ACT_NXT_FRM_AV, vt::NEXT_FRAME},
                                     {opt::GRAB_ACT_IMM_AV, vt::IMMEDIATE},
                                     {opt::GRAB_ACT_IMM_SKNF_AV, vt::IMMED_SKIP_NEXT_FRAME}}};
constexpr Pair2 FORMAT_FLAGS{{{gp::GRB_TRG_TTL, vt::TTL}, {gp::GRB_TRG_422, vt::RS_422}}};
constexpr Pair2 FORMAT_OPTIONS{{{opt::GRAB_HW_TRG_TTL_AV, vt::TTL}, {opt::GRAB_HW_TRG_422_AV, vt::RS_422}}};
constexpr Pair2 POLARITY_FLAGS{{{gp::GRB_TRG_POS, vt::POS_EDGE_TRIG}, {gp::GRB_TRG_NEG, vt::NEG_EDGE_TRIG}}};
constexpr Pair2 POLARITY_OPTIONS{
    {{opt::GRAB_HW_TRG_POS_AV, vt::POS_EDGE_TRIG}, {opt::GRAB_HW_TRG_NEG_AV, vt::NEG_EDGE_TRIG}}};

// The ten hardware trigger inputs, which the product may relabel.
constexpr Pairs10 signal_pairs(int first) {
    // Pair k joins the k-th number after first with the k-th input text, so first + 9 goes with
    // GRB_TRG_EXT_A + 9. Parameters, options and text slots must each be ten consecutive numbers
    // in matching order.
    Pairs10 pairs{};
    for (int k = 0; k < 10; ++k) pairs[k] = {first + k, vt::GRB_TRG_EXT_A + k};
    return pairs;
}
constexpr Pairs10 SIGNAL_FLAGS = signal_pairs(gp::GRB_HWTRG_OTH0);
constexpr Pairs10 SIGNAL_OPTIONS = signal_pairs(opt::GRAB_HWTRG_OTH0_AV);

// One help text of eight lines, split at each "\n"; the blanks that align the descriptions are
// part of what is shown.
const char* const ACTIVATION_HELP =
    "Select the proper camera-digitizer behavior    \n"
    " on a grab basis, following a trigger event.    \n"
    "                                                \n"
    "  next frame: grab on next frame from trigger.  \n"
    "  immediate:  camera timing are resetted,       \n"
    "              grab on next frame from trigger.  \n"
    "  imm & skip: camera timing resetted, grab on   \n"
    "              second next frame from trigger.";

}  // namespace

// Holds the whole form as one constant built on the first call. Each item carries its own pairs,
// so the session checks and lists it from the table, and rebuild_grab_texts reads the same pairs
// to show it. The item order must follow the grab_item enum, whose numbers the refresh uses as
// indexes. Fields left out keep their defaults: CheckMode::flags for the check,
// ListFilter::available for the list, and data starting right after the prompt. The rules hold
// spans, not copies, so the pair arrays must keep static storage.
const FormDefinition& grab_form_definition() {
    static const FormDefinition form{
        .id = FormId::grab, .name = "grab", .row = 3, .col = 9, .height = 19, .width = 55,
        .title = " Grab mode information ",
        .memory_text = "Insufficient memory to get the grab information menu!!",
        .double_click_lists = false,
        .rules = {.refresh = rebuild_grab_texts},
        .items = {
            {.name = "grab_mode", .row = 1, .col = 3, .prompt = "Grab mode:   ", .picture = "AAAAAAAAAAAAAAAA",
             .choice = true, .help = "Based on the desired grab action, select the appropriated choice",
             .rule = {.pairs = MODE_CHOICES, .mode = CheckMode::position, .rows = MODE_OPTIONS}},
            {.name = "starting_on", .row = 3, .col = 3, .prompt = "Starting on:  ", .picture = "AAAAAAAAAAAAA",
             .choice = true, .help = "Identify the first field to be grabbed",
             .rule = {.pairs = START_FLAGS, .rows = START_OPTIONS}, .list = start_field_list},
            {.name = "trigger_type", .row = 5, .col = 3, .prompt = "Trigger type:  ", .picture = "AAAAAAAAA",
             .choice = true, .help = "Identify the trigger type event",
             .rule = {.pairs = TRIGGER_FLAGS, .rows = TRIGGER_OPTIONS}},
            {.name = "grab_activation_mode", .row = 7, .col = 3, .prompt = "Grab activation mode:  ",
             .picture = "AAAAAAAAAAAAAAAAAAAAAA", .choice = true, .help = ACTIVATION_HELP,
             .rule = {.pairs = ACTIVATION_FLAGS, .rows = ACTIVATION_OPTIONS}},
            {.name = "signal", .row = 13, .col = 3, .prompt = "Signal:  ", .picture = "XXXXXXXXXXXXX", .choice = true,
             .help = "Identify the HW signal used to trig the grab start",
             .rule = {.pairs = SIGNAL_FLAGS, .rows = SIGNAL_OPTIONS}},
            {.name = "format", .row = 15, .col = 3, .prompt = "Format:  ", .picture = "XXXXXXX", .choice = true,
             .rule = {.pairs = FORMAT_FLAGS, .rows = FORMAT_OPTIONS}},
            {.name = "polarity", .row = 15, .col = 23, .prompt = "Polarity:  ", .picture = "AAAAAAAAAAAAAAA",
             .choice = true, .rule = {.pairs = POLARITY_FLAGS, .rows = POLARITY_OPTIONS}},
        },
        .background = {{.row = 9, .col = 2, .line_length = 49},
                       {.row = 11, .col = 3, .text = "Trigger signal characteristic", .heading = true}},
    };
    return form;
}

}  // namespace grabtune
