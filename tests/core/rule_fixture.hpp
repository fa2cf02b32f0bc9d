// A small fixture for the validation rules: a value set at the catalogue
// defaults, capability options set in code on the global table, and a table
// row type for "these changes -> these messages".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "camera/validation.hpp"
#include "model/capability_options.hpp"
#include "model/general_parameters.hpp"
#include "model/product_model.hpp"

namespace grabtune::rule_test {

// One option setting: a value, or a list (which also sets the value to 1,
// as an "array" line does).
struct OptionSetting {
    int option;
    std::uint32_t value = 0;
    bool has_list = false;
    std::vector<std::uint32_t> list = {};
};

inline OptionSetting option(int index, std::uint32_t value) { return {index, value}; }
inline OptionSetting option_list(int index, std::vector<std::uint32_t> list) {
    return {index, 1, true, std::move(list)};
}

using Options = std::vector<OptionSetting>;
using Changes = std::vector<std::pair<int, std::uint32_t>>;  // parameter index, value

// Catalogue defaults, with VDL_GAIN_IND and VDL_GAIN at 0 as after create().
inline ValueSet default_values() {
    ValueSet values;
    bind_general_parameter_names(values);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) values[i].value = general_parameter_default(i);
    values[gp::VDL_GAIN_IND].value = 0;
    values[gp::VDL_GAIN].value = 0;
    return values;
}

inline ValueSet values_with(const Changes& changes) {
    ValueSet values = default_values();
    for (const auto& [index, value] : changes) values[index].value = value;
    return values;
}

inline void apply_options(const Options& options) {
    for (const OptionSetting& setting : options) {
        capability_options[setting.option].value = setting.value;
        if (setting.has_list) capability_options[setting.option].list = setting.list;
        else capability_options[setting.option].list.reset();
    }
}

// A digitizer that accepts the default description in indices 0 to 84: area
// scan, monochrome, counts up to 0x3FF, back porch clamping, TTL input clock,
// pixel clock of 1 to 40 MHz (high speed 1 to 80 MHz).
inline Options accepting_video_and_clock() {
    return {
        option(opt::CT_AREA_SCAN_AVAIL, 1),
        option(opt::MONO_VID_AVAIL, 1),
        option(opt::VDT_HORIZ_MAX_VAL, 0x3FF),
        option(opt::VDT_VERT_MAX_VAL, 0x3FF),
        option(opt::CLAMP_BPORCH_AVAIL, 1),
        option(opt::PCLK_IN_TTL_AV, 1),
        option_list(opt::PCLK_FREQ_LIMIT, {1000000, 40000000, 1000000, 80000000}),
    };
}

// The options at their defaults, then `base`, then `extra`.
inline void set_options(const Options& base, const Options& extra) {
    init_capability_options();
    apply_options(base);
    apply_options(extra);
}

// The messages of a report, each with its line end.
inline std::vector<std::string> messages_of(const std::string& report) {
    std::vector<std::string> messages;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        end = end == std::string::npos ? report.size() : end + 1;
        messages.push_back(report.substr(start, end - start));
        start = end;
    }
    return messages;
}

// One row of a rule table: with these options on top of a base set and
// these values changed from the defaults, the rule of `index` reports
// exactly `expected`, in order.
struct RuleCase {
    const char* name;
    Options options;
    Changes changes;
    int index;
    std::vector<std::string> expected;
};

inline std::ostream& operator<<(std::ostream& out, const RuleCase& row) { return out << row.name; }

// Runs one row through check_parameter and checks messages, count and the
// error bit of the status.
inline void expect_rule_case(const Options& base, const RuleCase& row) {
    set_options(base, row.options);
    const ValueSet values = values_with(row.changes);
    ProductModel model;
    std::string report;
    int count = 0;
    const Status status = check_parameter(model, row.index, values, report, count);
    EXPECT_EQ(messages_of(report), row.expected) << row.name;
    EXPECT_EQ(count, static_cast<int>(row.expected.size())) << row.name;
    EXPECT_EQ(is_error(status), !row.expected.empty()) << row.name;
}

}  // namespace grabtune::rule_test
