/*
 * Describes the grab form and applies its rules to the session's form copy. Each item has one
 * array of parameter pairs, used to show and to check its text, and one of capability options for
 * its list. An accepted change writes the parameters, and the refresh then derives every text from
 * them again. Both arrays of an item use the same value-text slots, because a text picked from the
 * list has to match a pair in the check.
 */
#include "editor/grab_form.hpp"

#include <array>
#include <string>

#include "editor/edgp.hpp"
#include "editor/session.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace grab_item;

using Pairs2 = std::array<ChoicePair, 2>;
using Pairs3 = std::array<ChoicePair, 3>;
using Pairs10 = std::array<ChoicePair, 10>;

// Both pairs name the same parameter, so the position of the match is the value stored: continuous
// gives 0, with trigger gives 1. Swapping them would invert what rebuild_grab_texts reads back.
constexpr Pairs2 MODE_CHOICES{{{gp::GRB_MD_W_TRG, vt::CONTINUOUS}, {gp::GRB_MD_W_TRG, vt::WITH_TRIGGER}}};
// Continuous grabbing depends on no capability and is always offered; the triggered mode needs its
// option.
constexpr Pairs2 MODE_OPTIONS{{{EDGP_NONE, vt::CONTINUOUS}, {opt::GRAB_ON_TRG_EVNT, vt::WITH_TRIGGER}}};
// One flag for each text: accepting "even field" sets GRB_START_EVEN and clears the odd and any
// flags.
constexpr Pairs3 START_FLAGS{
    {{gp::GRB_START_ODD, vt::ODD_FIELD}, {gp::GRB_START_EVEN, vt::EVEN_FIELD}, {gp::GRB_START_ANY, vt::ANY_FIELD}}};
// The any-field pair must stay last, as grab_choice_list takes the last entry alone for a camera
// without interlacing.
constexpr Pairs3 START_OPTIONS{{{opt::GRAB_START_ODD_AV, vt::ODD_FIELD},
                                {opt::GRAB_START_EVEN_AV, vt::EVEN_FIELD},
                                {opt::GRAB_START_ANY_AV, vt::ANY_FIELD}}};
constexpr Pairs2 TRIGGER_FLAGS{{{gp::GRB_MD_SW_TRG, vt::SOFTWARE_TRIGGER}, {gp::GRB_MD_HW_TRG, vt::HARDWARE}}};
constexpr Pairs2 TRIGGER_OPTIONS{
    {{opt::GRAB_ON_SW_TRG_AV, vt::SOFTWARE_TRIGGER}, {opt::GRAB_ON_HW_TRG_AV, vt::HARDWARE}}};
constexpr Pairs3 ACTIVATION_FLAGS{{{gp::GRB_ACT_NXT_FRM, vt::NEXT_FRAME},
                                   {gp::GRB_ACT_IMMEDIATE, vt::IMMEDIATE},
                                   {gp::GRB_ACT_IMM_SKP_NFR, vt::IMMED_SKIP_NEXT_FRAME}}};
constexpr Pairs3 ACTIVATION_OPTIONS{{{opt::GRAB_ACT_NXT_FRM_AV, vt::NEXT_FRAME},
                                     {opt::GRAB_ACT_IMM_AV, vt::IMMEDIATE},
                                     {opt::GRAB_ACT_IMM_SKNF_AV, vt::IMMED_SKIP_NEXT_FRAME}}};
constexpr Pairs2 FORMAT_FLAGS{{{gp::GRB_TRG_TTL, vt::TTL}, {gp::GRB_TRG_422, vt::RS_422}}};
constexpr Pairs2 FORMAT_OPTIONS{{{opt::GRAB_HW_TRG_TTL_AV, vt::TTL}, {opt::GRAB_HW_TRG_422_AV, vt::RS_422}}};
constexpr Pairs2 POLARITY_FLAGS{{{gp::GRB_TRG_POS, vt::POS_EDGE_TRIG}, {gp::GRB_TRG_NEG, vt::NEG_EDGE_TRIG}}};
constexpr Pairs2 POLARITY_OPTIONS{
    {{opt::GRAB_HW_TRG_POS_AV, vt::POS_EDGE_TRIG}, {opt::GRAB_HW_TRG_NEG_AV, vt::NEG_EDGE_TRIG}}};

// The ten hardware trigger inputs, which the product may relabel.
constexpr Pairs10 signal_pairs(int first) {
    // Parameter and text advance together, so k = 3 pairs first + 3 with GRB_TRG_EXT_A + 3. This
    // needs ten consecutive numbers in the parameters, in the options and in the value-text slots,
    // all in the same order.
    Pairs10 pairs{};
    for (int k = 0; k < 10; ++k) pairs[k] = {first + k, vt::GRB_TRG_EXT_A + k};
    return pairs;
}
constexpr Pairs10 SIGNAL_FLAGS = signal_pairs(gp::GRB_HWTRG_OTH0);
constexpr Pairs10 SIGNAL_OPTIONS = signal_pairs(opt::GRAB_HWTRG_OTH0_AV);

const char* const ACTIVATION_HELP =
    "Select the proper camera-digitizer behavior    \n"
    " on a grab basis, following a trigger event.    \n"
    "                                                \n"
    "  next frame: grab on next frame from trigger.  \n"
    "  immediate:  camera timing are resetted,       \n"
    "              grab on next frame from trigger.  \n"
    "  imm & skip: camera timing resetted, grab on   \n"
    "              second next frame from trigger.";

// Builds the form's window and tables. The items must be listed in the order of the grab_item
// enum, because the refresh, the check and the list all address them by that number: "signal" is
// fifth here and SIGNAL is 4.
FormDefinition make_grab() {
    FormDefinition form;
    form.id = FormId::grab;
    form.name = "grab";
    form.row = 3;
    form.col = 9;
    form.height = 19;
    form.width = 55;
    form.title = " Grab mode information ";
    form.memory_text = "Insufficient memory to get the grab information menu!!";
    form.items = {
        choice_item("grab_mode", 1, 3, "Grab mode:   ", "AAAAAAAAAAAAAAAA",
                    "Based on the desired grab action, select the appropriated choice"),
        choice_item("starting_on", 3, 3, "Starting on:  ", "AAAAAAAAAAAAA", "Identify the first field to be grabbed"),
        choice_item("trigger_type", 5, 3, "Trigger type:  ", "AAAAAAAAA", "Identify the trigger type event"),
        choice_item("grab_activation_mode", 7, 3, "Grab activation mode:  ", "AAAAAAAAAAAAAAAAAAAAAA",
                    ACTIVATION_HELP),
        choice_item("signal", 13, 3, "Signal:  ", "XXXXXXXXXXXXX",
                    "Identify the HW signal used to trig the grab start"),
        choice_item("format", 15, 3, "Format:  ", "XXXXXXX", ""),
        choice_item("polarity", 15, 23, "Polarity:  ", "AAAAAAAAAAAAAAA", ""),
    };
    // The empty text makes the first entry a horizontal line of 49 columns; the second is a
    // heading, whose line length of 0 is not used.
    form.background = {{9, 2, "", 49}, {11, 3, "Trigger signal characteristic", 0, true}};
    form.double_click_lists = false;
    // These three rules serve the whole form, since the check and the lists are chosen by item
    // number in the functions below.
    form.rules.refresh = rebuild_grab_texts;
    form.rules.check = check_grab_field;
    form.rules.choice_list = grab_choice_list;
    return form;
}

}  // namespace

// Works from the general choice to the dependent ones: grab mode, then what a trigger needs, then
// what a hardware trigger needs. The group calls take a condition and also clear the flags of a
// group that does not apply, so a refresh can change the form copy as well as the texts.
void rebuild_grab_texts(EditorSession& session) {
    ValueSet& values = session.form_copy;
    const bool triggered = values[gp::GRB_MD_W_TRG].value == 1;
    session.item_text(MODE) = value_texts[triggered ? vt::WITH_TRIGGER : vt::CONTINUOUS];
    // The starting field applies to continuous and triggered grabs alike, so it is given no
    // condition.
    session.item_text(START) = edgp_flag_text(values, START_FLAGS, vt::UNKNOWN);
    session.item_text(TRIGGER) = edgp_group_text(values, triggered, TRIGGER_FLAGS);
    session.item_text(ACTIVATION) = edgp_group_text(values, triggered, ACTIVATION_FLAGS);
    // Both flags are required, so a hardware flag left at 1 does not bring the input items back
    // once the mode is continuous.
    const bool hardware = triggered && values[gp::GRB_MD_HW_TRG].value == 1;
    session.item_text(SIGNAL) = edgp_group_text(values, hardware, SIGNAL_FLAGS);
    session.item_text(FORMAT) = edgp_group_text(values, hardware, FORMAT_FLAGS);
    session.item_text(POLARITY) = edgp_group_text(values, hardware, POLARITY_FLAGS);
}

// Matches the item's text against its pairs and stores the choice in the form copy. Only a result
// of 1 accepts the field; any other result keeps the cursor there.
bool check_grab_field(EditorSession& session, int item) {
    ValueSet& values = session.form_copy;
    switch (item) {
    // Mode 2 stores the position of the match in the shared parameter, while the 1 of the other
    // items sets one flag and clears the rest of its group.
    case MODE: return edgp_check_choice(session, values, 2, MODE_CHOICES) == 1;
    case START: return edgp_check_choice(session, values, 1, START_FLAGS) == 1;
    case TRIGGER: return edgp_check_choice(session, values, 1, TRIGGER_FLAGS) == 1;
    case ACTIVATION: return edgp_check_choice(session, values, 1, ACTIVATION_FLAGS) == 1;
    case SIGNAL: return edgp_check_choice(session, values, 1, SIGNAL_FLAGS) == 1;
    case FORMAT: return edgp_check_choice(session, values, 1, FORMAT_FLAGS) == 1;
    case POLARITY: return edgp_check_choice(session, values, 1, POLARITY_FLAGS) == 1;
    default: return true;
    }
}

// A camera that is not interlaced has no odd or even field to start on.
std::optional<ChoiceRows> grab_choice_list(EditorSession& session, int item) {
    switch (item) {
    case MODE: return edgp_choice_list(1, MODE_OPTIONS);
    case START: {
        const bool interlaced = session.form_copy[gp::VDT_INTERL].value == 1;
        // last(1) leaves just the any-field pair, which still passes through the availability
        // filter.
        return edgp_choice_list(1, interlaced ? std::span(START_OPTIONS) : std::span(START_OPTIONS).last(1));
    }
    case TRIGGER: return edgp_choice_list(1, TRIGGER_OPTIONS);
    case ACTIVATION: return edgp_choice_list(1, ACTIVATION_OPTIONS);
    case SIGNAL: return edgp_choice_list(1, SIGNAL_OPTIONS);
    case FORMAT: return edgp_choice_list(1, FORMAT_OPTIONS);
    case POLARITY: return edgp_choice_list(1, POLARITY_OPTIONS);
    // No rows means the toolkit's ordinary list action for that item.
    default: return std::nullopt;
    }
}

const FormDefinition& grab_form_definition() {
    // Built on the first call and kept for the rest of the run, so references to it stay valid.
    static const FormDefinition form = make_grab();
    return form;
}

}  // namespace grabtune
