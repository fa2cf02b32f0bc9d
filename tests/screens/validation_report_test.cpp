// The validation report shows every message whole: a long one goes on over
// the next row; a report that does not fit grows the window, and one that
// would not fit even so takes the screen's width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/screens/validation_report.hpp"
#include "ui_script.hpp"

namespace grabtune {
namespace {

// `count` messages of 70 characters, too long for the window's 63 columns.
std::string long_messages(int count) {
    std::string report;
    for (int k = 1; k <= count; ++k)
        report += " - Message " + std::to_string(k) + ": the analog video gain, not supp. by digit. (ref " +
                  std::to_string(k) + " menu)\n";
    return report;
}

struct ReportCase {
    const char* name;
    std::string report;
    int top, left;                   // the window's corner
    std::vector<std::string> first;  // its first report rows, from the border on
};

TEST(ValidationReport, EveryMessageShowsWhole) {
    const ReportCase cases[] = {
        {"short messages, one row each", " - One.\n - Two.\n", 5, 7, {"│ - One.   ", "│ - Two.   ", "│          "}},
        {"long messages go on, indented", long_messages(5), 5, 7,
         {"│ - Message 1: the analog video gain, not supp. by digit. (ref 1│", "│   menu)  ",
          "│ - Message 2: "}},
        {"more rows grow the window upwards", long_messages(7), 2, 7,
         {"│ - Message 1: the analog video gain, not supp. by digit. (ref 1│", "│   menu)  "}},
        {"too many for that: the screen's width", long_messages(9), 5, 0,
         {"│ - Message 1: the analog video gain, not supp. by digit. (ref 1 menu)   ",
          "│ - Message 2: the analog video gain, not supp. by digit. (ref 2 menu)   "}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScreenScript script;
        script.look().press(ui::key::ENTER);
        EXPECT_EQ(show_validation_report(c.report), 1);
        ASSERT_EQ(script.looks().size(), 1u);
        const std::vector<std::string>& screen = script.looks()[0];
        const std::string& top = screen[static_cast<std::size_t>(c.top)];
        EXPECT_NE(top.find(" DCF validation error report "), std::string::npos) << top;
        EXPECT_EQ(top.find_first_not_of(' '), static_cast<std::size_t>(c.left)) << top;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(screen[static_cast<std::size_t>(c.top) + 5 + i].substr(static_cast<std::size_t>(c.left),
                                                                             c.first[i].size()),
                      c.first[i]);
        for (int k = 1; k <= 9 && c.report.find("(ref " + std::to_string(k)) != std::string::npos; ++k)
            EXPECT_TRUE(script.shown(0, "(ref " + std::to_string(k))) << k;
        EXPECT_TRUE(script.shown(0, "Press any key to continue"));
    }
}

}  // namespace
}  // namespace grabtune
