// Rows that run several indices of a rule group into one report, as the
// validation driver does: for duplicates across indices, nested checks and
// whole ranges. Built on the single-rule fixture.
#pragma once

#include "rule_fixture.hpp"

namespace grabtune::rule_test {

struct GroupCase {
    const char* name;  // test name: letters, digits, underscores
    Options options;
    Changes changes;
    std::vector<int> indices;  // checked in this order into one report
    std::vector<std::string> expected;
};

inline std::ostream& operator<<(std::ostream& out, const GroupCase& row) { return out << row.name; }

inline std::string group_case_name(const ::testing::TestParamInfo<GroupCase>& info) {
    return info.param.name;
}

inline std::vector<int> index_range(int first, int last) {
    std::vector<int> indices;
    for (int i = first; i <= last; ++i) indices.push_back(i);
    return indices;
}

// Messages in order, their count, and bit 0 of the status of every index
// that added a message.
inline void expect_group_case(const Options& base, const GroupCase& row) {
    set_options(base, row.options);
    const ValueSet values = values_with(row.changes);
    ProductModel model;
    std::string report;
    int count = 0;
    for (int index : row.indices) {
        const std::size_t before = report.size();
        const Status status = check_parameter(model, index, values, report, count);
        if (report.size() != before) {
            EXPECT_TRUE(is_error(status)) << "index " << index;
        }
    }
    EXPECT_EQ(messages_of(report), row.expected);
    EXPECT_EQ(count, static_cast<int>(row.expected.size()));
}

}  // namespace grabtune::rule_test
