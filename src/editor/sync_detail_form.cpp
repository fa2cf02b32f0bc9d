// The digital sync detail form, opened by the main synchronisation form's
// " more ... " button: direction, format and polarity of hsync, vsync and
// csync at the digitizer, and the pulses of an output csync. It works on the
// main form's form copy; cancelling it puts back what it changed.
#include <any>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "editor/edgp.hpp"
#include "editor/session.hpp"
#include "editor/sync_common.hpp"
#include "editor/sync_form.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

using namespace sync_detail_item;

// The values as the form found them, put back when it is cancelled.
struct SyncDetailState {
    std::array<std::uint32_t, GENERAL_PARAMETER_COUNT> values{};
    int other_outputs_required = 0;
};

void open_detail_form(EditorSession& session) {
    SyncDetailState state;
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) state.values[i] = session.form_copy[i].value;
    state.other_outputs_required = session.run.other_outputs_required;
    session.top().state = state;
}

void cancel_detail_form(EditorSession& session) {
    const SyncDetailState& state = std::any_cast<SyncDetailState&>(session.top().state);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) session.form_copy[i].value = state.values[i];
    session.run.other_outputs_required = state.other_outputs_required;
}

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
        return edgp_check_choice(session, values, 1, in_pass) && edgp_check_choice(session, values, 1, out_pass);
    }
    values[group.in.direction].value = 0;
    const ChoicePair pairs[] = {{group.out.direction, vt::OUTPUT}, {EDGP_NONE, vt::NOT_USED}};
    return edgp_check_choice(session, values, 1, pairs);
}

// The two choices of a format or polarity item: its side's flags (or, for
// its list, the options that allow them) with their texts.
std::array<ChoicePair, 2> side_pairs(int item, bool options) {
    const int role = role_of(item);
    const SyncGroup& group = sync_groups[group_of(item)];
    const SyncSide& s = role == IN_FORMAT || role == IN_POLARITY ? group.in : group.out;
    if (role == IN_FORMAT || role == OUT_FORMAT)
        return {{{options ? s.ttl_av : s.ttl, vt::TTL}, {options ? s.rs422_av : s.rs422, vt::RS_422}}};
    return {{{options ? s.positive_av : s.positive, vt::POS_EDGE_TRIG},
             {options ? s.negative_av : s.negative, vt::NEG_EDGE_TRIG}}};
}

bool check_group_item(EditorSession& session, int item) {
    const int g = group_of(item);
    if (role_of(item) == IO_TYPE) return check_io_type(session, sync_groups[g], is_camera_group(session.form_copy, g));
    return edgp_check_choice(session, session.form_copy, 1, side_pairs(item, false)) == 1;
}

bool check_pulses(EditorSession& session, int param) {
    const ChoicePair pairs[] = {{param, vt::NO}, {param, vt::YES}};
    return edgp_check_choice(session, session.form_copy, 2, pairs) == 1;
}

// The camera's own signal is an input when it reaches the digitizer, else
// an output; a signal only for other circuits is an output or not used.
ChoiceRows io_rows(EditorSession& session, int g) {
    const ValueSet& values = session.form_copy;
    if (!is_camera_group(values, g)) return sync_rows({vt::OUTPUT, vt::NOT_USED});
    if (!driven_to_digitizer(values, g)) return sync_rows({vt::OUTPUT});
    const bool both = session.run.other_outputs_required == 1 && option_available(sync_groups[g].may_in_and_out);
    return both ? sync_rows({vt::INPUT, vt::IN_AND_OUT}) : sync_rows({vt::INPUT});
}

// Formats and polarities: those the digitizer supports on that side.
ChoiceRows group_rows(EditorSession& session, int item) {
    if (role_of(item) == IO_TYPE) return io_rows(session, group_of(item));
    return edgp_choice_list(1, side_pairs(item, true));
}

constexpr const char* IO_TYPE_HELP =
    "If the synchr. signal is input and/or output to/from the digitizer, select the appropriated choice.";

// The five items of a signal group, at the rows below its title.
void add_group(std::vector<ItemSpec>& items, const char* const names[GROUP_ITEMS], int title_row) {
    items.push_back(choice_item(names[0], title_row, 12, "I/O type:  ", "XXXXXXXXX", IO_TYPE_HELP));
    items.push_back(choice_item(names[1], title_row + 1, 6, "Format:    ", "XXXXXXX"));
    items.push_back(choice_item(names[2], title_row + 2, 6, "Polarity:  ", "AAAAAAAAAAAAAAA"));
    items.push_back(choice_item(names[3], title_row + 1, 38, "Format:    ", "XXXXXXX"));
    items.push_back(choice_item(names[4], title_row + 2, 38, "Polarity:  ", "AAAAAAAAAAAAAAA"));
}

std::vector<ItemSpec> detail_items() {
    static const char* const hsync[] = {"hsync_io_type", "hsync_in_format", "hsync_in_polarity", "hsync_out_format",
                                        "hsync_out_polarity"};
    static const char* const vsync[] = {"vsync_io_type", "vsync_in_format", "vsync_in_polarity", "vsync_out_format",
                                        "vsync_out_polarity"};
    static const char* const csync[] = {"csync_io_type", "csync_in_format", "csync_in_polarity", "csync_out_format",
                                        "csync_out_polarity"};
    std::vector<ItemSpec> items;
    items.push_back(choice_item("other_digital_output_signal_require", 1, 3,
                                "Other digital output signal require:  ", "AAAA",
                                "Identify if other digital signals are required in the digitizer-camera "
                                "interface. (send to external circuit, other than camera)"));
    add_group(items, hsync, 4);
    add_group(items, vsync, 8);
    add_group(items, csync, 12);
    items.push_back(choice_item("serr_pulses", 18, 3, "Serr. pulses:  ", "AAAAAAA",
                                "Identify if the serration pulses are required in the digital output csync "
                                "signal"));
    items.push_back(choice_item("equal_pulses", 18, 28, "Equal. pulses:  ", "AAAAAAA",
                                "Identify if the equalization pulses are required in the digital output "
                                "csync signal"));
    return items;
}

std::vector<BackgroundSpec> detail_background() {
    std::vector<BackgroundSpec> background = {{2, 3, "(To ext. circuit, other than camera)"},
                                              {4, 34, "(I/O refer to/from digitizer)"},
                                              {16, 3, "Digital output csync characteristic", 0, true}};
    const char* const titles[] = {"Hsync", "Vsync", "Csync"};
    for (int g = 0; g < 3; ++g) {
        const int row = 4 + 4 * g;
        background.push_back({row, 3, titles[g], 0, true});
        background.push_back({row + 1, 3, "In"});
        background.push_back({row + 1, 34, "Out"});
    }
    return background;
}

FormDefinition make_detail_form() {
    FormDefinition form;
    form.id = FormId::sync_detail;
    form.name = "sync_detail";
    form.row = 1;
    form.col = 7;
    form.height = 22;
    form.width = 67;
    form.title = " Digital synchro. signal characteristic ";
    form.memory_text = SYNC_MEMORY_TEXT;
    form.items = detail_items();
    form.background = detail_background();
    form.shares_parent_values = true;
    form.rules.open = open_detail_form;
    form.rules.refresh = refresh_sync_detail_fields;
    form.rules.check = check_sync_detail_field;
    form.rules.choice_list = sync_detail_choice_list;
    form.rules.cancel = cancel_detail_form;
    return form;
}

}  // namespace

bool check_sync_detail_field(EditorSession& session, int item) {
    if (item == OTHER_OUTPUTS) return edgp_check_yes_no(session, item, session.run.other_outputs_required);
    if (item == SERRATION) return check_pulses(session, gp::VDT_SER);
    if (item == EQUALISATION) return check_pulses(session, gp::VDT_EQU);
    return check_group_item(session, item);
}

std::optional<ChoiceRows> sync_detail_choice_list(EditorSession& session, int item) {
    if (item == OTHER_OUTPUTS) return sync_rows({vt::NO, vt::YES});
    // Without the feature only "no" passes the rule.
    if (item == SERRATION) return sync_no_yes_rows(opt::VDT_SERRATION_AVAIL);
    if (item == EQUALISATION) return sync_no_yes_rows(opt::VDT_EQUALIZAT_AVAIL);
    return group_rows(session, item);
}

const FormDefinition& sync_detail_form_definition() {
    static const FormDefinition form = make_detail_form();
    return form;
}

}  // namespace grabtune
