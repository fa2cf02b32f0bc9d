// The summary form's display rule: the camera type and a summary of each
// aspect of the description as the label of the button that opens it.
#include <string>

#include "editor/exposure_timers.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace summary_item;

std::string video_signal_text(const ValueSet& values) {
    constexpr ChoicePair flags[] = {{gp::VDC_MONO, vt::SUM_MONOCHROME},   {gp::VDC_C_COLOR, vt::SUM_COMPOSITE_COLOR},
                                    {gp::VDC_RGB_COL, vt::SUM_RGB_COLOR}, {gp::VDC_SVID, vt::SUM_SVHS},
                                    {gp::VDC_YUVVID, vt::SUM_YUV},        {gp::VDC_DIG, vt::SUM_DIGITAL}};
    return flag_text(values, flags, vt::UNKNOWN);
}

std::string timings_text(const ValueSet& values) {
    constexpr ChoicePair flags[] = {{gp::VDT_STD_170, vt::SUM_RS170A}, {gp::VDT_STD_330, vt::SUM_RS330},
                                    {gp::VDT_STD_CCIR, vt::SUM_CCIR},  {gp::VDT_STD_NTSC, vt::SUM_NTSC},
                                    {gp::VDT_STD_PAL, vt::SUM_PAL}};
    return flag_text(values, flags, vt::SUM_NON_STANDARD);
}

std::string sync_text(const ValueSet& values) {
    constexpr ChoicePair kinds[] = {{gp::SYC_DIG, vt::SUM_SYNC_DIGITAL}, {gp::SYC_ANA, vt::SUM_SYNC_ANALOG}};
    constexpr ChoicePair modes[] = {{gp::SYC_MD_CSYN, vt::SUM_CSYNC}, {gp::SYC_MD_HVSY, vt::SUM_H_AND_VSYNC},
                                    {gp::SYC_MD_HSYN, vt::SUM_HSYNC}, {gp::SYC_MD_VSYN, vt::SUM_VSYNC}};
    std::string text = flag_text(values, kinds, vt::SUM_SYNC_UNKNOWN);
    if (!flag_set(values, gp::SYC_DIG) && !flag_set(values, gp::SYC_ANA)) return text;
    for (const ChoicePair& mode : modes)
        if (flag_set(values, mode.index)) return text + value_texts[mode.text];
    return text;
}

std::string exposure_text(const ValueSet& values) {
    if (!exposure_clock_set(values)) return value_texts[vt::SUM_NOT_USED];
    constexpr ChoicePair modes[] = {{gp::EXP_MD_PERD, vt::SUM_PERIODIC}, {gp::EXP_MD_W_TRG, vt::SUM_ON_TRIGGER}};
    return flag_text(values, modes, vt::SUM_UNKNOWN_TYPE);
}

}  // namespace

void rebuild_summary_texts(EditorSession& session) {
    const ValueSet& values = session.editor_copy;
    session.item_text(CAMERA_TYPE) = flag_text(values, item_pairs(session, CAMERA_TYPE), vt::UNKNOWN);
    session.item_text(VIDEO_SIGNAL) = video_signal_text(values);
    session.item_text(TIMINGS) = timings_text(values);
    session.item_text(PIXEL_CLOCK) = frequency_text(values[gp::PCK_FREQ].value);
    session.item_text(SYNC) = sync_text(values);
    session.item_text(EXPOSURE) = exposure_text(values);
    const bool triggered = flag_set(values, gp::GRB_MD_W_TRG);
    session.item_text(GRAB) = value_texts[triggered ? vt::SUM_WITH_TRIGGER : vt::SUM_CONTINUOUS];
}

}  // namespace grabtune
