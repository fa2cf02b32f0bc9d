/*
 * Lets the user edit the exposure signal's settings in the form copy and keeps the two timers
 * consistent in seconds and in clock periods. An accepted field stores its value, then all texts
 * are rebuilt with the counts derived from the seconds kept in session.run. A check that changes a
 * count must therefore update those seconds first, or the rebuild works from the old duration.
 * Accepting the form runs a last check over both timers and their sum, and answers with the item
 * that needs correcting.
 */
#include "editor/exposure_form.hpp"

#include <cstdint>

#include "camera/validation.hpp"
#include "editor/edgp.hpp"
#include "editor/exposure_pairs.hpp"
#include "editor/exposure_timers.hpp"
#include "editor/session.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

using namespace exposure_item;
using namespace exposure_pairs;

constexpr const char* SECONDS_PICTURE = "##########@##";
constexpr const char* SECONDS_HELP = "Set the timing value, in sec.";
constexpr const char* COUNT_HELP = "Set the timing value, in pixel count";
constexpr const char* TIMINGS_NOT_NULL_TEXT = "Timings must have a non null value";
// Ends in 0x because the maximum is appended directly after it.
constexpr const char* TIMER_SUM_TEXT = " - Exposure timers sum value is higher than max. supp. of 0x";

// Neither row names a parameter: the answer is kept in session.run.exposure_required, not in the
// form copy.
constexpr std::array<ChoicePair, 2> YES_NO{{{EDGP_NONE, vt::YES}, {EDGP_NONE, vt::NO}}};

// The division flag from the first check, whose verdict is not the field's;
// the exponent from the second.
bool check_divider(EditorSession& session) {
    // Both checks read the same field text and each stores its own part of the divider, so
    // dropping this call would leave the flag of the previous choice in the form copy.
    edgp_check_choice(session, session.form_copy, 1, DIVISION_FLAGS);
    return edgp_check_choice(session, session.form_copy, 2, DIVISION_EXPONENTS) == 1;
}

// A duration typed in seconds becomes whole clock periods and is shown as
// the duration of those. A clock of 0 Hz shows 0 s whatever the count; that
// text typed back changes nothing (so the cursor can always leave the field).
bool check_seconds(EditorSession& session, int item, int count_param, double& seconds) {
    const double hz = session.run.exposure_clock_hz;
    double typed = 0;
    std::uint32_t count = 0;
    const bool parsed = parse_seconds(session.item_text(item), typed);
    // Tested before whole_periods, and without storing anything: the count that is already there
    // survives a visit to the field while no clock is known.
    if (parsed && typed == 0 && !(hz > 0)) return true;
    if (!parsed || !whole_periods(typed, hz, count)) {
        session.message(EDGP_INVALID_VALUE);
        return false;
    }
    // Stored before the rule runs, because edgp_check_param judges the form copy; a count the rule
    // refuses therefore stays there.
    session.form_copy[count_param].value = count;
    // Keeps the duration of the whole periods, not the typed one, so that seconds and count agree:
    // 250 periods at 1000000 Hz are kept as 0.00025 s.
    seconds = duration_of(count, hz);
    return edgp_check_param(session, count_param, session.form_copy) == 1;
}

bool check_first_count(EditorSession& session) {
    const int accepted = edgp_check_number(session, gp::EXP_OUT_T0, EDGP_NUMBER_TEXT);
    // Done even when the number is refused, since edgp_check_number may already have stored a
    // count. Without it the next rebuild would derive the count from the old seconds and undo the
    // user's entry.
    session.run.t0_seconds = duration_of(session.form_copy[gp::EXP_OUT_T0].value, session.run.exposure_clock_hz);
    return accepted == 1;
}

bool check_second_count(EditorSession& session) {
    const bool accepted = edgp_check_number(session, gp::EXP_OUT_T1, EDGP_NUMBER_BOUND) == 1;
    const std::uint32_t count = session.form_copy[gp::EXP_OUT_T1].value;
    session.run.t1_seconds = duration_of(count, session.run.exposure_clock_hz);
    // The number check has already shown its message, so the test for 0 must not add a second one.
    if (!accepted) return false;
    // A count of 0 is acceptable while no exposure signal is required. The first timer has no such
    // test on entry, as its need for a duration depends on the mode and is judged when the form is
    // accepted.
    if (count == 0 && session.run.exposure_required == 1) {
        session.message(EDGP_GIVEN_TEXT, TIMINGS_NOT_NULL_TEXT);
        return false;
    }
    return true;
}

bool check_item(EditorSession& session, int item) {
    ValueSet& values = session.form_copy;
    switch (item) {
    case REQUIRED: return edgp_check_yes_no(session, item, session.run.exposure_required);
    case CLOCK_TYPE: return edgp_check_choice(session, values, 1, CLOCK_FLAGS) == 1;
    case CLOCK_USED: return check_divider(session);
    case MODE: return edgp_check_choice(session, values, 1, MODE_FLAGS) == 1;
    case TRIGGER_SOURCE: return edgp_check_choice(session, values, 1, SOURCE_FLAGS) == 1;
    case TRIGGER_FORMAT:
    case TRIGGER_POLARITY:
    case OUTPUT_FORMAT:
    // The four signal items are consecutive in exposure_item and index the table by their distance
    // from the first: OUTPUT_FORMAT is 8 - 6 = 2. Reordering the enum or the table breaks the
    // pairing.
    case OUTPUT_POLARITY: return edgp_check_choice(session, values, 1, SIGNAL_FLAGS[item - TRIGGER_FORMAT]) == 1;
    // The delay is one parameter read elsewhere as 0 or 1, not a group of flags, hence the same
    // mode as the division exponents.
    case DELAYED: return edgp_check_choice(session, values, 2, DELAY_CHOICES) == 1;
    case T0_SECONDS: return check_seconds(session, item, gp::EXP_OUT_T0, session.run.t0_seconds);
    case T0_COUNT: return check_first_count(session);
    case T1_SECONDS: return check_seconds(session, item, gp::EXP_OUT_T1, session.run.t1_seconds);
    case T1_COUNT: return check_second_count(session);
    default: return true;
    }
}

// "bclk / 1" up to the product's largest division factor, which must be a
// power of two the divider offers.
std::optional<ChoiceRows> divider_list(EditorSession& session) {
    // Without a divider, only the undivided clock is offered.
    if (option_value(opt::EXP_CLK_DVED_AV) == 0)
        return edgp_choice_list(0, std::span(DIVISION_EXPONENTS).first(1));
    const int last = edgp_division_exponent(session, option_value(opt::EXP_CLK_MAXDIV_FACT));
    if (last < 0) return std::nullopt;
    // The exponent is the index of the last row, so one more row is taken: a largest factor of 8
    // has exponent 3 and gives four rows, "bclk / 1" to "bclk / 8".
    return edgp_choice_list(0, std::span(DIVISION_EXPONENTS).first(static_cast<std::size_t>(last) + 1));
}

// Whether the product limits the sum of the timers in the present mode.
bool timer_sum_limited(const ValueSet& values) {
    const bool triggered = values[gp::EXP_MD_W_TRG].value == 1;
    const std::uint32_t delayed = values[gp::EXP_OUT_DLYD].value;
    // Each mode has its own capability, so a product may limit the sum in one mode and not in
    // another. On a trigger, a delay value other than 0 or 1 matches neither case and leaves the
    // sum unlimited.
    return (values[gp::EXP_MD_PERD].value == 1 && option_available(opt::EXP_CHK_MAXSUM_PERD)) ||
           (triggered && delayed == 1 && option_available(opt::EXP_CHK_MAXSUM_DEL)) ||
           (triggered && delayed == 0 && option_available(opt::EXP_CHK_MAXSUM_NDEL));
}

// The timer's rule, and a count of 0 where a duration is needed.
bool timer_passes(EditorSession& session, int param, bool needs_duration) {
    // The rule comes first and shows its own message, so a timer that fails it is not reported
    // again for being 0.
    if (edgp_check_param(session, param, session.form_copy) != 1) return false;
    if (!needs_duration || session.form_copy[param].value != 0) return true;
    session.message(EDGP_GIVEN_TEXT, TIMINGS_NOT_NULL_TEXT);
    return false;
}

// The sum of the timers in 64 bits, so that two large timers cannot wrap
// below the maximum.
bool timer_sum_passes(EditorSession& session) {
    const ValueSet& values = session.form_copy;
    const std::uint32_t maximum = option_value(opt::EXP_TIMER_MAX_VALUE);
    // Widening the first operand makes the whole addition 64-bit: 0x80000000 twice gives
    // 0x100000000, where 32 bits would give 0. A sum equal to the maximum passes.
    const std::uint64_t sum = std::uint64_t{values[gp::EXP_OUT_T0].value} + values[gp::EXP_OUT_T1].value;
    if (!timer_sum_limited(values) || sum <= maximum) return true;
    session.message(EDGP_GIVEN_TEXT, compose_message(TIMER_SUM_TEXT, maximum, ".\n"));
    return false;
}

// The first timer's count, or the second's while the first does not apply
// (its count is then 0 and the second makes the sum).
int first_timer_item(const EditorSession& session) {
    return session.top().items[T0_COUNT].skipped ? T1_COUNT : T0_COUNT;
}

void open_exposure(EditorSession& session) {
    // Whether the signal is required is derived from the clock settings each time the form opens,
    // before the texts are built.
    session.run.exposure_required = exposure_clock_set(session.form_copy) ? 1 : 0;
    // Here the seconds follow the stored counts; recomputing would overwrite those counts from
    // seconds kept from an earlier use of the form.
    rebuild_exposure_texts(session, false);
}

// The timers' fields carry the list's message line, though they have no
// list of their own.
ItemSpec timer_field(const char* name, int row, int col, std::string picture, const char* help) {
    ItemSpec item = field_item(name, row, col, "", std::move(picture), help);
    item.message = EDITOR_LIST_MESSAGE_LINE;
    return item;
}

// The order must match exposure_item, whose values serve as indices into the items: t0_clk has to
// stay at position 13, T0_COUNT.
std::vector<ItemSpec> exposure_items() {
    return {
        choice_item("exposure_signal_required", 1, 3, "Exposure signal required:   ", "AAAAA"),
        choice_item("exp_clock_type", 3, 3, "Exp. clock type:    ", "AAAAAAAAAAAAAAAAAAAAAA",
                    "Select the clock type signal used to generate the exposure signal. It can be synchronous "
                    "or not to the pixel clock."),
        choice_item("clock_freq_used", 4, 3, "Clock freq. used:   ", "XXXXXXXXXX",
                    "Select the right clock frequency, based on the range of exposure timing desired."),
        display_item("base_clk_freq", 4, 35, "base clk freq.:   ", "XXXXXXXXXX"),
        choice_item("generation_mode", 7, 3, "Generation mode:   ", "AAAAAAAAAAAAAAAA",
                    "Select the correct mode, if the exposure signal is generated in a periodic manner or on a "
                    "trigger event"),
        choice_item("trigger_type", 9, 19, "", "AAAAAAAAAAAA"),
        choice_item("trigger_format", 10, 9, "Format:   ", "XXXXXXX"),
        choice_item("trigger_polarity", 10, 30, "Polarity:   ", "AAAAAAAAAAAAAAA"),
        choice_item("output_format", 13, 9, "Format:   ", "XXXXXXX"),
        choice_item("output_polarity", 13, 30, "Polarity:   ", "AAAAAAAAAAAAAAA"),
        choice_item("exposure_signal_delayed_from_trigger_event", 15, 3,
                    "Exposure signal delayed from trigger event:   ", "AAAAAAA"),
        display_item("t0_name", 17, 3, "", "AAAAAAAAAAAAAA"),
        timer_field("t0_seconds", 17, 20, SECONDS_PICTURE, SECONDS_HELP),
        timer_field("t0_clk", 17, 35, "XXXXXXXXXX", COUNT_HELP),
        display_item("t1_name", 18, 3, "", "AAAAAAAAAAAAAA"),
        timer_field("t1_seconds", 18, 20, SECONDS_PICTURE, SECONDS_HELP),
        timer_field("t1_clk", 18, 35, "9999999999", COUNT_HELP),
    };
}

FormDefinition make_exposure() {
    FormDefinition form;
    form.id = FormId::exposure;
    form.name = "exposure";
    form.row = 1;
    form.col = 10;
    form.height = 22;
    form.width = 68;
    form.title = " Exposure signal information ";
    form.memory_text = "Insufficient memory to get the exposure information menu!!";
    form.items = exposure_items();
    form.background = {{6, 2, "", 62},
                       {14, 2, "", 62},
                       {9, 3, "Trigger type:", 0, true},
                       {12, 3, "Exposure signal characteristic", 0, true},
                       {16, 22, "sec.         clk"}};
    form.rules.open = open_exposure;
    form.rules.skip = refresh_exposure_fields;
    form.rules.check = check_exposure_field;
    form.rules.choice_list = exposure_choice_list;
    form.rules.exit_check = check_exposure_on_accept;
    return form;
}

}  // namespace

bool check_exposure_field(EditorSession& session, int item) {
    if (!check_item(session, item)) return false;
    // Reached for accepted fields only, so a refused text stays as typed. The counts are
    // recomputed because a new clock, divider or mode keeps the durations: 0.001 s is 1000 periods
    // at 1000000 Hz and 500 at half that clock.
    rebuild_exposure_texts(session, true);
    return true;
}

std::optional<ChoiceRows> exposure_choice_list(EditorSession& session, int item) {
    switch (item) {
    case REQUIRED: return edgp_choice_list(0, YES_NO);
    // Lists and checks need separate tables: a filtered list reads a pair's index as a capability
    // option, while the check of the same field reads it as a parameter number.
    case CLOCK_TYPE: return edgp_choice_list(1, CLOCK_OPTIONS);
    case CLOCK_USED: return divider_list(session);
    case MODE: return edgp_choice_list(1, MODE_OPTIONS);
    case TRIGGER_SOURCE: return edgp_choice_list(1, SOURCE_OPTIONS);
    case TRIGGER_FORMAT:
    case TRIGGER_POLARITY:
    case OUTPUT_FORMAT:
    case OUTPUT_POLARITY: {
        const SignalOptions& options = SIGNAL_OPTIONS[item - TRIGGER_FORMAT];
        // Any value other than 1 selects the rows for an exposure that is not delayed.
        const bool delayed = session.form_copy[gp::EXP_OUT_DLYD].value == 1;
        return edgp_choice_list(1, delayed ? options.delayed : options.not_delayed);
    }
    case DELAYED: return edgp_choice_list(1, DELAY_OPTIONS);
    default: return std::nullopt;
    }
}

int check_exposure_on_accept(EditorSession& session) {
    // Without an exposure signal the timers are not judged, so leftover counts cannot hold the
    // user in the form.
    if (session.run.exposure_required != 1) return -1;
    const bool periodic = session.form_copy[gp::EXP_MD_PERD].value == 1;
    // Only periodic mode needs a duration in the first timer: with counts 0 and 500 the form is
    // refused here when periodic, but passes this step on a trigger if the parameter's rule
    // agrees.
    if (!timer_passes(session, gp::EXP_OUT_T0, periodic)) return first_timer_item(session);
    if (!timer_passes(session, gp::EXP_OUT_T1, true)) return T1_COUNT;
    // Comes last, so the sum is compared only once each timer is valid by itself.
    if (!timer_sum_passes(session)) return first_timer_item(session);
    return -1;
}

const FormDefinition& exposure_form_definition() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one definition.
    static const FormDefinition form = make_exposure();
    return form;
}

}  // namespace grabtune
