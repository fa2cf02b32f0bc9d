// What every rule group shares: the run of one rule (the values under test,
// the report, the status gathered so far) and the arithmetic of the rules.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/general_parameters.hpp"
#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

// One rule being run for the parameter at `index`. `status` is the OR of the
// messages and nested checks the rule has made so far. The references must
// outlive the run; a run lives inside one check_parameter call.
struct RuleRun {
    const ProductModel& model;
    int index;
    const ValueSet& values;
    std::string& report;
    int& count;
    Status status = 0;

    // The value under test; the value of another parameter.
    std::uint32_t value() const { return values[index].value; }
    std::uint32_t value(int parameter) const { return values[parameter].value; }

    // Append a message and return the status so far, so that a test that
    // fires ends its rule with `return run.fail(...)`.
    Status fail(std::string_view text);
    Status fail(std::string_view text, std::uint32_t number, std::string_view suffix);

    // Runs the rule of another parameter on the same values and report
    // ("check X first") and ORs its status in.
    Status check(int parameter);

    // The option is 0 (not supported) while the value under test is set.
    Status unsupported(int option, std::string_view text);

    // Nothing found so far by this rule or the checks it ran.
    bool clean() const { return !is_error(status); }
};

// 32-bit sums that wrap on overflow, as the rules compare them.
std::uint32_t sum_of(const ValueSet& values, std::initializer_list<int> parameters);
std::uint32_t sum_of_range(const ValueSet& values, int first, int last);  // inclusive

// The usual test of a group of flags: exactly one must be set when the group
// is `required`, and never more than one (the sum taken as signed, so that a
// wrapped sum does not count as many).
inline bool choice_broken(bool required, std::uint32_t sum) {
    return (required && sum != 1) || static_cast<std::int32_t>(sum) > 1;
}

// A flag with the capability option that allows it and the message when the
// option is 0 and the flag set: the rows of the flag tables.
struct FlagOption {
    int parameter;
    int option;
    const char* message;
};

// The row of `parameter`, or none.
const FlagOption* find_flag_option(std::span<const FlagOption> rows, int parameter);

// Option lists: whether an "array" line gave one, and whether a value is
// among its values.
bool option_has_list(int option);
bool in_option_list(int option, std::uint32_t value);

// The factor 2^X of an exponent parameter. Exact for X up to 32; larger
// exponents give 2^32, which compares with every 32-bit number as 2^X would
// and keeps every product with a 32-bit number inside 64 bits. Never 0.
std::uint64_t exponent_factor(std::uint32_t exponent);

}  // namespace grabtune
