// The video signal form: the kind of signal the camera delivers and, by it,
// either the digital bus (width, format) or the analog input (channels,
// clamping, swing and amplitude, pedestal, colour adjustments), with the
// digitizer gain that suits the amplitude. It works on the form copy.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

// Item numbers.
namespace video_signal_item {
enum : int {
    TYPE = 0,
    BUS_WIDTH = 1,
    FORMAT = 2,
    INPUT = 3,
    CHROMA_INPUT = 4,
    USE_DEFAULTS = 5,
    CLAMPING = 6,
    SWING = 7,
    AMPLITUDE = 8,
    PEDESTAL = 9,
    PEDESTAL_AMPLITUDE = 10,
    BRIGHTNESS = 11,
    CONTRAST = 12,
    SATURATION = 13,
    HUE = 14,
};
}  // namespace video_signal_item

// Every item's text from the form copy. A signal that is not digital clears
// the bus flags (VDC_D_WD0..14, VDC_TTL, VDC_422) and VDC_FROM_VCR.
void rebuild_video_signal_texts(EditorSession& session);
bool check_video_signal_field(EditorSession& session, int item);
std::optional<ChoiceRows> video_signal_choice_list(EditorSession& session, int item);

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
