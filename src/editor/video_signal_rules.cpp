// The video signal form's rules: its texts, field checks and choice lists.
#include <array>
#include <new>
#include <string>

#include "editor/edgp.hpp"
#include "editor/session.hpp"
#include "editor/value_text_slots.hpp"
#include "editor/video_signal_form.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace video_signal_item;

constexpr ChoicePair type_flags[] = {{gp::VDC_DIG, vt::DIGITAL_VIDEO},     {gp::VDC_MONO, vt::MONOCHROME},
                                     {gp::VDC_C_COLOR, vt::COMPOSITE_COLOR}, {gp::VDC_RGB_COL, vt::RGB_COLOR},
                                     {gp::VDC_SVID, vt::SVHS},               {gp::VDC_YUVVID, vt::YUV}};
constexpr ChoicePair type_options[] = {
    {opt::DIG_VID_AVAIL, vt::DIGITAL_VIDEO},     {opt::MONO_VID_AVAIL, vt::MONOCHROME},
    {opt::C_COL_VID_AVAIL, vt::COMPOSITE_COLOR}, {opt::RGB_COL_VID_AVAIL, vt::RGB_COLOR},
    {opt::SVID_AVAIL, vt::SVHS},                 {opt::YUVVID_AVAIL, vt::YUV}};

// The fifteen widths: 8 to 64 bits, then the product's ten variants; flags,
// options and texts each follow one another in the same order.
constexpr int WIDTH_COUNT = gp::VDC_D_WD14 - gp::VDC_D_WD0 + 1;
constexpr std::array<ChoicePair, WIDTH_COUNT> width_pairs(int first_index) {
    std::array<ChoicePair, WIDTH_COUNT> pairs{};
    for (int k = 0; k < WIDTH_COUNT; ++k) pairs[k] = {first_index + k, vt::BITS_8 + k};
    return pairs;
}
constexpr auto width_flags = width_pairs(gp::VDC_D_WD0);
constexpr auto width_options = width_pairs(opt::DIG_VID_8BITS);

constexpr ChoicePair format_flags[] = {{gp::VDC_TTL, vt::TTL}, {gp::VDC_422, vt::RS_422}};
constexpr ChoicePair format_options[] = {{opt::DIG_VID_TTL, vt::TTL}, {opt::DIG_VID_422, vt::RS_422}};

// Channel codes 0 to 3 name these texts.
constexpr int CHANNEL_CODES = 4;
constexpr ChoicePair channel_pairs[] = {
    {gp::VDC_IN_CH, vt::RED}, {gp::VDC_IN_CH, vt::GREEN}, {gp::VDC_IN_CH, vt::BLUE}, {gp::VDC_IN_CH, vt::Y_INPUT}};
constexpr ChoicePair rgb_channel_pair[] = {{gp::VDC_IN_CH, vt::RGB}};
constexpr ChoicePair chroma_pair[] = {{gp::VDC_IN_CH_C, vt::C_INPUT}};

constexpr ChoicePair use_defaults_pairs[] = {{gp::VDL_USE_DEFVAL, vt::NO}, {gp::VDL_USE_DEFVAL, vt::YES}};
constexpr ChoicePair pedestal_pairs[] = {{gp::VDL_PEDEST, vt::NO}, {gp::VDL_PEDEST, vt::YES}};
constexpr ChoicePair yes_no_rows[] = {{EDGP_NONE, vt::YES}, {EDGP_NONE, vt::NO}};

// The clamp period: checked in this order, shown in the other.
constexpr ChoicePair clamp_check_flags[] = {
    {gp::VDT_CLP_BPO, vt::BACK_PORCH}, {gp::VDT_CLP_FPO, vt::FRONT_PORCH}, {gp::VDT_CLP_SYN, vt::SYNC_PULSE}};
constexpr ChoicePair clamp_shown_flags[] = {
    {gp::VDT_CLP_SYN, vt::SYNC_PULSE}, {gp::VDT_CLP_BPO, vt::BACK_PORCH}, {gp::VDT_CLP_FPO, vt::FRONT_PORCH}};
constexpr ChoicePair clamp_options[] = {{opt::CLAMP_BPORCH_AVAIL, vt::BACK_PORCH},
                                        {opt::CLAMP_FPORCH_AVAIL, vt::FRONT_PORCH},
                                        {opt::CLAMP_SYNC_AVAIL, vt::SYNC_PULSE}};
// The timing each clamp period needs long enough.
constexpr int clamp_timings[] = {gp::VDT_HBPORCH, gp::VDT_HFPORCH, gp::VDT_HSYNC};

constexpr ChoicePair swing_flags[] = {
    {gp::VDL_POS_SWG, vt::POSITIVE}, {gp::VDL_NEG_SWG, vt::NEGATIVE}, {gp::VDL_BTH_SWG, vt::BOTH_SWING}};
constexpr ChoicePair swing_rows[] = {
    {EDGP_NONE, vt::POSITIVE}, {EDGP_NONE, vt::NEGATIVE}, {EDGP_NONE, vt::BOTH_SWING}};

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

// The number items from the pedestal amplitude on.
constexpr int level_numbers[] = {gp::VDL_PED_AMP, gp::VDL_BRGHT, gp::VDL_CONTR, gp::VDL_SATUR, gp::VDL_HUE};

struct LevelDefault {
    int param;
    std::uint32_t value;
};
constexpr LevelDefault level_defaults[] = {{gp::VDL_POS_SWG, 1}, {gp::VDL_NEG_SWG, 0},  {gp::VDL_BTH_SWG, 0},
                                           {gp::VDL_AMPL, 700},  {gp::VDL_PED_AMP, 50}, {gp::VDL_BRGHT, 50},
                                           {gp::VDL_CONTR, 50},  {gp::VDL_SATUR, 50},   {gp::VDL_HUE, 50}};

const std::string& unused() { return value_texts[vt::UNUSED]; }

void digital_texts(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    session.item_text(BUS_WIDTH) = edgp_flag_text(values, width_flags, vt::UNKNOWN);
    session.item_text(FORMAT) = edgp_flag_text(values, format_flags, vt::UNKNOWN);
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
    session.item_text(USE_DEFAULTS) = value_texts[flag_set(values, gp::VDL_USE_DEFVAL) ? vt::YES : vt::NO];
    session.item_text(CLAMPING) = edgp_flag_text(values, clamp_shown_flags, vt::UNKNOWN);
    session.item_text(SWING) = edgp_flag_text(values, swing_flags, vt::UNKNOWN);
    session.item_text(AMPLITUDE) = std::to_string(values[gp::VDL_AMPL].value);
    const bool pedestal = values[gp::VDL_PEDEST].value != 0;
    session.item_text(PEDESTAL) = value_texts[pedestal ? vt::YES : vt::NO];
    session.item_text(PEDESTAL_AMPLITUDE) = pedestal ? std::to_string(values[gp::VDL_PED_AMP].value) : unused();
    const bool colour = flag_set(values, gp::VDC_C_COLOR);
    for (int item = BRIGHTNESS; item <= HUE; ++item)
        session.item_text(item) = colour ? std::to_string(values[level_numbers[item - PEDESTAL_AMPLITUDE]].value)
                                         : unused();
}

void analog_texts(EditorSession& session) {
    ValueSet& values = session.form_copy;
    for (const ChoicePair& flag : width_flags) values[flag.index].value = 0;
    for (const ChoicePair& flag : format_flags) values[flag.index].value = 0;
    values[gp::VDC_FROM_VCR].value = 0;
    session.item_text(BUS_WIDTH) = unused();
    session.item_text(FORMAT) = unused();
    session.item_text(INPUT) = input_text(values);
    chroma_text(session);
    level_texts(session);
}

bool choice(EditorSession& session, int mode, std::span<const ChoicePair> pairs) {
    return edgp_check_choice(session, session.form_copy, mode, pairs) == 1;
}

// A new kind of signal may leave the timings, synchronisation and pixel
// clock wrong; each is named with its menu, and the change stays.
void type_hints(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    edgp_check_param_hint(session, gp::VDT_NOVERT, values, HINT_VIDEO_TIMINGS);
    if (edgp_check_param_hint(session, gp::SYC_DIG, values, HINT_SYNCHRONISATION))
        edgp_check_param_hint(session, gp::SYC_SEP, values, HINT_SYNCHRONISATION);
    edgp_check_param_hint(session, gp::PCK_FREQ, values, HINT_VIDEO_TIMINGS);
    edgp_check_param_hint(session, gp::PCK_USE_OUT, values, HINT_PIXEL_CLOCK);
    edgp_check_param_hint(session, gp::VDT_VTOTAL, values, HINT_VIDEO_TIMINGS);
}

// The clamp period needs its timing long enough; "unused" sets no period.
void clamp_hint(EditorSession& session) {
    for (std::size_t k = 0; k < std::size(clamp_check_flags); ++k)
        if (flag_set(session.form_copy, clamp_check_flags[k].index)) {
            edgp_check_param_hint(session, clamp_timings[k], session.form_copy, HINT_VIDEO_TIMINGS);
            return;
        }
}

// "yes" puts back the default levels, whatever was typed before, and the
// gain that suits the default amplitude (a refusal of that gain shows its
// message; the field and the defaults stay accepted).
bool check_use_defaults(EditorSession& session) {
    if (!choice(session, 2, use_defaults_pairs)) return false;
    if (!equals_ignoring_case(trim_blanks(session.item_text(USE_DEFAULTS)), value_texts[vt::YES])) return true;
    for (const LevelDefault& level : level_defaults) session.form_copy[level.param].value = level.value;
    select_video_gain(session);
    return true;
}

bool check_input(EditorSession& session) {
    if (flag_set(session.form_copy, gp::VDC_RGB_COL)) return choice(session, 2, rgb_channel_pair);
    return choice(session, 2, channel_pairs);
}

bool levels_changed(EditorSession& session) {
    update_use_default_flag(session.form_copy);
    return true;
}

bool check_level_number(EditorSession& session, int param) {
    return edgp_check_number(session, param, EDGP_NUMBER_TEXT) == 1 && levels_changed(session);
}

// The channel rows of an input option: its list, or its value as the one
// channel; "RGB" for every row of an RGB signal. A code without a text
// shows `error` and gives no list, and so does a list of rows that cannot
// be made.
std::optional<ChoiceRows> channel_list(EditorSession& session, int option, int codes, int first_text, bool rgb,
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

// Without a kind of analog signal there is no input option to list from.
std::optional<ChoiceRows> input_list(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    for (const KindInput& kind : kind_inputs)
        if (flag_set(values, kind.flag))
            return channel_list(session, kind.option, CHANNEL_CODES, vt::RED, flag_set(values, gp::VDC_RGB_COL),
                                "Internal error: edgp chlist vid. sign. input not supported.");
    return std::nullopt;
}

std::optional<ChoiceRows> chroma_list(EditorSession& session) {
    return channel_list(session, opt::CHROMI_IN_AVAIL, 1, vt::C_INPUT, false,
                        "Internal error: edgp chlist vid chrom. input not supported.");
}

}  // namespace

void rebuild_video_signal_texts(EditorSession& session) {
    session.item_text(TYPE) = edgp_flag_text(session.form_copy, type_flags, vt::UNKNOWN);
    if (flag_set(session.form_copy, gp::VDC_DIG)) digital_texts(session);
    else analog_texts(session);
}

bool check_video_signal_field(EditorSession& session, int item) {
    switch (item) {
        case TYPE:
            if (!choice(session, 1, type_flags)) return false;
            type_hints(session);
            return true;
        case BUS_WIDTH: return choice(session, 1, width_flags);
        case FORMAT: return choice(session, 1, format_flags);
        case INPUT: return check_input(session);
        case CHROMA_INPUT: return choice(session, 2, chroma_pair);
        case USE_DEFAULTS: return check_use_defaults(session);
        case CLAMPING:
            if (!choice(session, 1, clamp_check_flags)) return false;
            clamp_hint(session);
            return true;
        case SWING: return choice(session, 1, swing_flags) && levels_changed(session);
        case AMPLITUDE:
            return edgp_check_number(session, gp::VDL_AMPL, EDGP_NUMBER_TEXT) == 1 && select_video_gain(session) &&
                   levels_changed(session);
        case PEDESTAL: return choice(session, 2, pedestal_pairs) && levels_changed(session);
        default: return check_level_number(session, level_numbers[item - PEDESTAL_AMPLITUDE]);
    }
}

std::optional<ChoiceRows> video_signal_choice_list(EditorSession& session, int item) {
    switch (item) {
        case TYPE: return edgp_choice_list(1, type_options);
        case BUS_WIDTH: return edgp_choice_list(1, width_options);
        case FORMAT: return edgp_choice_list(1, format_options);
        case INPUT: return input_list(session);
        case CHROMA_INPUT: return chroma_list(session);
        case USE_DEFAULTS:
        case PEDESTAL: return edgp_choice_list(0, yes_no_rows);
        case CLAMPING: return edgp_choice_list(1, clamp_options);
        case SWING: return edgp_choice_list(0, swing_rows);
        default: return std::nullopt;
    }
}

}  // namespace grabtune
