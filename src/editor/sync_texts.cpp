// The display texts of both synchronisation forms, and the flags that the
// display clears because they do not apply.
#include <initializer_list>

#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/sync_common.hpp"
#include "editor/sync_form.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace sync_detail_item;

void clear(ValueSet& values, std::initializer_list<int> params) {
    for (int param : params) values[param].value = 0;
}

// Format and polarity of one side of a signal; a side not in use shows
// "unused" and its four flags are cleared.
void side_texts(ValueSet& values, const SyncSide& side, std::string& format, std::string& polarity) {
    const bool used = flag_set(values, side.direction);
    const ChoicePair formats[] = {{side.ttl, vt::TTL}, {side.rs422, vt::RS_422}};
    const ChoicePair polarities[] = {{side.positive, vt::POS_EDGE_TRIG}, {side.negative, vt::NEG_EDGE_TRIG}};
    format = group_text(values, used, formats);
    polarity = group_text(values, used, polarities);
}

std::string io_text(const ValueSet& values, const SyncGroup& group) {
    const bool in = flag_set(values, group.in.direction), out = flag_set(values, group.out.direction);
    return value_texts[in && out ? vt::IN_AND_OUT : in ? vt::INPUT : out ? vt::OUTPUT : vt::NOT_USED];
}

// The five texts of group `g` of the detail form. A closed group shows
// "unused" throughout: its directions are cleared, and with them its sides.
void group_texts(ValueSet& values, int g, bool open, std::array<std::string, COUNT>& texts) {
    const SyncGroup& group = sync_groups[g];
    std::string* item = &texts[IO_TYPE + GROUP_ITEMS * g];
    if (!open) clear(values, {group.in.direction, group.out.direction});
    item[0] = open ? io_text(values, group) : value_texts[vt::UNUSED];
    side_texts(values, group.in, item[1], item[2]);
    side_texts(values, group.out, item[3], item[4]);
}

void main_texts(ValueSet& values, std::array<std::string, sync_item::COUNT>& texts) {
    using namespace sync_item;
    constexpr ChoicePair kinds[] = {{gp::SYC_DIG, vt::DIGITAL}, {gp::SYC_ANA, vt::ANALOG}};
    texts[FORMAT] = flag_text(values, kinds, vt::UNKNOWN);
    texts[SOURCE] = value_texts[camera_generates_sync(values) ? vt::CAMERA : vt::DIGITIZER];
    texts[LATENCY] = camera_generates_sync(values) ? value_texts[vt::UNUSED]
                                                   : std::to_string(values[gp::SYC_CAM_LATENCY].value);
    texts[SIGNALS] = flag_text(values, SYNC_MODE_FLAGS, vt::UNKNOWN);
    texts[BLOCK_SYNC] = yes_no_text(flag_set(values, gp::SYC_BLK));
    if (flag_set(values, gp::SYC_MD_HSYN)) {
        texts[EXTERNAL_VSYNC] = yes_no_text(flag_set(values, gp::SYC_EXT_VSY));
    } else {
        texts[EXTERNAL_VSYNC] = value_texts[vt::UNUSED];
        clear(values, {gp::SYC_EXT_VSY});
    }
    texts[MORE] = SYNC_MORE_LABEL;
}

void analog_texts(ValueSet& values, SyncTexts& texts) {
    texts.main[sync_item::SIGNAL_TYPE] = group_text(values, flag_set(values, gp::SYC_ANA), SIGNAL_TYPE_FLAGS);
    // Serration and equalisation belong to an output csync; without one
    // they keep their values.
    const bool csync_out = flag_set(values, gp::SYC_C_OUT);
    texts.detail[SERRATION] = csync_out ? yes_no_text(flag_set(values, gp::VDT_SER)) : value_texts[vt::UNUSED];
    texts.detail[EQUALISATION] = csync_out ? yes_no_text(flag_set(values, gp::VDT_EQU)) : value_texts[vt::UNUSED];
}

}  // namespace

SyncTexts rebuild_sync_texts(EditorSession& session) {
    ValueSet& values = session.form_copy;
    SyncTexts texts;
    main_texts(values, texts.main);
    const bool other_outputs = session.run.other_outputs_required;
    texts.detail[OTHER_OUTPUTS] = yes_no_text(other_outputs);
    for (int g = 0; g < static_cast<int>(sync_groups.size()); ++g)
        group_texts(values, g, other_outputs || is_camera_group(values, g), texts.detail);
    analog_texts(values, texts);
    return texts;
}

void refresh_sync_fields(EditorSession& session) {
    const SyncTexts texts = rebuild_sync_texts(session);
    for (int i = 0; i < sync_item::COUNT; ++i) session.item_text(i) = texts.main[i];
}

void refresh_sync_detail_fields(EditorSession& session) {
    const SyncTexts texts = rebuild_sync_texts(session);
    for (int i = 0; i < COUNT; ++i) session.item_text(i) = texts.detail[i];
}

}  // namespace grabtune
