#include "editor/sync_common.hpp"

#include "camera/rules_sync.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

// The index is the group number that is_camera_group and the detail form use, so the order hsync,
// vsync, csync is fixed. Entries are matched by position: each side gives its direction, two
// formats and two polarities, then the options for those formats and polarities in the same order.
const std::array<SyncGroup, 3> sync_groups{{
    {{gp::SYC_H_IN, gp::SYC_H_ITTL, gp::SYC_H_I422, gp::SYC_H_IPOS, gp::SYC_H_INEG, opt::HSYN_IN_TTL_AV,
      opt::HSYN_IN_RS422_AV, opt::HSYN_IN_POS_POL_AV, opt::HSYN_IN_NEG_POL_AV},
     {gp::SYC_H_OUT, gp::SYC_H_OTTL, gp::SYC_H_O422, gp::SYC_H_OPOS, gp::SYC_H_ONEG, opt::HSYN_OUT_TTL_AV,
      opt::HSYN_OUT_RS422_AV, opt::HSYN_OUT_POS_POL_AV, opt::HSYN_OUT_NEG_POL_AV},
     opt::SYC_HSY_MAY_I_AND_O},
    {{gp::SYC_V_IN, gp::SYC_V_ITTL, gp::SYC_V_I422, gp::SYC_V_IPOS, gp::SYC_V_INEG, opt::VSYN_IN_TTL_AV,
      opt::VSYN_IN_RS422_AV, opt::VSYN_IN_POS_POL_AV, opt::VSYN_IN_NEG_POL_AV},
     {gp::SYC_V_OUT, gp::SYC_V_OTTL, gp::SYC_V_O422, gp::SYC_V_OPOS, gp::SYC_V_ONEG, opt::VSYN_OUT_TTL_AV,
      opt::VSYN_OUT_RS422_AV, opt::VSYN_OUT_POS_POL_AV, opt::VSYN_OUT_NEG_POL_AV},
     opt::SYC_VSY_MAY_I_AND_O},
    {{gp::SYC_C_IN, gp::SYC_C_ITTL, gp::SYC_C_I422, gp::SYC_C_IPOS, gp::SYC_C_INEG, opt::CSYN_IN_TTL_AV,
      opt::CSYN_IN_RS422_AV, opt::CSYN_IN_POS_POL_AV, opt::CSYN_IN_NEG_POL_AV},
     {gp::SYC_C_OUT, gp::SYC_C_OTTL, gp::SYC_C_O422, gp::SYC_C_OPOS, gp::SYC_C_ONEG, opt::CSYN_OUT_TTL_AV,
      opt::CSYN_OUT_RS422_AV, opt::CSYN_OUT_POS_POL_AV, opt::CSYN_OUT_NEG_POL_AV},
     opt::SYC_CSY_MAY_I_AND_O},
}};

// The camera groups are the signals the validation rules call used.
bool is_camera_group(const ValueSet& values, int group) {
    if (group == HSYNC_GROUP) return hsync_used(values);
    if (group == VSYNC_GROUP) return vsync_used(values);
    return csync_used(values);
}

bool camera_generates_sync(const ValueSet& values) { return flag_set(values, gp::SYC_CAM_GEN); }

bool driven_to_digitizer(const ValueSet& values, int group) {
    return camera_generates_sync(values) ||
           (group == VSYNC_GROUP && flag_set(values, gp::SYC_MD_HSYN) && flag_set(values, gp::SYC_EXT_VSY));
}

const AnalogVideoOptions* analog_video_options(const ValueSet& values) {
    struct Kind {
        int flag;
        bool alternated_grab;  // only with VDC_ALT_GRAB = 1
        AnalogVideoOptions options;
    };
    static constexpr Kind kinds[] = {
        {gp::VDC_MONO, true, {opt::SYC_DIG_ON_MONOHI_AV, opt::SYC_ASEP_O_MONOHI_AV}},
        {gp::VDC_MONO, false, {opt::SYC_DIG_ON_MONO_AV, opt::SYC_ASEP_O_MONO_AV}},
        {gp::VDC_C_COLOR, false, {opt::SYC_DIG_ON_CCOL_AV, opt::SYC_ASEP_O_CCOL_AV}},
        {gp::VDC_RGB_COL, false, {opt::SYC_DIG_ON_RGB_AV, opt::SYC_ASEP_O_RGB_AV}},
        {gp::VDC_SVID, false, {opt::SYC_DIG_ON_SVID_AV, opt::SYC_ASEP_O_SVID_AV}},
        {gp::VDC_YUVVID, false, {opt::SYC_DIG_ON_YUV_AV, opt::SYC_ASEP_O_YUV_AV}},
    };
    for (const Kind& kind : kinds)
        if (flag_set(values, kind.flag) && (!kind.alternated_grab || flag_set(values, gp::VDC_ALT_GRAB)))
            return &kind.options;
    return nullptr;
}

ChoiceRows sync_rows(std::initializer_list<int> slots) {
    ChoiceRows list;
    for (int slot : slots) list.rows.push_back(value_texts[slot]);
    return list;
}

}  // namespace grabtune
