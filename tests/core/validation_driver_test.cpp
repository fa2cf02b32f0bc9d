// The validation driver and the report it collects.
#include <gtest/gtest.h>

#include <algorithm>

#include "rule_fixture.hpp"

namespace grabtune {
namespace {

using namespace rule_test;

class ValidationDriver : public ::testing::Test {
protected:
    // The options given to set_options belong to no object of the test, so the defaults are put
    // back for whichever test runs next.
    void TearDown() override { init_capability_options(); }

    ValidationOutcome validate(const ValueSet& values) {
        return validate_description(model, values,
                                    [this](std::string_view text) { progress.emplace_back(text); });
    }

    ProductModel model;
    std::vector<std::string> progress;
};

// The same three texts are expected from a run with errors and from one without, so progress says
// nothing about the result.
const std::vector<std::string> PROGRESS = {" ", "Validating the values listed ...", " "};

// A digitizer that accepts the whole default description (with a unity gain
// selected).
Options accepting_everything() {
    Options options = accepting_video_and_clock();
    options.push_back(option(opt::EXP_CLK_MAXDIV_FACT, 1));
    options.push_back(option(opt::GRAB_HWTRG_OTH0_AV, 1));
    // The list holds just 1000, which is why the tests using these options set VDL_GAIN to 1000 as
    // well.
    options.push_back(option_list(opt::ANA_VID_GAIN_AVAIL, {1000}));
    options.push_back(option_list(opt::ANA_VID_AMPL_LIMIT, {0, 10000}));
    return options;
}

TEST_F(ValidationDriver, DefaultsOfAProductAtItsDefaultsFailOnTheAreaScanFirst) {
    init_capability_options();
    const ValidationOutcome outcome = validate(default_values());
    const std::vector<std::string> messages = messages_of(outcome.report);
    // front() on an empty vector is undefined, so the test has to stop here when there are no
    // messages.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), " - Area scan camera type, not supported by digitizer. \n");
    EXPECT_GT(outcome.count, 0);
    EXPECT_EQ(progress, PROGRESS);
}

TEST_F(ValidationDriver, SatisfiedDescriptionGivesNothing) {
    set_options(accepting_everything(), {});
    const ValidationOutcome outcome = validate(values_with({{gp::VDL_GAIN, 1000}}));
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(outcome.count, 0);
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(progress, PROGRESS);
}

// With every option at its default and the match flag above 1, eight
// different problems come from indices 0 to 75; the run stops there.
TEST_F(ValidationDriver, EighthMessageEndsTheRunWithTheAbortLine) {
    init_capability_options();
    const ValidationOutcome outcome = validate(values_with({{gp::GEN_MATCH_HW, 2}}));
    const std::vector<std::string> expected = {
        " - General parameter error (intern usage 001)\n",
        " - Area scan camera type, not supported by digitizer. \n",
        " - Monochrome video signal, not supported by digitizer.\n",
        " - Horiz. value is higher than the max. supp. of 0x0.\n",
        " - Vertical value is higher than the max. supp. of 0x0.\n",
        " - Clamping in the back porch, not supported by digitizer.\n",
        " - An input pclock signal in TTL format, not supp. by digit.\n",
        " - PCLK frequency is higher than the max. supported of 0 Hz.\n",
        " - Too many errors, validation aborted!! \n",
    };
    EXPECT_EQ(messages_of(outcome.report), expected);
    // Nine lines but a count of 8: the abort line is added without being counted.
    EXPECT_EQ(outcome.count, 8);
    EXPECT_EQ(outcome.status, STATUS_ERROR);
}

TEST_F(ValidationDriver, SharedGroupErrorCountsOnce) {
    set_options(accepting_everything(), {option(opt::DIG_VID_AVAIL, 1)});
    const ValidationOutcome outcome = validate(values_with({{gp::VDL_GAIN, 1000}, {gp::VDC_DIG, 1}}));
    const std::vector<std::string> messages = messages_of(outcome.report);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), " - General parameter error (type of video signal).\n");
    // Looks for further lines equal to the first: a problem of the whole group must not be listed
    // again.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), messages.front()), 1);
}

TEST(ReportAppend, KeepsOrderAndRefusesTextsAlreadyPresentAnywhere) {
    std::string report;
    int count = 0;
    EXPECT_EQ(append_message(report, count, " - First problem found here.\n"), STATUS_ERROR);
    // Presence is tested as a substring: this text lies inside the first message, so it is
    // dropped. A dropped text still returns STATUS_ERROR but leaves the count alone, which is why
    // four calls end at 2.
    EXPECT_EQ(append_message(report, count, "problem found"), STATUS_ERROR);
    EXPECT_EQ(append_message(report, count, " - First problem found here.\n"), STATUS_ERROR);
    EXPECT_EQ(append_message(report, count, " - Second.\n"), STATUS_ERROR);
    EXPECT_EQ(report, " - First problem found here.\n - Second.\n");
    EXPECT_EQ(count, 2);
}

TEST(ReportAppend, IgnoresAppendsAtTheLimit) {
    std::string report;
    // Starting with the count at the limit and an empty report shows that the count decides, not
    // the length of the text. The caller gets STATUS_ERROR although nothing was added.
    int count = REPORT_LIMIT;
    EXPECT_EQ(append_message(report, count, " - One more.\n"), STATUS_ERROR);
    EXPECT_EQ(report, "");
    EXPECT_EQ(count, REPORT_LIMIT);
}

// A leading text that ends in 0x switches the number to lower-case hexadecimal without padding, so
// 0x3FF becomes 3ff; after the other texts it is decimal. 4294967295 shows that the value is
// treated as unsigned and does not turn into -1.
TEST(ReportAppend, ComposesNumbersInDecimalOrAfter0xInHexadecimal) {
    EXPECT_EQ(compose_message(" - Max. of 0x", 0x3FF, ".\n"), " - Max. of 0x3ff.\n");
    EXPECT_EQ(compose_message(" - Max. of 0x", 0, ".\n"), " - Max. of 0x0.\n");
    EXPECT_EQ(compose_message(" - Min. of ", 4294967295u, " Hz.\n"), " - Min. of 4294967295 Hz.\n");
    EXPECT_EQ(compose_message(" - Gain ", 12, "mV.\n"), " - Gain 12mV.\n");
}

}  // namespace
}  // namespace grabtune
