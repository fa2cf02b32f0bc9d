// The register computation in the terminal: its report for success, a
// division by zero and a width overflow, and the questions before registers
// edited by hand are overwritten, with what the registers hold afterwards
// (seen in the register editor) and which are still marked (seen by whether
// the next computation asks again).
#include <gtest/gtest.h>

#include <string>

#include "register_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

const std::string kAltered = "Some registers may have been manually edited.";
const std::string kPressKey = "Press any key to continue";

class ComputeScreens : public RegisterScreens {
protected:
    // The report window at row 8, column 18 (interior from row 9, column 19)
    // with its three rows of text as the report centres them.
    ::testing::AssertionResult report_shows(const std::string& first, const std::string& second = "",
                                            const std::string& third = "") {
        if (auto shown = term->wait_for_text(kPressKey); !shown) return shown;
        if (auto stable = term->wait_until_stable(); !stable) return stable;
        auto centred = [](const std::string& text) {
            return std::string((40 - text.size()) / 2, ' ') + text + std::string(38 - (40 - text.size()) / 2 - text.size(), ' ');
        };
        return term->region_matches(10, 19, {centred(first), second.empty() ? std::string(38, ' ') : centred(second),
                                             third.empty() ? std::string(38, ' ') : centred(third), centred(kPressKey)});
    }

    ::testing::AssertionResult dismiss_report() {
        term->send_key(Key::Enter);
        if (auto gone = term->wait_for_text_gone(kPressKey); !gone) return gone;
        return term->wait_for_text_at(24, "<F1> - Help");
    }

    void answer(const std::string& letter) {
        term->send_text(letter);
        term->send_key(Key::Enter);
    }

    // Values of WIDTH3, MODE and SPEED in the register editor, left with ESC.
    void expect_values(const std::string& width3, const std::string& mode, const std::string& speed,
                       const std::string& speed_label = "") {
        open_editor();
        EXPECT_TRUE(value_shows(0, width3));
        EXPECT_TRUE(value_shows(1, mode));
        EXPECT_TRUE(value_shows(2, speed));
        if (!speed_label.empty()) {
            EXPECT_EQ(term->text_at(register_screen_row(2), kLabelCol, speed_label.size()), speed_label);
        }
        term->send_key(Key::Esc);
        ASSERT_TRUE(term->wait_for_text("Do you want to quit this form"));
        term->send_text("y");
        ASSERT_TRUE(term->wait_for_text_gone("HW register Editor"));
    }

    // WIDTH3 1, MODE 0x35 and SPEED 1, all three marked.
    void edit_all_three() {
        open_editor();
        term->send_text("1");
        term->send_key(Key::Down);
        term->send_text("35");
        term->send_key(Key::Down);
        term->send_text("1");
        term->send_key(Key::F10);
        ASSERT_TRUE(term->wait_for_text_gone("HW register Editor"));
    }
};

class ComputeRegtest : public ComputeScreens {
protected:
    void SetUp() override { start(product_text({}, regtest_registers())); }
};

TEST_F(ComputeRegtest, ReportsSuccessAndStoresTheValues) {
    compute();
    ASSERT_TRUE(report_shows("Register values computed."));
    EXPECT_TRUE(term->contains("═ Computing report ═"));
    EXPECT_EQ(term->row(24), "");  // the status line is cleared while the report shows
    // Releasing a button does not take the report away; a key does.
    term->release(Button::Left, 11, 30);
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_TRUE(term->contains(kPressKey));
    ASSERT_TRUE(dismiss_report());
    expect_values("6H", "25H", "3H", "full");
}

TEST_F(ComputeRegtest, OverwritingAllAfterTheGlobalQuestionClearsEveryMark) {
    edit_all_three();
    compute();
    ASSERT_TRUE(term->wait_for_text(kAltered));
    // Form at row 8, column 15: interior from row 9, column 16.
    EXPECT_TRUE(term->region_matches(10, 19, {kAltered}));
    EXPECT_TRUE(term->region_matches(12, 23, {"Ok to overwrite them all ? (y/n) n"}));
    answer("y");
    ASSERT_TRUE(report_shows("Register values computed."));
    ASSERT_TRUE(dismiss_report());
    expect_values("6H", "25H", "3H");
    compute();  // nothing is marked any more
    EXPECT_TRUE(report_shows("Register values computed."));
}

TEST_F(ComputeRegtest, PerRegisterYesNoStopThenAll) {
    edit_all_three();
    compute();
    ASSERT_TRUE(term->wait_for_text(kAltered));
    answer("n");
    ASSERT_TRUE(term->wait_for_text("WIDTH3 , has been manually edited."));
    // Form at row 8, column 10: interior from row 9, column 11; the name and
    // the notice centred as one text of 34 characters.
    EXPECT_TRUE(term->region_matches(10, 22, {"WIDTH3 , has been manually edited."}));
    EXPECT_TRUE(term->region_matches(12, 29, {"Ok to overwrite it ? n"}));
    EXPECT_TRUE(term->region_matches(14, 14, {"( <Y>es / <N>o / <S>top / compute <A>ll others ) "}));
    const Cell plain = term->cell(14, 14), letter = term->cell(14, 16);
    EXPECT_TRUE(plain.fg != letter.fg || plain.bg != letter.bg || plain.bold != letter.bold ||
                plain.reverse != letter.reverse);
    answer("y");
    ASSERT_TRUE(term->wait_for_text("MODE , has been manually edited."));
    answer("n");
    ASSERT_TRUE(term->wait_for_text("SPEED , has been manually edited."));
    answer("s");
    ASSERT_TRUE(report_shows("Computing register aborted."));
    ASSERT_TRUE(dismiss_report());
    expect_values("6H", "35H", "1H");
    save_dcf("stopped.dcf");
    std::string stopped = show_dcf("stopped.dcf");
    EXPECT_NE(stopped.find("\nGEN_MATCH_HW 0\n"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("\nWIDTH3 0x6 not_modified\n"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("\nMODE 0x35 manually_altered\n"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("\nSPEED 0x1 manually_altered\n"), std::string::npos) << stopped;

    // WIDTH3 was computed and is no longer marked; MODE and SPEED still are.
    compute();
    ASSERT_TRUE(term->wait_for_text(kAltered));
    answer("N");
    ASSERT_TRUE(term->wait_for_text("MODE , has been manually edited."));
    answer("a");
    ASSERT_TRUE(report_shows("Register values computed."));
    ASSERT_TRUE(dismiss_report());
    expect_values("6H", "25H", "3H");
    save_dcf("computed.dcf");
    std::string computed = show_dcf("computed.dcf");
    EXPECT_NE(computed.find("\nGEN_MATCH_HW 1\n"), std::string::npos) << computed;
    EXPECT_NE(computed.find("\nWIDTH3 0x6 not_modified\n"), std::string::npos) << computed;
    EXPECT_NE(computed.find("\nMODE 0x25 not_modified\n"), std::string::npos) << computed;
    EXPECT_NE(computed.find("\nSPEED 0x3 not_modified\n"), std::string::npos) << computed;
    compute();
    EXPECT_TRUE(report_shows("Register values computed."));
}

TEST_F(ComputeRegtest, LeavingTheGlobalQuestionWithEscapeAsksForEach) {
    edit_all_three();
    compute();
    ASSERT_TRUE(term->wait_for_text(kAltered));
    term->send_text("y");
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text("WIDTH3 , has been manually edited."));
    term->send_key(Key::Esc);  // No: WIDTH3 is kept
    ASSERT_TRUE(term->wait_for_text("MODE , has been manually edited."));
    answer("x");  // any other letter stops
    ASSERT_TRUE(report_shows("Computing register aborted."));
    ASSERT_TRUE(dismiss_report());
    expect_values("1H", "35H", "1H");
}

TEST_F(ComputeRegtest, RefusedWhileTheLoadedDescriptionHasErrors) {
    // Line scan on a product that has only area scan.
    write_computed_dcf("wrong.dcf", "CT_LS 0x1");
    write_computed_dcf("right.dcf", "WIDTH3 0x2");
    load_dcf("wrong.dcf", true);
    compute();
    ASSERT_TRUE(term->wait_for_text("Error in camera general informations. Select Camera spec. Editor"));
    term->release(Button::Left, 11, 30);
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_TRUE(term->contains("Error in camera general informations."));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("Error in camera general informations."));
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_FALSE(term->contains(kPressKey));  // no report: nothing was computed
    expect_values("6H", "25H", "3H");

    // A DCF without errors lets the computation run again.
    load_dcf("right.dcf");
    expect_values("2H", "25H", "3H");
    compute();
    ASSERT_TRUE(report_shows("Register values computed."));
    ASSERT_TRUE(dismiss_report());
    expect_values("6H", "25H", "3H");
}

class ComputeDivisionByZero : public ComputeScreens {
protected:
    // DEF_VAL0 becomes 0 when computed (the load keeps its initial value),
    // so DEF_VAL3 divides by zero.
    void SetUp() override {
        start(product_text({"DEF_VAL0", "value = 0", "eo_equation", "DEF_VAL3", "value = 10 / DEF_VAL0", "eo_equation"},
                           regtest_registers()));
    }
};

TEST_F(ComputeDivisionByZero, ReportsTheDefineValueAndComputesNoRegister) {
    compute();
    ASSERT_TRUE(report_shows("Error occurred - division by 0", "Computing register aborted.", "(code: 000.03)"));
    ASSERT_TRUE(dismiss_report());
    expect_values("5H", "15H", "0H");
}

class ComputeOverflow : public ComputeScreens {
protected:
    void SetUp() override {
        start(product_text({}, regtest_registers("5 3 unsigned flag_overflow", "value = 2 + 40")));
    }
};

TEST_F(ComputeOverflow, LimitsTheValueAndNamesTheFirstRegister) {
    compute();
    ASSERT_TRUE(report_shows("Register values computed, but", "few value overflow occurred.", "(code: 001.01)"));
    ASSERT_TRUE(dismiss_report());
    expect_values("7H", "25H", "3H");
}

}  // namespace
}  // namespace grabtune::harness
