// The exposure form's rules: the checks and lists of its items that do more
// than their pairs, and the form's opening, change and exit check.
#include <array>
#include <cstdint>

#include "camera/validation.hpp"
#include "editor/exposure_form.hpp"
#include "editor/exposure_timers.hpp"
#include "editor/form_context.hpp"
#include "editor/rule_helpers.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

using namespace exposure_item;

constexpr const char* TIMINGS_NOT_NULL_TEXT = "Timings must have a non null value";
constexpr const char* TIMER_SUM_TEXT = " - Exposure timers sum value is higher than max. supp. of 0x";

// The divider rows: the division flag (none for "bclk / 1"), and the
// exponent that takes each row's position.
constexpr auto DIVISION_FLAGS = factor_pairs<DIVIDER_ROWS>(EDGP_NONE, gp::EXP_CLK_DVED, vt::BCLK_DIV_1);
constexpr auto DIVISION_EXPONENTS = factor_pairs<DIVIDER_ROWS>(gp::EXP_CLK_DIVF, gp::EXP_CLK_DIVF, vt::BCLK_DIV_1);

// The rows of the format and polarity lists (the trigger's, then the
// output's), not delayed and delayed.
struct SignalOptions {
    Pair2 not_delayed;
    Pair2 delayed;
};
constexpr std::array<SignalOptions, 4> SIGNAL_OPTIONS{{
    {{{{opt::EXP_NDEL_TRG_TTL_AV, vt::TTL}, {opt::EXP_NDEL_TRG_422_AV, vt::RS_422}}},
     {{{opt::EXP_DEL_TRG_TTL_AV, vt::TTL}, {opt::EXP_DEL_TRG_422_AV, vt::RS_422}}}},
    {{{{opt::EXP_NDEL_TRG_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_NDEL_TRG_NPOL_AV, vt::NEG_EDGE_TRIG}}},
     {{{opt::EXP_DEL_TRG_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_DEL_TRG_NPOL_AV, vt::NEG_EDGE_TRIG}}}},
    {{{{opt::EXP_NDEL_OUT_TTL_AV, vt::TTL}, {opt::EXP_NDEL_OUT_422_AV, vt::RS_422}}},
     {{{opt::EXP_DEL_OUT_TTL_AV, vt::TTL}, {opt::EXP_DEL_OUT_422_AV, vt::RS_422}}}},
    {{{{opt::EXP_NDEL_OUT_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_NDEL_OUT_NPOL_AV, vt::NEG_EDGE_TRIG}}},
     {{{opt::EXP_DEL_OUT_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_DEL_OUT_NPOL_AV, vt::NEG_EDGE_TRIG}}}},
}};

// Whether the product limits the sum of the timers in the present mode.
bool timer_sum_limited(const ValueSet& values) {
    const bool triggered = flag_set(values, gp::EXP_MD_W_TRG);
    const std::uint32_t delayed = values[gp::EXP_OUT_DLYD].value;
    return (flag_set(values, gp::EXP_MD_PERD) && option_available(opt::EXP_CHK_MAXSUM_PERD)) ||
           (triggered && delayed == 1 && option_available(opt::EXP_CHK_MAXSUM_DEL)) ||
           (triggered && delayed == 0 && option_available(opt::EXP_CHK_MAXSUM_NDEL));
}

// The timer's rule, and a count of 0 where a duration is needed.
bool timer_passes(FormContext& session, int param, bool needs_duration) {
    if (!edgp_check_param(session, param, session.form_copy)) return false;
    if (!needs_duration || session.form_copy[param].value != 0) return true;
    session.message(EDGP_GIVEN_TEXT, TIMINGS_NOT_NULL_TEXT);
    return false;
}

// The sum of the timers in 64 bits, so that two large timers cannot wrap
// below the maximum.
bool timer_sum_passes(FormContext& session) {
    const ValueSet& values = session.form_copy;
    const std::uint32_t maximum = option_value(opt::EXP_TIMER_MAX_VALUE);
    const std::uint64_t sum = std::uint64_t{values[gp::EXP_OUT_T0].value} + values[gp::EXP_OUT_T1].value;
    if (!timer_sum_limited(values) || sum <= maximum) return true;
    session.message(EDGP_GIVEN_TEXT, compose_message(TIMER_SUM_TEXT, maximum, ".\n"));
    return false;
}

// The first timer's count, or the second's while the first does not apply
// (its count is then 0 and the second makes the sum).
int first_timer_item(const FormContext& session) {
    return session.skipped(T0_COUNT) ? T1_COUNT : T0_COUNT;
}

}  // namespace

bool check_exposure_required(FormContext& session, int item) {
    return check_yes_no(session, item, session.run.exposure_required);
}

// The division flag from the first check, whose verdict is not the field's;
// the exponent from the second.
bool check_divider(FormContext& session, int) {
    check_choice(session, CheckMode::flags, DIVISION_FLAGS);
    return check_choice(session, CheckMode::position, DIVISION_EXPONENTS);
}

// "bclk / 1" up to the product's largest division factor, which must be a
// power of two the divider offers.
std::optional<ChoiceRows> divider_list(FormContext& session, int) {
    if (option_value(opt::EXP_CLK_DVED_AV) == 0)
        return edgp_choice_list(ListFilter::all, std::span(DIVISION_EXPONENTS).first(1));
    const int last = division_exponent(session, option_value(opt::EXP_CLK_MAXDIV_FACT));
    if (last < 0) return std::nullopt;
    return edgp_choice_list(ListFilter::all, std::span(DIVISION_EXPONENTS).first(static_cast<std::size_t>(last) + 1));
}

std::optional<ChoiceRows> exposure_signal_list(FormContext& session, int item) {
    const SignalOptions& options = SIGNAL_OPTIONS[item - TRIGGER_FORMAT];
    const bool delayed = flag_set(session.form_copy, gp::EXP_OUT_DLYD);
    return edgp_choice_list(ListFilter::available, delayed ? options.delayed : options.not_delayed);
}

// A duration typed in seconds becomes whole clock periods and is shown as
// the duration of those. A clock of 0 Hz shows 0 s whatever the count; that
// text typed back changes nothing (so the cursor can always leave the field).
bool check_timer_seconds(FormContext& session, int item) {
    const int count_param = item == T0_SECONDS ? gp::EXP_OUT_T0 : gp::EXP_OUT_T1;
    double& seconds = item == T0_SECONDS ? session.run.t0_seconds : session.run.t1_seconds;
    const double hz = session.run.exposure_clock_hz;
    double typed = 0;
    std::uint32_t count = 0;
    const bool parsed = parse_seconds(session.item_text(item), typed);
    if (parsed && typed == 0 && !(hz > 0)) return true;
    if (!parsed || !whole_periods(typed, hz, count)) return refuse(session);
    session.form_copy[count_param].value = count;
    seconds = duration_of(count, hz);
    return edgp_check_param(session, count_param, session.form_copy);
}

bool check_first_count(FormContext& session, int) {
    const bool accepted = edgp_check_number(session, gp::EXP_OUT_T0, NumberKind::text);
    session.run.t0_seconds = duration_of(session.form_copy[gp::EXP_OUT_T0].value, session.run.exposure_clock_hz);
    return accepted;
}

bool check_second_count(FormContext& session, int) {
    const bool accepted = edgp_check_number(session, gp::EXP_OUT_T1, NumberKind::bound);
    const std::uint32_t count = session.form_copy[gp::EXP_OUT_T1].value;
    session.run.t1_seconds = duration_of(count, session.run.exposure_clock_hz);
    if (!accepted) return false;
    if (count == 0 && session.run.exposure_required) {
        session.message(EDGP_GIVEN_TEXT, TIMINGS_NOT_NULL_TEXT);
        return false;
    }
    return true;
}

void open_exposure(FormContext& session) {
    session.run.exposure_required = exposure_clock_set(session.form_copy);
    rebuild_exposure_texts(session, false);
}

// Each accepted item keeps the durations in seconds: the counts follow.
void exposure_changed(FormContext& session) { rebuild_exposure_texts(session, true); }

int check_exposure_on_accept(FormContext& session) {
    if (!session.run.exposure_required) return -1;
    const bool periodic = flag_set(session.form_copy, gp::EXP_MD_PERD);
    if (!timer_passes(session, gp::EXP_OUT_T0, periodic)) return first_timer_item(session);
    if (!timer_passes(session, gp::EXP_OUT_T1, true)) return T1_COUNT;
    if (!timer_sum_passes(session)) return first_timer_item(session);
    return -1;
}

}  // namespace grabtune
