// The main synchronisation form: its table, the flag derived when it opens,
// its field checks, its lists and its exit check. The texts are in
// sync_texts.cpp.
#include <any>
#include <initializer_list>
#include <string_view>

#include "editor/edgp.hpp"
#include "editor/pll_limits.hpp"
#include "editor/session.hpp"
#include "editor/sync_common.hpp"
#include "editor/sync_form.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace sync_item;

// other_outputs_required as it was when the form opened: cancelling the form
// drops what the detail form set with the rest of the form copy.
struct SyncFormState {
    int other_outputs_required = 0;
};

// The old flag has to be saved before derive_other_outputs_flag may overwrite it; in the other
// order, cancelling would bring back the derived value.
void open_sync_form(EditorSession& session) {
    session.top().state = SyncFormState{session.run.other_outputs_required};
    derive_other_outputs_flag(session);
}

// Relies on open_sync_form having stored a SyncFormState in the top form; std::any_cast throws if
// the state holds another type.
void cancel_sync_form(EditorSession& session) {
    session.run.other_outputs_required = std::any_cast<SyncFormState&>(session.top().state).other_outputs_required;
}

// Returns false so that a check can report the invalid value and fail in one statement.
bool refuse(EditorSession& session) {
    session.message(EDGP_INVALID_VALUE);
    return false;
}

// Compares the whole text after trimming blanks and ignoring case, so " Digital " matches
// "digital" but a shortened entry does not.
bool item_reads(EditorSession& session, int item, std::initializer_list<int> slots) {
    const std::string_view text = trim_blanks(session.item_text(item));
    for (int slot : slots)
        if (equals_ignoring_case(text, value_texts[slot])) return true;
    return false;
}

// The kind of sync the digitizer can take with the source and video type.
bool format_allowed(const ValueSet& values) {
    // Analog sync has to come from the camera, and beside digital video it also needs the
    // digitizer's option for that pairing.
    if (flag_set(values, gp::SYC_ANA)) {
        if (!camera_generates_sync(values)) return false;
        return !flag_set(values, gp::VDC_DIG) || option_available(opt::SYC_ANAL_O_DIGVID_AV);
    }
    // What remains is digital sync. It is accepted outright when the digitizer generates it; from
    // a camera with an analog video type it depends on that type's option, and with no such type
    // there is nothing to restrict it.
    if (!camera_generates_sync(values)) return true;
    const AnalogVideoOptions* video = analog_video_options(values);
    return video == nullptr || option_value(video->digital_sync) != 0;
}

bool check_source(EditorSession& session) {
    // Both entries name the same parameter, so the place in the list gives the value: 0 for the
    // digitizer and 1 for the camera, which is what camera_generates_sync tests.
    constexpr ChoicePair pairs[] = {{gp::SYC_CAM_GEN, vt::DIGITIZER}, {gp::SYC_CAM_GEN, vt::CAMERA}};
    if (!edgp_check_choice(session, session.form_copy, 2, pairs)) return false;
    session.form_copy[gp::SYC_CAM_R_AND_G].value = 0;
    // The PLL limits are checked last, when the form copy already holds the new source.
    return check_pll_limits(session) == 1;
}

// The flags keep what the text set, also when the combination is refused.
bool check_format(EditorSession& session) {
    ValueSet& values = session.form_copy;
    // A text that is neither choice is refused before any flag is touched, so the earlier format
    // survives a typing error.
    const bool digital = item_reads(session, FORMAT, {vt::DIGITAL});
    if (!digital && !item_reads(session, FORMAT, {vt::ANALOG})) return refuse(session);
    // The flags have to be stored before format_allowed, which reads SYC_ANA from the same values.
    // With the digitizer as source, "analog" leaves SYC_DIG = 0 and SYC_ANA = 1 and is then
    // refused.
    values[gp::SYC_DIG].value = digital ? 1 : 0;
    values[gp::SYC_ANA].value = digital ? 0 : 1;
    return format_allowed(values) || refuse(session);
}

// The accepted texts depend on the format, so this check reads the flags that check_format stored.
bool check_signals(EditorSession& session) {
    ValueSet& values = session.form_copy;
    if (flag_set(values, gp::SYC_ANA)) {
        // Analog sync is composite: "csync" sets its flag and clears the others.
        constexpr ChoicePair pairs[] = {{gp::SYC_MD_CSYN, vt::CSYNC},
                                        {gp::SYC_MD_HVSY, vt::CSYNC},
                                        {gp::SYC_MD_HSYN, vt::CSYNC},
                                        {gp::SYC_MD_VSYN, vt::CSYNC}};
        return edgp_check_choice(session, values, 1, pairs);
    }
    // Without a format there is no set of signals to check against, and the text is accepted as it
    // stands; signals_rows offers no list in that case.
    if (!flag_set(values, gp::SYC_DIG)) return true;
    constexpr ChoicePair pairs[] = {{gp::SYC_MD_CSYN, vt::CSYNC},
                                    {gp::SYC_MD_HVSY, vt::HSYNC_AND_VSYNC},
                                    {gp::SYC_MD_HSYN, vt::HSYNC_ONLY},
                                    {gp::SYC_MD_VSYN, vt::VSYNC_ONLY}};
    return edgp_check_choice(session, values, 1, pairs);
}

// A rule that disagrees with the video timings leaves the value stored and
// points to that form; a text that is no choice is refused.
bool check_external_vsync(EditorSession& session) {
    constexpr ChoicePair pairs[] = {{gp::SYC_EXT_VSY, vt::NO}, {gp::SYC_EXT_VSY, vt::YES}};
    // Tells apart the two ways the check below can fail: a text that is no choice, and a valid yes
    // or no that a rule rejects.
    const bool known = item_reads(session, EXTERNAL_VSYNC, {vt::NO, vt::YES});
    if (edgp_check_choice(session, session.form_copy, 2, pairs)) return true;
    if (!known) return false;
    session.message(EDGP_GIVEN_TEXT, HINT_VIDEO_TIMINGS);
    // Accepting here lets the user go on to the video timings. The conflict is not lost, because
    // the summary form checks SYC_EXT_VSY again on accept.
    return true;
}

// Both kinds where the digitizer allows the other one beside the kind the
// video type implies; both when no video type is set.
ChoiceRows format_rows(const ValueSet& values) {
    const ChoiceRows both = sync_rows({vt::DIGITAL, vt::ANALOG});
    // Follows format_allowed, which refuses analog sync unless the camera generates it.
    if (!camera_generates_sync(values)) return sync_rows({vt::DIGITAL});
    if (flag_set(values, gp::VDC_DIG))
        return option_available(opt::SYC_ANAL_O_DIGVID_AV) ? both : sync_rows({vt::DIGITAL});
    const AnalogVideoOptions* video = analog_video_options(values);
    // Digital video has already returned above, so null means that no video type is set and
    // neither kind can be ruled out.
    if (video == nullptr) return both;
    return option_available(video->digital_sync) ? both : sync_rows({vt::ANALOG});
}

// Gives nullopt while no format is set; otherwise the rows are the texts that check_signals
// accepts for that format.
std::optional<ChoiceRows> signals_rows(const ValueSet& values) {
    if (flag_set(values, gp::SYC_ANA)) return sync_rows({vt::CSYNC});
    if (flag_set(values, gp::SYC_DIG))
        return sync_rows({vt::CSYNC, vt::HSYNC_AND_VSYNC, vt::HSYNC_ONLY, vt::VSYNC_ONLY});
    return std::nullopt;
}

// Sync generated by the camera is an input to the digitizer and sync from the digitizer is an
// output, so the option that permits block sync differs with the source.
ChoiceRows block_sync_rows(const ValueSet& values) {
    return sync_no_yes_rows(camera_generates_sync(values) ? opt::SYC_BLK_IN_AV : opt::SYC_BLK_OUT_AV);
}

// Digital video has no analog video signal to carry the sync, which leaves separate as the one
// choice. Otherwise composite is offered in any case, and separate is added if the analog video
// type has the option for it; with no video type set the list holds composite alone.
ChoiceRows signal_type_rows(const ValueSet& values) {
    if (flag_set(values, gp::VDC_DIG)) return sync_rows({vt::SEPARATE});
    const AnalogVideoOptions* video = analog_video_options(values);
    if (video != nullptr && option_available(video->separate_sync)) return sync_rows({vt::COMPOSITE, vt::SEPARATE});
    return sync_rows({vt::COMPOSITE});
}

// Looks at all six direction flags, whether or not the camera uses the signal.
bool no_direction(const ValueSet& values) {
    for (const SyncGroup& group : sync_groups)
        if (values[group.in.direction].value != 0 || values[group.out.direction].value != 0) return false;
    return true;
}

// Digital sync whose signals lack a direction: the detail form corrects it.
bool directions_missing(const ValueSet& values, bool kind_passed) {
    if (!flag_set(values, gp::SYC_DIG)) return false;
    // When the SYC_DIG rule has failed and no direction is set at all, the detail form is the
    // place to go, even if no signal counts as used by the camera.
    if (!kind_passed && no_direction(values)) return true;
    // A signal the camera uses needs at least one direction. If hsync is used while SYC_H_IN and
    // SYC_H_OUT are both 0, the result is true; signals for other circuits may stay without one.
    for (int g = 0; g < static_cast<int>(sync_groups.size()); ++g) {
        const SyncGroup& group = sync_groups[g];
        if (is_camera_group(values, g) && !flag_set(values, group.in.direction) &&
            !flag_set(values, group.out.direction))
            return true;
    }
    return false;
}

constexpr const char* FORMAT_HELP =
    "Based on the synchronisation signal required between the camera and the digitizer, select the "
    "corresponding choice";

// The order of the returned list gives the item numbers that check_sync_field and sync_choice_list
// switch on, so an item added or moved here needs the sync_item constants changed with it. The
// "more" button takes a number too, although it has no check or list.
std::vector<ItemSpec> main_items() {
    const ItemSpec latency =
        field_item("camera_output_signals_latency", 3, 3, "Camera output signals latency: ", "XXXXXXXXX",
                   "When digitizer generates synchro. signal, this latency is the delay added by the camera in the "
                   "horiz. timing. (ex. time between hsync generated by digit. and hsync return by camera).");
    ItemSpec more;
    more.name = "more";
    more.kind = ItemKind::button;
    more.row = 14;
    more.col = 37;
    more.help = "Select this sub-menu to enter any digital synchronisation signal characteristics";
    more.opens = FormId::sync_detail;
    return {
        choice_item("source", 1, 3, "Source:  ", "AAAAAAAAAA",
                    "Identify the source of the synchronisation signals"),
        choice_item("format", 1, 30, "Format:   ", "AAAAAAAA", FORMAT_HELP),
        latency,
        choice_item("synchro_signals_available", 5, 3, "Synchro. signals available:  ", "XXXXXXXXXXXXXX",
                    FORMAT_HELP),
        choice_item("block_sync_type", 8, 3, "Block sync type: ", "AAAAAAA",
                    "A block sync type signal has no horizontal sync. pulses during the vertical blanking "
                    "period."),
        choice_item("external_vsync_signal", 10, 3, "External vsync signal:         ", "AAAAAAA",
                    "In the case of hsync only is generated by the camera, identify if a vsync signal is "
                    "generated by an external circuit. (ex. part sensor)"),
        more,
        choice_item("sync_video_signal_type", 18, 3, "(Sync & video) signal type:  ", "AAAAAAAAAA",
                    "Select the appropriated choice, if the analog synchr. signal is composite to the video "
                    "signal (on the same wire), or separated from the video signal."),
    };
}

FormDefinition make_sync_form() {
    FormDefinition form;
    form.id = FormId::sync;
    form.name = "sync";
    form.row = 1;
    form.col = 10;
    form.height = 22;
    form.width = 54;
    form.title = " Synchronisation signal information ";
    form.memory_text = SYNC_MEMORY_TEXT;
    form.items = main_items();
    form.background = {{3, 44, "(pclk)"},
                       {6, 3, "(From/to the camera only)"},
                       {11, 3, "(From ext. circuit, not camera)"},
                       {12, 2, "", 48},
                       {14, 3, "Digital signal characteristic:", 0, true},
                       {16, 3, "Analog signal characteristic", 0, true}};
    // The open and cancel rules work as a pair around session.run.other_outputs_required, which
    // lies outside the form copy and so has to be saved and restored separately.
    form.rules.open = open_sync_form;
    form.rules.refresh = refresh_sync_fields;
    form.rules.check = check_sync_field;
    form.rules.choice_list = sync_choice_list;
    form.rules.exit_check = check_sync_on_accept;
    form.rules.cancel = cancel_sync_form;
    return form;
}

}  // namespace

// Works out whether sync outputs exist beyond the camera's own signals. A signal outside the
// current mode counts as soon as it is an output; one that belongs to the mode counts only if it
// is both input and output. In hsync-only mode, SYC_V_OUT = 1 is enough, while SYC_H_OUT needs
// SYC_H_IN as well.
void derive_other_outputs_flag(EditorSession& session) {
    const ValueSet& v = session.form_copy;
    auto set = [&](int param) { return flag_set(v, param); };
    auto both = [&](int in, int out) { return set(in) && set(out); };
    int& flag = session.run.other_outputs_required;
    bool required = false;
    if (set(gp::SYC_MD_CSYN))
        required = set(gp::SYC_H_OUT) || set(gp::SYC_V_OUT) || both(gp::SYC_C_IN, gp::SYC_C_OUT);
    else if (set(gp::SYC_MD_HVSY))
        required = both(gp::SYC_H_IN, gp::SYC_H_OUT) || both(gp::SYC_V_IN, gp::SYC_V_OUT) || set(gp::SYC_C_OUT);
    else if (set(gp::SYC_MD_HSYN))
        required = both(gp::SYC_H_IN, gp::SYC_H_OUT) || set(gp::SYC_V_OUT) || set(gp::SYC_C_OUT);
    else if (set(gp::SYC_MD_VSYN))
        required = both(gp::SYC_V_IN, gp::SYC_V_OUT) || set(gp::SYC_H_OUT) || set(gp::SYC_C_OUT);
    else
        flag = 0;
    // The flag is raised here but not lowered: with a mode set and no extra output found, it keeps
    // its earlier value. It goes to 0 only when no mode is set.
    if (required) flag = 1;
}

bool check_sync_field(EditorSession& session, int item) {
    switch (item) {
        case SOURCE: return check_source(session);
        case FORMAT: return check_format(session);
        case LATENCY: return edgp_check_number(session, gp::SYC_CAM_LATENCY, EDGP_NUMBER_TEXT) == 1;
        case SIGNALS: return check_signals(session);
        case BLOCK_SYNC: {
            constexpr ChoicePair pairs[] = {{gp::SYC_BLK, vt::NO}, {gp::SYC_BLK, vt::YES}};
            return edgp_check_choice(session, session.form_copy, 2, pairs) == 1;
        }
        case EXTERNAL_VSYNC: return check_external_vsync(session);
        // Composite and separate are two flags, unlike the yes/no items, which store both answers
        // in one parameter.
        case SIGNAL_TYPE: {
            constexpr ChoicePair pairs[] = {{gp::SYC_COMP, vt::COMPOSITE}, {gp::SYC_SEP, vt::SEPARATE}};
            return edgp_check_choice(session, session.form_copy, 1, pairs) == 1;
        }
        // Reached by the "more" button, which holds no value to check.
        default: return true;
    }
}

std::optional<ChoiceRows> sync_choice_list(EditorSession& session, int item) {
    const ValueSet& values = session.form_copy;
    switch (item) {
        case SOURCE: return sync_rows({vt::DIGITIZER, vt::CAMERA});
        case FORMAT: return format_rows(values);
        case SIGNALS: return signals_rows(values);
        case BLOCK_SYNC: return block_sync_rows(values);
        case EXTERNAL_VSYNC: return sync_rows({vt::NO, vt::YES});
        case SIGNAL_TYPE: return signal_type_rows(values);
        // The latency is a typed number and "more" is a button, so neither has a list.
        default: return std::nullopt;
    }
}

// Returns -1 to let the form close, or the current item to keep it open.
int check_sync_on_accept(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    const int stay = session.top().current;
    const bool kind_passed = edgp_check_param(session, gp::SYC_DIG, values) == 1;
    // This message does not stop the accept by itself; it points to the detail form before the
    // checks below decide. It has to come ahead of the return for a failed SYC_DIG, or the user
    // would not get the hint in that case.
    if (directions_missing(values, kind_passed)) session.message(EDGP_GIVEN_TEXT, HINT_DIGITAL_SIGNAL);
    if (!kind_passed) return stay;
    // The signal directions, formats and polarities, then the csync pulses.
    auto passes = [&](int param) { return edgp_check_param_hint(session, param, values, HINT_DIGITAL_SIGNAL) == 1; };
    // Walks the parameter numbers from the first hsync entry to the last csync entry, so the
    // signal parameters have to stay consecutive, with SYC_H_IN first and SYC_C_ONEG last. A
    // parameter numbered outside this range needs its own call, as the pulses have below.
    for (int param = gp::SYC_H_IN; param <= gp::SYC_C_ONEG; ++param)
        if (!passes(param)) return stay;
    if (!passes(gp::VDT_SER) || !passes(gp::VDT_EQU)) return stay;
    return -1;
}

// The form is built once, on the first call, and each later call returns the same object.
const FormDefinition& sync_form_definition() {
    static const FormDefinition form = make_sync_form();
    return form;
}

}  // namespace grabtune
