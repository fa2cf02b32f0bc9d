// The main synchronisation form's rules: the flag derived when it opens,
// the checks and lists of its items that do more than their pairs, and its
// exit check. The texts are in sync_texts.cpp.
#include <any>
#include <string_view>

#include "editor/form_context.hpp"
#include "editor/pll_limits.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/sync_common.hpp"
#include "editor/sync_form.hpp"
#include "model/capability_options.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace sync_item;

// other_outputs_required as it was when the form opened: cancelling the form
// drops what the detail form set with the rest of the form copy.
struct SyncFormState {
    bool other_outputs_required = false;
};

// The kind of sync the digitizer can take with the source and video type.
bool format_allowed(const ValueSet& values) {
    if (flag_set(values, gp::SYC_ANA)) {
        if (!camera_generates_sync(values)) return false;
        return !flag_set(values, gp::VDC_DIG) || option_available(opt::SYC_ANAL_O_DIGVID_AV);
    }
    if (!camera_generates_sync(values)) return true;
    const AnalogVideoOptions* video = analog_video_options(values);
    return video == nullptr || option_value(video->digital_sync) != 0;
}

bool no_direction(const ValueSet& values) {
    for (const SyncGroup& group : sync_groups)
        if (values[group.in.direction].value != 0 || values[group.out.direction].value != 0) return false;
    return true;
}

// Digital sync whose signals lack a direction: the detail form corrects it.
bool directions_missing(const ValueSet& values, bool kind_passed) {
    if (!flag_set(values, gp::SYC_DIG)) return false;
    if (!kind_passed && no_direction(values)) return true;
    for (int g = 0; g < static_cast<int>(sync_groups.size()); ++g) {
        const SyncGroup& group = sync_groups[g];
        if (is_camera_group(values, g) && !flag_set(values, group.in.direction) &&
            !flag_set(values, group.out.direction))
            return true;
    }
    return false;
}

}  // namespace

void open_sync_form(FormContext& session) {
    session.state() = SyncFormState{session.run.other_outputs_required};
    derive_other_outputs_flag(session);
}

void cancel_sync_form(FormContext& session) {
    session.run.other_outputs_required = std::any_cast<SyncFormState&>(session.state()).other_outputs_required;
}

void derive_other_outputs_flag(FormContext& session) {
    const ValueSet& v = session.form_copy;
    auto set = [&](int param) { return flag_set(v, param); };
    auto both = [&](int in, int out) { return set(in) && set(out); };
    bool& flag = session.run.other_outputs_required;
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
        flag = false;
    if (required) flag = true;
}

bool check_sync_source(FormContext& session, int item) {
    if (!check_item_choice(session, item)) return false;
    session.form_copy[gp::SYC_CAM_R_AND_G].value = 0;
    return check_pll_limits(session);
}

// The flags keep what the text set, also when the combination is refused.
bool check_sync_format(FormContext& session, int item) {
    ValueSet& values = session.form_copy;
    const bool digital = item_reads(session, item, {vt::DIGITAL});
    if (!digital && !item_reads(session, item, {vt::ANALOG})) return refuse(session);
    values[gp::SYC_DIG].value = digital ? 1 : 0;
    values[gp::SYC_ANA].value = digital ? 0 : 1;
    return format_allowed(values) || refuse(session);
}

// Both kinds where the digitizer allows the other one beside the kind the
// video type implies; both when no video type is set.
std::optional<ChoiceRows> sync_format_list(FormContext& session, int) {
    const ValueSet& values = session.form_copy;
    const ChoiceRows both = sync_rows({vt::DIGITAL, vt::ANALOG});
    if (!camera_generates_sync(values)) return sync_rows({vt::DIGITAL});
    if (flag_set(values, gp::VDC_DIG))
        return option_available(opt::SYC_ANAL_O_DIGVID_AV) ? both : sync_rows({vt::DIGITAL});
    const AnalogVideoOptions* video = analog_video_options(values);
    if (video == nullptr) return both;
    return option_available(video->digital_sync) ? both : sync_rows({vt::ANALOG});
}

bool check_latency(FormContext& session, int) {
    return edgp_check_number(session, gp::SYC_CAM_LATENCY, NumberKind::text);
}

// Analog sync is composite: "csync" sets its flag and clears the others.
bool check_sync_signals(FormContext& session, int) {
    constexpr ChoicePair analog[] = {{gp::SYC_MD_CSYN, vt::CSYNC},
                                     {gp::SYC_MD_HVSY, vt::CSYNC},
                                     {gp::SYC_MD_HSYN, vt::CSYNC},
                                     {gp::SYC_MD_VSYN, vt::CSYNC}};
    if (flag_set(session.form_copy, gp::SYC_ANA)) return check_choice(session, CheckMode::flags, analog);
    if (!flag_set(session.form_copy, gp::SYC_DIG)) return true;
    return check_choice(session, CheckMode::flags, SYNC_MODE_FLAGS);
}

std::optional<ChoiceRows> sync_signals_list(FormContext& session, int) {
    if (flag_set(session.form_copy, gp::SYC_ANA)) return sync_rows({vt::CSYNC});
    if (flag_set(session.form_copy, gp::SYC_DIG)) return edgp_choice_list(ListFilter::all, SYNC_MODE_FLAGS);
    return std::nullopt;
}

std::optional<ChoiceRows> block_sync_list(FormContext& session, int) {
    const int yes_option = camera_generates_sync(session.form_copy) ? opt::SYC_BLK_IN_AV : opt::SYC_BLK_OUT_AV;
    return edgp_choice_list(ListFilter::available, no_yes_options(yes_option));
}

// A rule that disagrees with the video timings leaves the value stored and
// points to that form; a text that is no choice is refused.
bool check_external_vsync(FormContext& session, int item) {
    const bool known = item_reads(session, item, {vt::NO, vt::YES});
    if (check_item_choice(session, item)) return true;
    if (!known) return false;
    session.message(EDGP_GIVEN_TEXT, HINT_VIDEO_TIMINGS);
    return true;
}

std::optional<ChoiceRows> signal_type_list(FormContext& session, int) {
    const ValueSet& values = session.form_copy;
    if (flag_set(values, gp::VDC_DIG)) return sync_rows({vt::SEPARATE});
    const AnalogVideoOptions* video = analog_video_options(values);
    if (video != nullptr && option_available(video->separate_sync)) return sync_rows({vt::COMPOSITE, vt::SEPARATE});
    return sync_rows({vt::COMPOSITE});
}

int check_sync_on_accept(FormContext& session) {
    const ValueSet& values = session.form_copy;
    const int stay = session.current();
    const bool kind_passed = edgp_check_param(session, gp::SYC_DIG, values);
    if (directions_missing(values, kind_passed)) session.message(EDGP_GIVEN_TEXT, HINT_DIGITAL_SIGNAL);
    if (!kind_passed) return stay;
    // The signal directions, formats and polarities, then the csync pulses.
    auto passes = [&](int param) { return check_param_hint(session, param, values, HINT_DIGITAL_SIGNAL); };
    for (int param = gp::SYC_H_IN; param <= gp::SYC_C_ONEG; ++param)
        if (!passes(param)) return stay;
    if (!passes(gp::VDT_SER) || !passes(gp::VDT_EQU)) return stay;
    return -1;
}

}  // namespace grabtune
