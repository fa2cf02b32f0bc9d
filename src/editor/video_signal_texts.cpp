// The video signal form's display rule: what each item shows, and the flags
// of the kind of signal that is not in use cleared.
#include <string>

#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/video_signal_form.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace video_signal_item;

// The clamp period in the order it is shown.
constexpr ChoicePair CLAMP_SHOWN_FLAGS[] = {
    {gp::VDT_CLP_SYN, vt::SYNC_PULSE}, {gp::VDT_CLP_BPO, vt::BACK_PORCH}, {gp::VDT_CLP_FPO, vt::FRONT_PORCH}};

const std::string& unused() { return value_texts[vt::UNUSED]; }

void digital_texts(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    for (int item : {BUS_WIDTH, FORMAT})
        session.item_text(item) = flag_text(values, item_pairs(session, item), vt::UNKNOWN);
    for (int item = INPUT; item <= HUE; ++item) session.item_text(item) = unused();
}

std::string input_text(const ValueSet& values) {
    const std::uint32_t channel = values[gp::VDC_IN_CH].value;
    if (flag_set(values, gp::VDC_RGB_COL) && channel == 0) return value_texts[vt::RGB];
    return channel < CHANNEL_CODES ? value_texts[vt::RED + static_cast<int>(channel)] : value_texts[vt::UNKNOWN];
}

// An S-Video chrominance input other than 0 has no text of its own: the
// field keeps what it showed, and shows "unknown" where it showed nothing or
// "unused" (which would make it unreachable).
void chroma_text(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    std::string& text = session.item_text(CHROMA_INPUT);
    if (!flag_set(values, gp::VDC_SVID)) text = unused();
    else if (values[gp::VDC_IN_CH_C].value == 0) text = value_texts[vt::C_INPUT];
    else if (text.empty() || is_unused_text(text)) text = value_texts[vt::UNKNOWN];
}

void level_texts(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    session.item_text(USE_DEFAULTS) = yes_no_text(flag_set(values, gp::VDL_USE_DEFVAL));
    session.item_text(CLAMPING) = flag_text(values, CLAMP_SHOWN_FLAGS, vt::UNKNOWN);
    session.item_text(SWING) = flag_text(values, item_pairs(session, SWING), vt::UNKNOWN);
    session.item_text(AMPLITUDE) = std::to_string(values[gp::VDL_AMPL].value);
    const bool pedestal = values[gp::VDL_PEDEST].value != 0;
    session.item_text(PEDESTAL) = yes_no_text(pedestal);
    session.item_text(PEDESTAL_AMPLITUDE) = pedestal ? std::to_string(values[gp::VDL_PED_AMP].value) : unused();
    const bool colour = flag_set(values, gp::VDC_C_COLOR);
    for (int item = BRIGHTNESS; item <= HUE; ++item)
        session.item_text(item) = colour ? std::to_string(values[LEVEL_PARAMS[item - PEDESTAL_AMPLITUDE]].value)
                                         : unused();
}

void analog_texts(EditorSession& session) {
    ValueSet& values = session.form_copy;
    for (int item : {BUS_WIDTH, FORMAT})
        session.item_text(item) = group_text(values, false, item_pairs(session, item));
    values[gp::VDC_FROM_VCR].value = 0;
    session.item_text(INPUT) = input_text(values);
    chroma_text(session);
    level_texts(session);
}

}  // namespace

void rebuild_video_signal_texts(EditorSession& session) {
    session.item_text(TYPE) = flag_text(session.form_copy, item_pairs(session, TYPE), vt::UNKNOWN);
    if (flag_set(session.form_copy, gp::VDC_DIG)) digital_texts(session);
    else analog_texts(session);
}

}  // namespace grabtune
