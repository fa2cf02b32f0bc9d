// The digital sync detail form's rules: the checks and lists of the signal
// groups' items, the other outputs' flag, and the opening and cancel that
// put back what the form changed in the main form's form copy.
#include <any>
#include <array>
#include <cstdint>

#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/sync_common.hpp"
#include "editor/sync_form.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

using namespace sync_detail_item;

// The values as the form found them, put back when it is cancelled.
struct SyncDetailState {
    std::array<std::uint32_t, GENERAL_PARAMETER_COUNT> values{};
    bool other_outputs_required = false;
};

// The signal group of an item of rows 4 to 14, and the item's place in it.
int group_of(int item) { return (item - IO_TYPE) / GROUP_ITEMS; }
int role_of(int item) { return IO_TYPE + (item - IO_TYPE) % GROUP_ITEMS; }

// A camera group's direction is set in two passes, the input flag, then the
// output flag; any other group can only be an output.
bool check_io_type(EditorSession& session, const SyncGroup& group, bool camera_group) {
    ValueSet& values = session.form_copy;
    if (camera_group) {
        const int in = group.in.direction, out = group.out.direction;
        const ChoicePair in_pass[] = {{in, vt::INPUT}, {out, vt::OUTPUT}, {in, vt::IN_AND_OUT}};
        const ChoicePair out_pass[] = {{EDGP_NONE, vt::INPUT}, {out, vt::OUTPUT}, {out, vt::IN_AND_OUT}};
        return check_choice(session, CheckMode::flags, in_pass) && check_choice(session, CheckMode::flags, out_pass);
    }
    values[group.in.direction].value = 0;
    const ChoicePair pairs[] = {{group.out.direction, vt::OUTPUT}, {EDGP_NONE, vt::NOT_USED}};
    return check_choice(session, CheckMode::flags, pairs);
}

// The two choices of a format or polarity item: its side's flags (or, for
// its list, the options that allow them) with their texts.
Pair2 side_pairs(int item, bool options) {
    const int role = role_of(item);
    const SyncGroup& group = sync_groups[group_of(item)];
    const SyncSide& s = role == IN_FORMAT || role == IN_POLARITY ? group.in : group.out;
    if (role == IN_FORMAT || role == OUT_FORMAT)
        return {{{options ? s.ttl_av : s.ttl, vt::TTL}, {options ? s.rs422_av : s.rs422, vt::RS_422}}};
    return {{{options ? s.positive_av : s.positive, vt::POS_EDGE_TRIG},
             {options ? s.negative_av : s.negative, vt::NEG_EDGE_TRIG}}};
}

// The camera's own signal is an input when it reaches the digitizer, else
// an output; a signal only for other circuits is an output or not used.
ChoiceRows io_rows(EditorSession& session, int g) {
    const ValueSet& values = session.form_copy;
    if (!is_camera_group(values, g)) return sync_rows({vt::OUTPUT, vt::NOT_USED});
    if (!driven_to_digitizer(values, g)) return sync_rows({vt::OUTPUT});
    const bool both = session.run.other_outputs_required && option_available(sync_groups[g].may_in_and_out);
    return both ? sync_rows({vt::INPUT, vt::IN_AND_OUT}) : sync_rows({vt::INPUT});
}

}  // namespace

void open_sync_detail_form(EditorSession& session) {
    SyncDetailState state;
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) state.values[i] = session.form_copy[i].value;
    state.other_outputs_required = session.run.other_outputs_required;
    session.top().state = state;
}

void cancel_sync_detail_form(EditorSession& session) {
    const SyncDetailState& state = std::any_cast<SyncDetailState&>(session.top().state);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) session.form_copy[i].value = state.values[i];
    session.run.other_outputs_required = state.other_outputs_required;
}

bool check_other_outputs(EditorSession& session, int item) {
    return check_yes_no(session, item, session.run.other_outputs_required);
}

bool check_sync_group_item(EditorSession& session, int item) {
    const int g = group_of(item);
    if (role_of(item) == IO_TYPE) return check_io_type(session, sync_groups[g], is_camera_group(session.form_copy, g));
    return check_choice(session, CheckMode::flags, side_pairs(item, false));
}

// Formats and polarities: those the digitizer supports on that side.
std::optional<ChoiceRows> sync_group_list(EditorSession& session, int item) {
    if (role_of(item) == IO_TYPE) return io_rows(session, group_of(item));
    return edgp_choice_list(ListFilter::available, side_pairs(item, true));
}

}  // namespace grabtune
