/*
 * Converts between parameter values and item texts for the forms' rules. The display side picks a
 * value text from 0/1 flags, while the check side hands choices and parameter rules to the edgp
 * operations and passes their verdict back. Checks report a refusal through their result, so a
 * caller can stop at once or carry on with further steps.
 */
#include "editor/rule_helpers.hpp"

#include "editor/form_context.hpp"
#include "model/line_reader.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

const std::string& yes_no_text(bool yes) { return value_texts[yes ? vt::YES : vt::NO]; }

std::string flag_text(const ValueSet& values, std::span<const ChoicePair> flags, int otherwise) {
    // The order of the pairs is a priority: when several flags are 1, the earliest pair gives the
    // text.
    for (const ChoicePair& flag : flags)
        if (flag_set(values, flag.index)) return value_texts[flag.text];
    return value_texts[otherwise];
}

std::string group_text(ValueSet& values, bool applies, std::span<const ChoicePair> flags) {
    if (applies) return flag_text(values, flags, vt::UNKNOWN);
    // Building the text also writes to the values here, so a group that stops applying leaves no
    // stale flag behind.
    for (const ChoicePair& flag : flags) values[flag.index].value = 0;
    return value_texts[vt::UNUSED];
}

std::span<const ChoicePair> item_pairs(const FormContext& session, int item) {
    // The number indexes the open form's items directly, so it must belong to that form.
    return session.form().items[item].rule.pairs;
}

bool refuse(FormContext& session) {
    session.message(EDGP_INVALID_VALUE);
    return false;
}

bool check_choice(FormContext& session, CheckMode mode, std::span<const ChoicePair> pairs) {
    return edgp_check_choice(session, session.values(), mode, pairs);
}

bool check_item_choice(FormContext& session, int item) {
    // Mode and pairs come from the item's own definition, which lets check_external_output run the
    // ordinary check and then refresh the derived flags.
    const ChoiceRule& rule = session.form().items[item].rule;
    return check_choice(session, rule.mode, rule.pairs);
}

bool item_reads(FormContext& session, int item, std::initializer_list<int> slots) {
    const std::string_view text = trim_blanks(session.item_text(item));
    for (int slot : slots)
        if (equals_ignoring_case(text, value_texts[slot])) return true;
    return false;
}

bool check_yes_no(FormContext& session, int item, bool& flag) {
    if (item_reads(session, item, {vt::YES})) {
        flag = true;
    } else if (item_reads(session, item, {vt::NO})) {
        flag = false;
    } else {
        return refuse(session);
    }
    return true;
}

bool check_param_hint(FormContext& session, int param, const ValueSet& values, std::string_view hint) {
    if (edgp_check_param(session, param, values)) return true;
    session.message(EDGP_GIVEN_TEXT, hint);
    return false;
}

int first_failing_rule(FormContext& session, std::span<const ExitRule> rules) {
    // The table's order decides which failure is reported, as later rules are not run. Item 0 is a
    // valid result, so callers must compare with -1 rather than test for zero.
    for (const ExitRule& rule : rules)
        if (!edgp_check_param(session, rule.param, session.form_copy)) return rule.item;
    return -1;
}

int division_exponent(FormContext& session, std::uint32_t largest_factor) {
    // A factor of 8 returns 3. Factors such as 0, 6 or 256 match no shift and fall through to the
    // message.
    for (int k = 0; k < 8; ++k)
        if (largest_factor == (1u << k)) return k;
    session.message(EDGP_GIVEN_TEXT, EDGP_DIVISION_LIST_TEXT);
    return -1;
}

std::string frequency_text(double hz) {
    std::string text;
    edgp_format_frequency(hz, text);
    return text;
}

}  // namespace grabtune
