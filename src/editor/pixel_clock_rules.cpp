// The pixel clock form's rules: the checks and lists of its irregular items,
// and its exit check.
#include <array>
#include <string>

#include "editor/form_context.hpp"
#include "editor/pixel_clock_arithmetic.hpp"
#include "editor/pixel_clock_form.hpp"
#include "editor/pll_limits.hpp"
#include "editor/rule_helpers.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace pixel_clock_item;

constexpr auto input_divided_flags = factor_pairs<FACTOR_COUNT>(EDGP_NONE, gp::PCK_INTDVED, vt::PCLK_TIMES_1);
constexpr auto input_exponents = factor_pairs<FACTOR_COUNT>(gp::PCK_INTDIVF, gp::PCK_INTDIVF, vt::PCLK_TIMES_1);
constexpr auto output_multiplied_exponents = factor_pairs<FACTOR_COUNT>(gp::PCK_ODIVF, gp::PCK_ODIVF, vt::PCLK_TIMES_1);
constexpr auto output_divided_exponents = [] {
    auto pairs = factor_pairs<FACTOR_COUNT>(gp::PCK_ODIVF, gp::PCK_ODIVF, vt::PCLK_DIV_1);
    pairs[0].text = vt::PCLK_TIMES_1;
    return pairs;
}();
// Multiples set no flag, fractions from 1/2 on set PCK_ODVED.
constexpr auto output_kind_flags = [] {
    std::array<ChoicePair, 2 * FACTOR_COUNT - 1> pairs{};
    for (int k = 0; k < FACTOR_COUNT; ++k) pairs[k] = {EDGP_NONE, vt::PCLK_TIMES_1 + k};
    for (int k = 1; k < FACTOR_COUNT; ++k) pairs[FACTOR_COUNT + k - 1] = {gp::PCK_ODVED, vt::PCLK_DIV_1 + k};
    return pairs;
}();

// The exit check: each rule with the item where it is corrected.
constexpr ExitRule exit_rules[] = {{gp::PCK_USE_OUT, CLOCK_SOURCE},    {gp::PCK_OFREQDV, OUTPUT_FREQUENCY},
                                   {gp::PCK_INTDVED, INPUT_FREQUENCY}, {gp::PCK_INTDIVF, INPUT_FREQUENCY},
                                   {gp::PCK_ODVED, OUTPUT_FREQUENCY},  {gp::PCK_ODIVF, OUTPUT_FREQUENCY}};

constexpr int CLOCK_SOURCE_LIST_WIDTH = 35;

}  // namespace

// The derived flags follow the text even when it is refused (the source
// flags are then all 0); an accepted source must pass the PLL check.
bool check_clock_source(FormContext& session, int) {
    ValueSet& values = session.form_copy;
    const std::string_view text = trim_blanks(session.item_text(CLOCK_SOURCE));
    const ClockSource* chosen = nullptr;
    for (const ClockSource& source : CLOCK_SOURCES)
        if (equals_ignoring_case(text, source.text)) chosen = &source;
    values[gp::PCK_CAM_GEN].value = chosen != nullptr && chosen->camera_generates;
    values[gp::PCK_CAM_REC].value = chosen != nullptr && chosen->camera_receives;
    values[gp::PCK_CAM_R_AND_G].value = chosen != nullptr && chosen->camera_returns;
    if (chosen == nullptr) session.message(EDGP_INVALID_VALUE);
    update_clock_flags(values);
    return chosen != nullptr && check_pll_limits(session);
}

bool check_external_output(FormContext& session, int item) {
    const bool accepted = check_item_choice(session, item);
    update_clock_flags(session.form_copy);
    return accepted;
}

// The flag check's own refusal does not decide: the exponent's check runs
// after it whatever it found (so a text of neither shows its message twice).
bool check_input_frequency(FormContext& session, int) {
    check_choice(session, CheckMode::flags, input_divided_flags);
    return check_choice(session, CheckMode::position, input_exponents);
}

bool check_output_frequency(FormContext& session, int) {
    if (!check_choice(session, CheckMode::flags, output_kind_flags)) return false;
    const bool divided = flag_set(session.form_copy, gp::PCK_ODVED);
    const std::span<const ChoicePair> exponents = divided ? output_divided_exponents : output_multiplied_exponents;
    if (!check_choice(session, CheckMode::position, exponents)) return false;
    update_output_frequency(session.form_copy);
    return edgp_check_param(session, gp::PCK_OFREQDV, session.form_copy);
}

// The returned clock has division options of its own.
std::optional<ChoiceRows> input_frequency_list(FormContext& session, int) {
    const bool returned = flag_set(session.form_copy, gp::PCK_CAM_R_AND_G);
    const int available = returned ? opt::PCK_CAM_RG_INDIV_AV : opt::PCK_INT_DIVD_AV;
    const int largest = returned ? opt::PCK_CAM_RG_IMAX_DIVF : opt::PCK_INTMAX_DIV_FACT;
    const int last = option_available(available) ? division_exponent(session, option_value(largest)) : 0;
    if (last < 0) return std::nullopt;
    ChoiceRows list;
    for (int k = 0; k <= last; ++k) list.rows.push_back(value_texts[times_text(k)]);
    return list;
}

// Multiples (only for a returned clock), from the largest; then the pixel
// clock itself; then the fractions the digitizer can divide by.
std::optional<ChoiceRows> output_frequency_list(FormContext& session, int) {
    const ValueSet& values = session.form_copy;
    const bool returned = flag_set(values, gp::PCK_CAM_R_AND_G);
    ChoiceRows list;
    if (returned && option_available(opt::PCLK_OUT_HFREQ_AV))
        for (int k = FACTOR_COUNT - 1; k >= 1; --k)
            if ((1u << k) <= option_value(opt::PCLK_OUT_HF_MAX_MULF)) list.rows.push_back(value_texts[times_text(k)]);
    list.rows.push_back(value_texts[times_text(0)]);
    const bool divides = option_available(returned ? opt::PCK_CAM_RG_OUTDIV_AV : opt::PCK_OUTPUT_DIVD_AV);
    const std::uint32_t largest = option_value(returned ? opt::PCK_CAM_RG_OMAX_DIVF : opt::PCK_OMAX_DIV_FACT);
    for (int k = 1; divides && k < FACTOR_COUNT; ++k)
        if ((1u << k) <= largest) list.rows.push_back(value_texts[divided_text(k)]);
    return list;
}

std::optional<ChoiceRows> clock_source_list(FormContext&, int) {
    ChoiceRows list;
    for (const ClockSource& source : CLOCK_SOURCES) list.rows.emplace_back(source.text);
    list.width = CLOCK_SOURCE_LIST_WIDTH;
    return list;
}

int check_pixel_clock_on_accept(FormContext& session) {
    return first_failing_rule(session, exit_rules);
}

}  // namespace grabtune
