// The pixel clock form's display rule: what each item shows; a clock that
// does not travel shows "unused" in its three fields.
#include <string>

#include "editor/pixel_clock_form.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

// The tests run in order of precedence and the first flag equal to 1 wins: with PCK_CAM_R_AND_G
// and PCK_CAM_GEN both set, entry 3 shows, not entry 1. The fixed indices tie this function to the
// order of CLOCK_SOURCES.
const char* clock_source_text(const ValueSet& values) {
    if (flag_set(values, gp::PCK_CAM_R_AND_G)) return CLOCK_SOURCES[3].text;
    if (flag_set(values, gp::PCK_CAM_REC)) return CLOCK_SOURCES[2].text;
    if (flag_set(values, gp::PCK_CAM_GEN)) return CLOCK_SOURCES[1].text;
    return CLOCK_SOURCES[0].text;
}

namespace {

using namespace pixel_clock_item;

std::string input_frequency_text(const ValueSet& values) {
    // While the flag is not 1 the exponent is ignored, so a leftover PCK_INTDIVF cannot show.
    if (!flag_set(values, gp::PCK_INTDVED)) return value_texts[times_text(0)];
    const std::uint32_t exponent = values[gp::PCK_INTDIVF].value;
    // A set flag with exponent 0 contradicts itself and reads as unknown. The upper bound is
    // tested on the unsigned value, before the cast, so a huge exponent cannot turn into a
    // negative slot.
    return exponent >= 1 && exponent < FACTOR_COUNT ? value_texts[times_text(static_cast<int>(exponent))]
                                                    : value_texts[vt::UNKNOWN];
}

std::string output_frequency_text(const ValueSet& values) {
    const std::uint32_t exponent = values[gp::PCK_ODIVF].value;
    const bool divided = flag_set(values, gp::PCK_ODVED);
    // Exponent 0 stands for the pixel clock itself and is valid only without PCK_ODVED. Exponent 2
    // gives divided_text(2) with the flag and times_text(2) without it.
    if (exponent >= FACTOR_COUNT || (divided && exponent == 0)) return value_texts[vt::UNKNOWN];
    const int k = static_cast<int>(exponent);
    return value_texts[divided ? divided_text(k) : times_text(k)];
}

// The frequency, format and edge items of the input or the output clock.
void clock_texts(EditorSession& session, int frequency_item, bool travels, std::string frequency) {
    // Relies on the item numbers running frequency, format, edge: 3, 4, 5 for the input and 6, 7,
    // 8 for the output.
    const int format = frequency_item + 1, edge = frequency_item + 2;
    if (!travels) {
        // Only the texts change here; unlike group_text, the flags behind them keep their values.
        for (int item : {frequency_item, format, edge}) session.item_text(item) = value_texts[vt::UNUSED];
        return;
    }
    session.item_text(frequency_item) = std::move(frequency);
    for (int item : {format, edge})
        session.item_text(item) = flag_text(session.form_copy, item_pairs(session, item), vt::UNKNOWN);
}

}  // namespace

void rebuild_pixel_clock_texts(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    session.item_text(CLOCK_SOURCE) = clock_source_text(values);
    session.item_text(EXTERNAL_OUTPUT) = yes_no_text(flag_set(values, gp::PCK_OTH_REC));
    session.item_text(PIXEL_CLOCK) = frequency_text(values[gp::PCK_FREQ].value);
    clock_texts(session, INPUT_FREQUENCY, flag_set(values, gp::PCK_CAM_GEN), input_frequency_text(values));
    // PCK_USE_OUT is a derived flag, so update_clock_flags has to run after a source or external
    // output change and before this rebuild.
    clock_texts(session, OUTPUT_FREQUENCY, flag_set(values, gp::PCK_USE_OUT), output_frequency_text(values));
}

}  // namespace grabtune
