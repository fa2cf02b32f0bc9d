// The video signal form's rules: the checks and lists of its items that do
// more than their pairs.
#include <new>
#include <string>

#include "editor/form_context.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/video_signal_form.hpp"
#include "model/capability_options.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace video_signal_item;

constexpr ChoicePair channel_pairs[] = {
    {gp::VDC_IN_CH, vt::RED}, {gp::VDC_IN_CH, vt::GREEN}, {gp::VDC_IN_CH, vt::BLUE}, {gp::VDC_IN_CH, vt::Y_INPUT}};
constexpr ChoicePair rgb_channel_pair[] = {{gp::VDC_IN_CH, vt::RGB}};
// The timing each clamp period needs long enough, in the order of the
// clamping item's pairs.
constexpr int clamp_timings[] = {gp::VDT_HBPORCH, gp::VDT_HFPORCH, gp::VDT_HSYNC};

// The analog kinds with the option that lists their input channels.
struct KindInput {
    int flag;
    int option;
};
constexpr KindInput kind_inputs[] = {{gp::VDC_MONO, opt::MONO_INPUT_AVAIL},
                                     {gp::VDC_C_COLOR, opt::CCOL_INPUT_AVAIL},
                                     {gp::VDC_RGB_COL, opt::RGB_INPUT_AVAIL},
                                     {gp::VDC_SVID, opt::SVID_INPUT_AVAIL},
                                     {gp::VDC_YUVVID, opt::YUV_INPUT_AVAIL}};

struct LevelDefault {
    int param;
    std::uint32_t value;
};
constexpr LevelDefault level_defaults[] = {{gp::VDL_POS_SWG, 1}, {gp::VDL_NEG_SWG, 0},  {gp::VDL_BTH_SWG, 0},
                                           {gp::VDL_AMPL, 700},  {gp::VDL_PED_AMP, 50}, {gp::VDL_BRGHT, 50},
                                           {gp::VDL_CONTR, 50},  {gp::VDL_SATUR, 50},   {gp::VDL_HUE, 50}};

// A new kind of signal may leave the timings, synchronisation and pixel
// clock wrong; each is named with its menu, and the change stays.
void type_hints(FormContext& session) {
    const ValueSet& values = session.form_copy;
    check_param_hint(session, gp::VDT_NOVERT, values, HINT_VIDEO_TIMINGS);
    if (check_param_hint(session, gp::SYC_DIG, values, HINT_SYNCHRONISATION))
        check_param_hint(session, gp::SYC_SEP, values, HINT_SYNCHRONISATION);
    check_param_hint(session, gp::PCK_FREQ, values, HINT_VIDEO_TIMINGS);
    check_param_hint(session, gp::PCK_USE_OUT, values, HINT_PIXEL_CLOCK);
    check_param_hint(session, gp::VDT_VTOTAL, values, HINT_VIDEO_TIMINGS);
}

// The clamp period needs its timing long enough; "unused" sets no period.
void clamp_hint(FormContext& session) {
    const std::span<const ChoicePair> flags = item_pairs(session, CLAMPING);
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (flag_set(session.form_copy, flags[k].index)) {
            check_param_hint(session, clamp_timings[k], session.form_copy, HINT_VIDEO_TIMINGS);
            return;
        }
}

bool levels_changed(FormContext& session) {
    update_use_default_flag(session.form_copy);
    return true;
}

// The channel rows of an input option: its list, or its value as the one
// channel; "RGB" for every row of an RGB signal. A code without a text
// shows `error` and gives no list, and so does a list of rows that cannot
// be made.
std::optional<ChoiceRows> channel_list(FormContext& session, int option, int codes, int first_text, bool rgb,
                                       std::string_view error) {
    const bool listed = capability_options[option].list.has_value();
    const int count = listed ? option_list_count(option) : 1;
    ChoiceRows list;
    try {
        list.rows.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        session.message(EDGP_GIVEN_TEXT, "Insufficient memory to get the analog input choice list!!");
        return std::nullopt;
    }
    for (int k = 0; k < count; ++k) {
        const std::uint32_t code = listed ? option_list_value(option, k + 1) : option_value(option);
        if (!rgb && code >= static_cast<std::uint32_t>(codes)) {
            session.message(EDGP_GIVEN_TEXT, error);
            return std::nullopt;
        }
        list.rows.push_back(value_texts[rgb ? vt::RGB : first_text + static_cast<int>(code)]);
    }
    return list;
}

}  // namespace

bool check_video_type(FormContext& session, int item) {
    if (!check_item_choice(session, item)) return false;
    type_hints(session);
    return true;
}

bool check_clamping(FormContext& session, int item) {
    if (!check_item_choice(session, item)) return false;
    clamp_hint(session);
    return true;
}

// "yes" puts back the default levels, whatever was typed before, and the
// gain that suits the default amplitude (a refusal of that gain shows its
// message; the field and the defaults stay accepted).
bool check_use_defaults(FormContext& session, int item) {
    if (!check_item_choice(session, item)) return false;
    if (!item_reads(session, item, {vt::YES})) return true;
    for (const LevelDefault& level : level_defaults) session.form_copy[level.param].value = level.value;
    select_video_gain(session);
    return true;
}

bool check_input(FormContext& session, int) {
    const bool rgb = flag_set(session.form_copy, gp::VDC_RGB_COL);
    const std::span<const ChoicePair> pairs = rgb ? std::span<const ChoicePair>(rgb_channel_pair) : channel_pairs;
    return check_choice(session, CheckMode::position, pairs);
}

bool check_level_choice(FormContext& session, int item) {
    return check_item_choice(session, item) && levels_changed(session);
}

bool check_level_number(FormContext& session, int item) {
    return edgp_check_number(session, LEVEL_PARAMS[item - PEDESTAL_AMPLITUDE], NumberKind::text) &&
           levels_changed(session);
}

bool check_amplitude(FormContext& session, int) {
    return edgp_check_number(session, gp::VDL_AMPL, NumberKind::text) && select_video_gain(session) &&
           levels_changed(session);
}

// Without a kind of analog signal there is no input option to list from.
std::optional<ChoiceRows> input_list(FormContext& session, int) {
    const ValueSet& values = session.form_copy;
    for (const KindInput& kind : kind_inputs)
        if (flag_set(values, kind.flag))
            return channel_list(session, kind.option, CHANNEL_CODES, vt::RED, flag_set(values, gp::VDC_RGB_COL),
                                "Internal error: edgp chlist vid. sign. input not supported.");
    return std::nullopt;
}

std::optional<ChoiceRows> chroma_list(FormContext& session, int) {
    return channel_list(session, opt::CHROMI_IN_AVAIL, 1, vt::C_INPUT, false,
                        "Internal error: edgp chlist vid chrom. input not supported.");
}

}  // namespace grabtune
