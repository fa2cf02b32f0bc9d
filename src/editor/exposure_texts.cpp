// The exposure form's display computation: what each item shows, which
// flags are cleared because they do not apply, and the timers' clock,
// seconds and counts.
#include <string>

#include "editor/exposure_form.hpp"
#include "editor/exposure_timers.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace exposure_item;

constexpr std::size_t SECONDS_WIDTH = 13;  // the width of the seconds' picture

const std::string& text_of(int slot) { return value_texts[slot]; }

bool external_source_set(const ValueSet& values) {
    for (int source = gp::EXP_MD_EXT; source <= gp::EXP_MD_EXT_OTH9; ++source)
        if (flag_set(values, source)) return true;
    return false;
}

// An undivided clock has the exponent 0.
std::string divider_text(ValueSet& values) {
    if (!flag_set(values, gp::EXP_CLK_DVED)) {
        values[gp::EXP_CLK_DIVF].value = 0;
        return text_of(vt::BCLK_DIV_1);
    }
    const std::uint32_t exponent = values[gp::EXP_CLK_DIVF].value;
    return text_of(exponent >= 1 && exponent < DIVIDER_ROWS ? vt::BCLK_DIV_1 + static_cast<int>(exponent)
                                                            : vt::UNKNOWN);
}

// Items 0 to 3.
void clock_texts(EditorSession& session, bool required) {
    ValueSet& values = session.form_copy;
    session.item_text(REQUIRED) = yes_no_text(required);
    session.item_text(CLOCK_TYPE) = group_text(values, required, item_pairs(session, CLOCK_TYPE));
    if (!required) {
        values[gp::EXP_CLK_DVED].value = 0;
        values[gp::EXP_CLK_DIVF].value = 0;
        for (int item : {CLOCK_USED, BASE_CLOCK}) session.item_text(item) = text_of(vt::UNUSED);
        return;
    }
    session.item_text(CLOCK_USED) = divider_text(values);
    session.item_text(BASE_CLOCK) =
        exposure_clock_set(values) ? frequency_text(exposure_base_clock(values)) : text_of(vt::UNKNOWN);
}

std::string delay_text(ValueSet& values, bool applies) {
    if (!applies) {
        values[gp::EXP_OUT_DLYD].value = 0;
        return text_of(vt::UNUSED);
    }
    const std::uint32_t delayed = values[gp::EXP_OUT_DLYD].value;
    return text_of(delayed == 0 ? vt::NO : delayed == 1 ? vt::YES : vt::UNKNOWN);
}

// Items 4 to 10: the mode, the trigger and the output.
void signal_texts(EditorSession& session, bool required) {
    ValueSet& values = session.form_copy;
    session.item_text(MODE) = group_text(values, required, item_pairs(session, MODE));
    const bool triggered = required && flag_set(values, gp::EXP_MD_W_TRG);
    session.item_text(TRIGGER_SOURCE) = group_text(values, triggered, item_pairs(session, TRIGGER_SOURCE));
    const bool external = triggered && external_source_set(values);
    for (int item : {TRIGGER_FORMAT, TRIGGER_POLARITY})
        session.item_text(item) = group_text(values, external, item_pairs(session, item));
    for (int item : {OUTPUT_FORMAT, OUTPUT_POLARITY})
        session.item_text(item) = group_text(values, required, item_pairs(session, item));
    session.item_text(DELAYED) = delay_text(values, triggered);
}

// A trigger starts a delay and then the pulse; a periodic signal is low and
// high in turn, the first half being the output's inactive level.
void timer_names(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    int first = vt::T_LOW;
    int second = vt::T_HIGH;
    if (flag_set(values, gp::EXP_MD_W_TRG)) {
        first = vt::T_DELAY;
        second = vt::T_PULSE_WIDTH;
    } else if (flag_set(values, gp::EXP_OUT_NEG)) {
        first = vt::T_HIGH;
        second = vt::T_LOW;
    }
    session.item_text(T0_NAME) = text_of(first);
    session.item_text(T1_NAME) = text_of(second);
}

// The counts, the seconds and the clock. Without a clock kind the timers do
// not apply. A clock of 0 Hz gives no duration: the counts stay as they are
// and the seconds show 0, and when a real clock follows, the counts are all
// there is to keep.
void timer_texts(EditorSession& session, bool required, bool recompute) {
    ValueSet& values = session.form_copy;
    EditorRunValues& run = session.run;
    std::uint32_t& t0 = values[gp::EXP_OUT_T0].value;
    std::uint32_t& t1 = values[gp::EXP_OUT_T1].value;
    const bool clocked = required && exposure_clock_set(values);
    const double previous_hz = run.exposure_clock_hz;
    run.exposure_clock_hz = clocked ? exposure_clock(values) : 0;
    const double hz = run.exposure_clock_hz;
    if (clocked && recompute && hz > 0 && previous_hz > 0) {
        t0 = nearest_periods(run.t0_seconds, hz);
        t1 = nearest_periods(run.t1_seconds, hz);
    }
    const bool delayed_trigger = flag_set(values, gp::EXP_MD_W_TRG) && flag_set(values, gp::EXP_OUT_DLYD);
    const bool first_applies = clocked && (flag_set(values, gp::EXP_MD_PERD) || delayed_trigger);
    if (!first_applies) t0 = 0;
    if (!clocked) t1 = 0;
    run.t0_seconds = duration_of(t0, hz);
    run.t1_seconds = duration_of(t1, hz);
    session.item_text(T0_SECONDS) = seconds_text(run.t0_seconds, SECONDS_WIDTH);
    session.item_text(T0_COUNT) = first_applies ? std::to_string(t0) : text_of(vt::UNUSED);
    session.item_text(T1_SECONDS) = seconds_text(run.t1_seconds, SECONDS_WIDTH);
    session.item_text(T1_COUNT) = std::to_string(t1);
}

}  // namespace

void rebuild_exposure_texts(EditorSession& session, bool recompute) {
    const bool required = session.run.exposure_required;
    clock_texts(session, required);
    signal_texts(session, required);
    timer_names(session);
    timer_texts(session, required, recompute);
}

void refresh_exposure_fields(EditorSession& session) {
    std::vector<ItemState>& items = session.top().items;
    items[T0_SECONDS].skipped = is_unused_text(items[T0_COUNT].text);
    const bool required = session.run.exposure_required;
    items[T1_SECONDS].skipped = !required;
    items[T1_COUNT].skipped = !required;
}

}  // namespace grabtune
