/*
 * Carries the steps the rules have in common: recording a message or the outcome of another
 * parameter's rule, summing values, and looking up flag rows and option lists. A run only ORs into
 * its status, so an error found early stays visible to later clean() tests.
 */
#include "camera/rule_helpers.hpp"

#include "camera/validation.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

Status RuleRun::fail(std::string_view text) {
    status |= append_message(report, count, text);
    return status;
}

Status RuleRun::fail(std::string_view text, std::uint32_t number, std::string_view suffix) {
    return fail(compose_message(text, number, suffix));
}

Status RuleRun::check(int parameter) {
    status |= check_parameter(model, parameter, values, report, count);
    return status;
}

Status RuleRun::unsupported(int option, std::string_view text) {
    if (option_value(option) == 0 && value() != 0) return fail(text);
    return status;
}

std::uint32_t sum_of(const ValueSet& values, std::initializer_list<int> parameters) {
    std::uint32_t sum = 0;
    for (int parameter : parameters) sum += values[parameter].value;
    return sum;
}

std::uint32_t sum_of_range(const ValueSet& values, int first, int last) {
    std::uint32_t sum = 0;
    for (int parameter = first; parameter <= last; ++parameter) sum += values[parameter].value;
    return sum;
}

const FlagOption* find_flag_option(std::span<const FlagOption> rows, int parameter) {
    for (const FlagOption& row : rows)
        if (row.parameter == parameter) return &row;
    return nullptr;
}

bool option_has_list(int option) {
    return option >= 0 && option < CAPABILITY_OPTION_COUNT &&
           capability_options[option].list.has_value();
}

bool in_option_list(int option, std::uint32_t value) {
    const int n = option_list_count(option);
    // List positions count from 1. An option with a count of 0 skips the loop and holds no value.
    for (int k = 1; k <= n; ++k)
        if (option_list_value(option, k) == value) return true;
    return false;
}

std::uint64_t exponent_factor(std::uint32_t exponent) {
    // The cap keeps the shift below the 64-bit width, beyond which it would be undefined. Exponent
    // 3 gives 8; exponent 40 gives 2^32.
    return std::uint64_t{1} << (exponent < 32 ? exponent : 32);
}

}  // namespace grabtune
