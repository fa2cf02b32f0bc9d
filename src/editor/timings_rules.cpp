// The video timings form's rules: each item's check and list, the opening,
// the computation after every change, and the exit check.
#include <charconv>
#include <cmath>
#include <string>

#include "editor/pll_limits.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "editor/timing_arithmetic.hpp"
#include "editor/timings_form.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace timings_item;

constexpr ChoicePair vertical_type_kind[] = {
    {gp::VDT_NOVERT, vt::NO_VERTICAL}, {EDGP_NONE, vt::INTERLACED}, {EDGP_NONE, vt::NON_INTERLACED}};
// "no vertical" also sets VDT_NINTRL: a line without fields is no interlaced one.
constexpr ChoicePair vertical_type_interlace[] = {
    {gp::VDT_NINTRL, vt::NO_VERTICAL}, {gp::VDT_INTERL, vt::INTERLACED}, {gp::VDT_NINTRL, vt::NON_INTERLACED}};

constexpr ChoicePair vertical_type_rows[] = {
    {EDGP_NONE, vt::NO_VERTICAL}, {EDGP_NONE, vt::INTERLACED}, {EDGP_NONE, vt::NON_INTERLACED}};

constexpr const char* REFERENCE_TITLE = "Identify the reference value to be used in timings";
constexpr const char* AFTER_PIXEL_CLOCK = "computation. (A - timing(usec) B - timings(clk)) :? ";
constexpr const char* AFTER_ACTIVE_COUNT = "computation. (A - timing(usec) B - pixel clock)  :? ";
constexpr const char* AFTER_ACTIVE_DURATION = "computation. (A - timing(clk)  B - pixel clock)  :? ";

constexpr ExitRule exit_rules[] = {
    {gp::VDT_HSYNC, SYNC_PCLK},  {gp::VDT_HBPORCH, BPORCH_PCLK}, {gp::VDT_HACTIVE, ACTIVE_PCLK},
    {gp::VDT_HFPORCH, FPORCH_PCLK}, {gp::VDT_HTOTAL, SYNC_PCLK}, {gp::VDT_VSYNC, VSYNC},
    {gp::VDT_VBPORCH, VBPORCH},  {gp::VDT_VACTIVE, VACTIVE},     {gp::VDT_VFPORCH, VFPORCH},
    {gp::VDT_VTOTAL, VSYNC},     {gp::VDT_NOVERT, VERTICAL_TYPE}, {gp::PCK_FREQ, PIXEL_CLOCK},
};

// A typed duration: a decimal number without exponent (what the field's
// picture lets in), read the same in every locale; none for anything else.
std::optional<double> typed_duration(std::string_view text) {
    std::string_view number = trim_blanks(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    const char* end = number.data() + number.size();
    double usec = 0;
    const auto [stop, error] = std::from_chars(number.data(), end, usec, std::chars_format::fixed);
    if (error != std::errc() || stop != end) return std::nullopt;
    return usec;
}

// A count of 0 where the form needs one: refused before any rule, whose
// minimum would otherwise speak first.
bool reads_zero(std::string_view text, bool (*parse)(std::string_view, std::uint32_t&)) {
    std::uint32_t count = 0;
    return parse(text, count) && count == 0;
}

long double pixel_clock_f(const EditorSession& session) {
    return pixels_per_usec(session.form_copy[gp::PCK_FREQ].value);
}

// The reference question; true for the answer B (either case).
bool answered_b(EditorSession& session, const char* prompt) {
    EditorQuestion question;
    question.lines = {REFERENCE_TITLE, prompt};
    question.row = 7;
    question.col = 12;
    question.height = 6;
    question.width = 62;
    const char answer = session.ask(question);
    return answer == 'B' || answer == 'b';
}

bool horizontal_total_fits(const EditorSession& session) {
    return total_count(horizontal_counts(session)).has_value();
}

bool vertical_total_fits(const EditorSession& session) {
    return total_count(vertical_counts(session)).has_value();
}

// VDC_ALT_GRAB follows the pixel clock: the high-speed grab mode above the
// normal maximum, where the digitizer has one.
void choose_grab_mode(EditorSession& session) {
    ValueSet& values = session.form_copy;
    const bool fast = values[gp::PCK_FREQ].value > option_list_value(opt::PCLK_FREQ_LIMIT, 2) &&
                      option_available(opt::HIGH_SPEED_GRAB);
    values[gp::VDC_ALT_GRAB].value = fast ? 1 : 0;
    if (!edgp_check_param(session, gp::VDC_ALT_GRAB, values)) values[gp::VDC_ALT_GRAB].value = 0;
}

bool pixel_clock_passes(EditorSession& session) {
    choose_grab_mode(session);
    return edgp_check_param(session, gp::PCK_FREQ, session.form_copy) && check_pll_limits(session);
}

// The pixel clock at which the active count lasts the active duration; the
// other counts then follow their durations.
bool pixel_clock_from_active(EditorSession& session) {
    ValueSet& values = session.form_copy;
    const std::optional<std::uint32_t> hz =
        pixel_clock_for(values[gp::VDT_HACTIVE].value, timings_state(session).usec[ACTIVE_SEGMENT]);
    if (!hz) return refuse(session);
    values[gp::PCK_FREQ].value = *hz;
    if (!pixel_clock_passes(session)) return false;
    return durations_give_counts(session) || refuse(session);
}

bool check_standard(EditorSession& session, bool always_apply) {
    const std::string before = timings_state(session).shown_standard;
    if (!check_item_choice(session, STANDARD)) return false;
    if (always_apply || !equals_ignoring_case(trim_blanks(session.item_text(STANDARD)), before))
        apply_standard(session);
    return true;
}

}  // namespace

bool check_typed_standard(EditorSession& session, int) { return check_standard(session, false); }

// A standard picked from the list applies even when it is the one shown.
bool check_picked_standard(EditorSession& session, int) { return check_standard(session, true); }

bool check_vertical_type(EditorSession& session, int) {
    return check_choice(session, CheckMode::flags, vertical_type_kind) &&
           check_choice(session, CheckMode::flags, vertical_type_interlace);
}

// A typed sync or porch duration, rounded to whole pixel clocks.
bool check_duration(EditorSession& session, int item) {
    const int segment = (item - FIRST_DURATION) / 2;
    const long double f = pixel_clock_f(session);
    const std::optional<double> usec = typed_duration(session.item_text(item));
    const std::optional<std::uint32_t> count = usec && f > 0 ? count_rounded(*usec, f) : std::nullopt;
    if (!count) return refuse(session);
    LineCounts counts = horizontal_counts(session);
    counts[segment] = *count;
    if (!total_count(counts)) return refuse(session);
    const int param = HORIZONTAL_COUNTS[segment];
    session.form_copy[param].value = *count;
    timings_state(session).usec[segment] = duration_usec(*count, f);
    if (!edgp_check_param(session, param, session.form_copy)) return false;
    clear_standard(session);
    return true;
}

bool check_count(EditorSession& session, int item) {
    const int segment = (item - FIRST_DURATION) / 2;
    const int param = HORIZONTAL_COUNTS[segment];
    if (!edgp_check_number(session, param, NumberKind::bound)) return false;
    if (!horizontal_total_fits(session)) return refuse(session);
    timings_state(session).usec[segment] = duration_usec(session.form_copy[param].value, pixel_clock_f(session));
    clear_standard(session);
    return true;
}

bool check_active_duration(EditorSession& session, int) {
    const std::optional<double> usec = typed_duration(session.item_text(ACTIVE_USEC));
    if (!usec || !std::isfinite(*usec) || !(*usec > 0) || pixel_clock_f(session) == 0) return refuse(session);
    timings_state(session).usec[ACTIVE_SEGMENT] = *usec;
    if (answered_b(session, AFTER_ACTIVE_DURATION)) {
        if (!durations_give_counts(session)) return refuse(session);
    } else if (!pixel_clock_from_active(session)) {
        return false;
    }
    clear_standard(session);
    return true;
}

// A new active count keeps the standard: the standards fix durations, and
// the count follows the pixel clock.
bool check_active_count(EditorSession& session, int) {
    if (reads_zero(session.item_text(ACTIVE_PCLK), parse_number_decimal)) return refuse(session);
    if (!edgp_check_number(session, gp::VDT_HACTIVE, NumberKind::bound)) return false;
    if (!horizontal_total_fits(session)) return refuse(session);
    if (!answered_b(session, AFTER_ACTIVE_COUNT)) return pixel_clock_from_active(session);
    compute_timings(session, TimingsComputation::durations_from_counts);
    return true;
}

bool check_vertical_count(EditorSession& session, int item) {
    if (item == VACTIVE && reads_zero(session.item_text(item), parse_number_auto)) return refuse(session);
    const int param = VERTICAL_COUNTS[item - VSYNC];
    if (!edgp_check_number(session, param, NumberKind::text)) return false;
    if (!vertical_total_fits(session)) return refuse(session);
    clear_standard(session);
    return true;
}

bool check_pixel_clock(EditorSession& session, int) {
    std::uint32_t hz = 0;
    if (!parse_number_decimal(session.item_text(PIXEL_CLOCK), hz)) return refuse(session);
    session.form_copy[gp::PCK_FREQ].value = hz;
    if (!pixel_clock_passes(session)) return false;
    clear_standard(session);
    if (!answered_b(session, AFTER_PIXEL_CLOCK)) return durations_give_counts(session) || refuse(session);
    compute_timings(session, TimingsComputation::durations_from_counts);
    return true;
}

std::optional<ChoiceRows> standard_list(EditorSession&, int) {
    ChoiceRows list;
    list.rows.push_back(value_texts[vt::RS170A]);
    if (option_value(opt::RS_330_SUPPORTED) != 0) list.rows.push_back(value_texts[vt::RS330]);
    for (int slot : {vt::NTSC, vt::CCIR, vt::PAL, vt::NON_STANDARD}) list.rows.push_back(value_texts[slot]);
    list.screen_row = 3;
    list.screen_col = 40;
    list.width = 24;
    return list;
}

// A camera that scans areas, or a video whose colour needs fields, has a
// vertical timing.
std::optional<ChoiceRows> vertical_type_list(EditorSession& session, int) {
    const ValueSet& values = session.form_copy;
    const bool vertical_needed = flag_set(values, gp::CT_AS) || flag_set(values, gp::VDC_C_COLOR) ||
                                 flag_set(values, gp::VDC_SVID) || flag_set(values, gp::VDC_YUVVID);
    const std::span<const ChoicePair> rows(vertical_type_rows);
    return edgp_choice_list(ListFilter::all, rows.subspan(vertical_needed ? 1 : 0));
}

void open_timings(EditorSession& session) {
    session.top().state = TimingsState{};
    compute_timings(session, TimingsComputation::opening);
}

void timings_changed(EditorSession& session) { compute_timings(session, TimingsComputation::counts_from_durations); }

int check_timings_on_accept(EditorSession& session) {
    for (const ExitRule& rule : exit_rules) {
        // Totals are kept within 32 bits rather than wrapped.
        if (rule.param == gp::VDT_HTOTAL && !horizontal_total_fits(session)) return refuse(session), rule.item;
        if (rule.param == gp::VDT_VTOTAL && !vertical_total_fits(session)) return refuse(session), rule.item;
        if (!edgp_check_param(session, rule.param, session.form_copy)) return rule.item;
    }
    // The output clock follows the pixel clock: its form corrects it, this one accepts.
    check_param_hint(session, gp::PCK_OFREQDV, session.form_copy, HINT_PIXEL_CLOCK);
    return -1;
}

}  // namespace grabtune
