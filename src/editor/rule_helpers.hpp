// What the forms' rules share beside the edgp operations: the display rules
// of groups of flags, the checks that name the menu where a rule's failure
// is corrected, the yes/no pairs, and the exit checks that are a list of
// rules, each with the item that corrects it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "editor/edgp.hpp"
#include "editor/form_definition.hpp"
#include "editor/value_text_slots.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

class FormContext;

using Pair2 = std::array<ChoicePair, 2>;

// A parameter that takes 0 for "no" and 1 for "yes" (CheckMode::position).
constexpr Pair2 no_yes_pairs(int param) { return {{{param, vt::NO}, {param, vt::YES}}}; }
// The rows of a yes/no list in either order, always offered; and "no" with
// "yes" where the digitizer has `yes_option`.
inline constexpr Pair2 YES_NO_ROWS{{{EDGP_NONE, vt::YES}, {EDGP_NONE, vt::NO}}};
inline constexpr Pair2 NO_YES_ROWS{{{EDGP_NONE, vt::NO}, {EDGP_NONE, vt::YES}}};
constexpr Pair2 no_yes_options(int yes_option) { return {{{EDGP_NONE, vt::NO}, {yes_option, vt::YES}}}; }

// Pairs over a row of factors whose value texts follow one another from
// `first_text`: `first_param` for the first factor (EDGP_NONE: no
// parameter), `param` for the others.
template <int N>
constexpr std::array<ChoicePair, N> factor_pairs(int first_param, int param, int first_text) {
    std::array<ChoicePair, N> pairs{};
    for (int k = 0; k < N; ++k) pairs[k] = {k == 0 ? first_param : param, first_text + k};
    return pairs;
}

// The value text of "yes" or "no".
const std::string& yes_no_text(bool yes);

// Whether a 0/1 flag parameter is set.
inline bool flag_set(const ValueSet& values, int param) { return values[param].value == 1; }

// The display rule of a group of 0/1 flags: the value text of the first
// pair whose parameter is 1, else the text of slot `otherwise`.
std::string flag_text(const ValueSet& values, std::span<const ChoicePair> flags, int otherwise);
// A group that may not apply: while it applies, its flag text ("unknown"
// when no flag is set); otherwise every flag is set to 0 and it shows
// "unused".
std::string group_text(ValueSet& values, bool applies, std::span<const ChoicePair> flags);
// The pairs of an item's rule on the open form, which are also the flags
// its text shows.
std::span<const ChoicePair> item_pairs(const FormContext& session, int item);

// Shows "Invalid parameter value"; false, for the check that refuses.
bool refuse(FormContext& session);

// The choice check on the open form's values (the editor copy for the
// summary, the form copy for a sub-form).
bool check_choice(FormContext& session, CheckMode mode, std::span<const ChoicePair> pairs);
// The same with the current item's own rule, for a check that does more.
bool check_item_choice(FormContext& session, int item);

// Whether the item's text (blanks around it aside) is the value text of one
// of `slots`, in any case.
bool item_reads(FormContext& session, int item, std::initializer_list<int> slots);

// A yes/no field that sets a flag the editor keeps for itself (no
// parameter, so no rule): true for "yes", false for "no"; any other text is
// refused and leaves the flag as it was.
bool check_yes_no(FormContext& session, int item, bool& flag);

// The rule of `param` on `values`; when it fails, `hint` (the menu where it
// is corrected) follows the rule's own text. True when the rule passes.
bool check_param_hint(FormContext& session, int param, const ValueSet& values, std::string_view hint);

// An exit check's rule with the item where it is corrected.
struct ExitRule {
    int param;
    int item;
};
// The item of the first rule that fails on the form copy, or -1.
int first_failing_rule(FormContext& session, std::span<const ExitRule> rules);

// The exponent (0 to 7) of a product's largest clock division factor for
// the lists of factors 1 to 128; a factor that is no such power of two
// shows EDGP_DIVISION_LIST_TEXT and gives -1 (no list).
int division_exponent(FormContext& session, std::uint32_t largest_factor);

// edgp_format_frequency's text.
std::string frequency_text(double hz);

}  // namespace grabtune
