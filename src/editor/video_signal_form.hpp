// The video signal form: the kind of signal the camera delivers and, by it,
// either the digital bus (width, format) or the analog input (channels,
// clamping, swing and amplitude, pedestal, colour adjustments), with the
// digitizer gain that suits the amplitude. It works on the form copy.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "editor/form_definition.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

class EditorSession;

namespace video_signal_item {
enum : int {
    TYPE, BUS_WIDTH, FORMAT, INPUT, CHROMA_INPUT, USE_DEFAULTS, CLAMPING, SWING, AMPLITUDE, PEDESTAL,
    PEDESTAL_AMPLITUDE, BRIGHTNESS, CONTRAST, SATURATION, HUE, COUNT
};
}  // namespace video_signal_item

// The number items from the pedestal amplitude on, in order.
inline constexpr int LEVEL_PARAMS[] = {gp::VDL_PED_AMP, gp::VDL_BRGHT, gp::VDL_CONTR, gp::VDL_SATUR, gp::VDL_HUE};
// Channel codes 0 to 3 name the texts from vt::RED on.
inline constexpr int CHANNEL_CODES = 4;

// Every item's text from the form copy. A signal that is not digital clears
// the bus flags (VDC_D_WD0..14, VDC_TTL, VDC_422) and VDC_FROM_VCR.
void rebuild_video_signal_texts(EditorSession& session);

// The items' own rules.
bool check_video_type(EditorSession& session, int item);
bool check_input(EditorSession& session, int item);
std::optional<ChoiceRows> input_list(EditorSession& session, int item);
std::optional<ChoiceRows> chroma_list(EditorSession& session, int item);
bool check_use_defaults(EditorSession& session, int item);
bool check_clamping(EditorSession& session, int item);
// A choice or number that changes the levels: the default-levels flag follows.
bool check_level_choice(EditorSession& session, int item);
bool check_level_number(EditorSession& session, int item);
bool check_amplitude(EditorSession& session, int item);

// The gain that brings an amplitude into the digitizer's input range, the
// gains tried from the last of the list to the first.
struct GainChoice {
    enum Result { found, none, too_low, too_high } result = none;
    int index = 0;            // found: the gain's index in the list (from 0)
    std::uint64_t bound = 0;  // too_low: the lowest amplitude; too_high: the highest
};
GainChoice choose_video_gain(std::uint32_t amplitude, std::span<const std::uint32_t> gains,
                             std::uint32_t minimum, std::uint32_t maximum);

// The gain selection after VDL_AMPL changed: VDL_GAIN_IND and VDL_GAIN of
// the chosen gain and their rules; false after the refusal's message.
bool select_video_gain(EditorSession& session);

}  // namespace grabtune
