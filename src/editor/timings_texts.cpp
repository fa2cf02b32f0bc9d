// The video timings form's display computation, its texts and the timing
// standards.
#include <charconv>
#include <span>
#include <string>

#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/timing_arithmetic.hpp"
#include "editor/timings_form.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace timings_item;

// The length of the duration field's picture: a text of up to nine characters, such as 123456.78,
// still fits.
constexpr int DURATION_WIDTH = 9;

// Leaves out the last row of STANDARD_CHOICES, whose index is EDGP_NONE and names no parameter.
// clear_standard writes through each index, so that row must stay outside the span.
constexpr std::span<const ChoicePair> standard_flags{STANDARD_CHOICES, STANDARD_FLAG_COUNT};
// Choosing no vertical sets both VDT_NOVERT and VDT_NINTRL, so two rows can match at once;
// VDT_NOVERT is listed first.
constexpr ChoicePair vertical_type_flags[] = {
    {gp::VDT_NOVERT, vt::NO_VERTICAL}, {gp::VDT_INTERL, vt::INTERLACED}, {gp::VDT_NINTRL, vt::NON_INTERLACED}};

// The timings a standard prescribes: horizontal durations by segment, and
// the vertical sync, back porch, active, front porch and total in lines.
struct StandardTimings {
    // In the segment order of HORIZONTAL_COUNTS, since apply_standard walks both with one index.
    std::array<double, 4> usec;
    // In the order of STANDARD_LINES; the fifth value is the sum of the first four.
    std::array<std::uint32_t, 5> lines;
};

// Used for RS170A, RS330 and NTSC. The lines add up as 6 + 30 + 480 + 9 = 525, and the line lasts
// 63.56 microseconds.
constexpr StandardTimings LINES_525 = {{4.7, 4.7, 52.66, 1.5}, {6, 30, 480, 9, 525}};
// Used for CCIR and PAL: 5 + 42 + 570 + 8 = 625 lines of 64 microseconds.
constexpr StandardTimings LINES_625 = {{4.7, 5.8, 52.0, 1.5}, {5, 42, 570, 8, 625}};

constexpr int STANDARD_LINES[] = {gp::VDT_VSYNC, gp::VDT_VBPORCH, gp::VDT_VACTIVE, gp::VDT_VFPORCH, gp::VDT_VTOTAL};

// Two decimals at most, as the field's picture has them, without trailing
// zeros ("4.8", "52.66", "0"); a value too wide for that in significant
// digits.
std::string duration_text(double usec) {
    // Ample for a duration derived from a count: 4294967295 pixels at 1 Hz last about 4.29e15
    // microseconds, 19 characters with two decimals.
    char text[64];
    std::string fixed(text, std::to_chars(text, text + sizeof text, usec, std::chars_format::fixed, 2).ptr);
    while (fixed.back() == '0') fixed.pop_back();
    // The zeros stop at the decimal point, so 100.00 becomes "100." and then "100", keeping the
    // zeros of the whole part.
    if (fixed.back() == '.') fixed.pop_back();
    if (static_cast<int>(fixed.size()) <= DURATION_WIDTH) return fixed;
    // Three significant digits: 1234567.89 would need ten characters and is shown as 1.23e+06.
    return std::string(text, std::to_chars(text, text + sizeof text, usec, std::chars_format::general, 3).ptr);
}

// A total past 32 bits (from a DCF; no field lets one in) stays at the
// largest count instead of wrapping, and the exit check refuses it.
std::uint32_t saturated(std::optional<std::uint32_t> total) { return total.value_or(0xFFFFFFFFu); }

// A duration whose count does not fit leaves the old count in place without a report, which is why
// the checks call durations_give_counts beforehand.
void take_counts_from_durations(EditorSession& session, long double f) {
    const TimingsState& state = timings_state(session);
    for (int s = 0; s < 4; ++s)
        if (std::optional<std::uint32_t> count = count_rounded(state.usec[s], f))
            session.form_copy[HORIZONTAL_COUNTS[s]].value = *count;
}

// Without vertical timing only the active lines count: sync and porches are overwritten with 0,
// and 480 active lines give a total of 480. Their former values are not kept for a later change of
// type.
void compute_vertical(EditorSession& session) {
    ValueSet& values = session.form_copy;
    if (values[gp::VDT_NOVERT].value == 0) {
        values[gp::VDT_VTOTAL].value = saturated(total_count(vertical_counts(session)));
        return;
    }
    values[gp::VDT_VSYNC].value = 0;
    values[gp::VDT_VBPORCH].value = 0;
    values[gp::VDT_VFPORCH].value = 0;
    values[gp::VDT_VTOTAL].value = values[gp::VDT_VACTIVE].value;
}

void refresh_horizontal(EditorSession& session) {
    const TimingsState& state = timings_state(session);
    const ValueSet& values = session.form_copy;
    for (int s = 0; s < 4; ++s) {
        // Segment 2 lands on 2 + 4 = 6, ACTIVE_USEC, and its count on the item after it.
        session.item_text(FIRST_DURATION + 2 * s) = duration_text(state.usec[s]);
        session.item_text(FIRST_DURATION + 2 * s + 1) = std::to_string(values[HORIZONTAL_COUNTS[s]].value);
    }
    session.item_text(TOTAL_USEC) = duration_text(state.total_usec);
    session.item_text(TOTAL_PCLK) = std::to_string(values[gp::VDT_HTOTAL].value);
}

void refresh_vertical(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    const bool vertical = values[gp::VDT_NOVERT].value == 0;
    const std::string& unused = value_texts[vt::UNUSED];
    for (int item : {VSYNC, VBPORCH, VFPORCH})
        session.item_text(item) = vertical ? std::to_string(values[VERTICAL_COUNTS[item - VSYNC]].value) : unused;
    // The active lines are shown even without vertical timing, when they alone make up the total.
    session.item_text(VACTIVE) = std::to_string(values[gp::VDT_VACTIVE].value);
}

void refresh_form_texts(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    const double total_usec = timings_state(session).total_usec;
    const bool vertical = values[gp::VDT_NOVERT].value == 0;
    const std::uint32_t lines = values[gp::VDT_VTOTAL].value;
    const std::string& unused = value_texts[vt::UNUSED];
    using namespace timings_display;
    session.set_text(LINE_FREQUENCY, frequency_text(line_frequency_hz(total_usec)));
    session.set_text(FRAME_FREQUENCY, vertical ? frequency_text(frame_frequency_hz(lines, total_usec)) : unused);
    session.set_text(VERTICAL_TOTAL, vertical ? std::to_string(lines) : unused);
    session.set_text(LINE_PICTURE, line_picture_text(horizontal_counts(session)));
}

}  // namespace

// Valid only while the timings form is on top of the session and open_timings has stored its
// state; with another type there, any_cast throws std::bad_any_cast.
TimingsState& timings_state(EditorSession& session) {
    return std::any_cast<TimingsState&>(session.top().state);
}

LineCounts horizontal_counts(const EditorSession& session) {
    LineCounts counts{};
    for (int s = 0; s < 4; ++s) counts[s] = session.form_copy[HORIZONTAL_COUNTS[s]].value;
    return counts;
}

LineCounts vertical_counts(const EditorSession& session) {
    LineCounts lines{};
    for (int i = 0; i < 4; ++i) lines[i] = session.form_copy[VERTICAL_COUNTS[i]].value;
    return lines;
}

// Durations are always derived again from the whole counts, so they show what the pixel clock can
// really produce. At 12.5 pixels per microsecond a sync of 4.7 gives 58.75, rounds to 59 and is
// shown as 4.72. Repeating the computation then yields the same counts.
void compute_timings(EditorSession& session, TimingsComputation computation) {
    ValueSet& values = session.form_copy;
    TimingsState& state = timings_state(session);
    const long double f = pixels_per_usec(values[gp::PCK_FREQ].value);
    if (computation == TimingsComputation::counts_from_durations && f > 0) take_counts_from_durations(session, f);
    state.total_usec = 0;
    for (int s = 0; s < 4; ++s) {
        state.usec[s] = duration_usec(values[HORIZONTAL_COUNTS[s]].value, f);
        state.total_usec += state.usec[s];
    }
    values[gp::VDT_HTOTAL].value = saturated(total_count(horizontal_counts(session)));
    compute_vertical(session);
}

void refresh_timings(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    TimingsState& state = timings_state(session);
    // Remembered so that check_standard can tell a newly typed standard from the text already
    // shown, which it does not apply again.
    state.shown_standard = flag_text(values, standard_flags, vt::NON_STANDARD);
    session.item_text(STANDARD) = state.shown_standard;
    session.item_text(VERTICAL_TYPE) = flag_text(values, vertical_type_flags, vt::UNKNOWN);
    refresh_horizontal(session);
    refresh_vertical(session);
    session.item_text(PIXEL_CLOCK) = std::to_string(values[gp::PCK_FREQ].value);
    refresh_form_texts(session);
}

void apply_standard(EditorSession& session) {
    ValueSet& values = session.form_copy;
    const ChoicePair* standard = nullptr;
    // If several flags are set, the first in the order of STANDARD_CHOICES decides.
    for (const ChoicePair& flag : standard_flags)
        if (standard == nullptr && flag_set(values, flag.index)) standard = &flag;
    if (standard == nullptr) return;
    const bool lines_625 = standard->index == gp::VDT_STD_CCIR || standard->index == gp::VDT_STD_PAL;
    const StandardTimings& timings = lines_625 ? LINES_625 : LINES_525;
    for (int i = 0; i < 5; ++i) values[STANDARD_LINES[i]].value = timings.lines[i];
    // Must be cleared before compute_timings runs, or compute_vertical would zero the sync and
    // porch lines just written.
    values[gp::VDT_NOVERT].value = 0;
    values[gp::VDT_INTERL].value = 1;
    values[gp::VDT_NINTRL].value = 0;
    const long double f = pixels_per_usec(values[gp::PCK_FREQ].value);
    for (int s = 0; s < 4; ++s)
        values[HORIZONTAL_COUNTS[s]].value = count_truncated(timings.usec[s], f).value_or(0);
    // An interlaced line has an even total: the front porch takes the odd count.
    if (count_total(horizontal_counts(session)) % 2 != 0) values[gp::VDT_HFPORCH].value += 1;
    // Replaces the prescribed durations by those of the truncated counts. Otherwise the next
    // counts_from_durations pass would round 58.75 up to 59 where truncation gave 58.
    compute_timings(session, TimingsComputation::durations_from_counts);
}

void clear_standard(EditorSession& session) {
    for (const ChoicePair& flag : standard_flags) session.form_copy[flag.index].value = 0;
}

// A trial run that writes nothing: the counts themselves are stored later by compute_timings, with
// the same rounding. Each count and their total must fit in 32 bits.
bool durations_give_counts(EditorSession& session) {
    const TimingsState& state = timings_state(session);
    const long double f = pixels_per_usec(session.form_copy[gp::PCK_FREQ].value);
    if (f == 0) return true;  // the counts stay as they are
    LineCounts counts{};
    for (int s = 0; s < 4; ++s) {
        std::optional<std::uint32_t> count = count_rounded(state.usec[s], f);
        if (!count) return false;
        counts[s] = *count;
    }
    return total_count(counts).has_value();
}

}  // namespace grabtune
