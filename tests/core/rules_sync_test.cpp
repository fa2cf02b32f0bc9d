/*
 * Checks which messages the synchronisation rules give for a product's options and a camera
 * description. Three tables, for sync mode, signal direction and signal format, feed one
 * parameterised test; a row lists its options, changed values, the indices to ask and the messages
 * expected. Rows for digital sync start from a common set of changes and append the signals they
 * need, relying on later entries to win. A separate test calls the group's function directly with
 * the indices on either side of its range.
 */
#include <gtest/gtest.h>

#include "camera/rule_groups.hpp"
#include "rule_group_cases.hpp"

namespace grabtune::rule_test {
namespace {

// These strings are initialised at start-up in order of definition, so they must stand above the
// tables whose rows use them.
const std::string MISSING = " - Missing information in synchro. signals identification.\n";
const std::string SYNC_TYPE = " - Type of synchronisation signal not supported by digitizer.\n";
const std::string IO_TYPE = " - Error in I/O type of synchronisation signal.\n";
const std::string HSYNC_INFO = " - General parameter error (hsync signal info.).\n";
const std::string CSYNC_INFO = " - General parameter error (csync signal info.).\n";
// The two spaces before the newline are part of the expected text.
const std::string SAME_FORMAT =
    " - All digital sync. signals must have the same elect. format.  \n";
const std::string ANALOG_WITH_VIDEO =
    " - Analog sync with current video type signal, not supp. by digit.\n";

// Digital sync in one of the modes, composite sync off unless asked for.
Changes digital(int mode, std::uint32_t camera_generates) {
    // Digital is set and analog cleared together because exactly one sync kind must be chosen. No
    // signal direction is set: a row that adds none gets MISSING from the kind rule.
    Changes changes = {{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}, {gp::SYC_MD_CSYN, 0},
                       {gp::SYC_CAM_GEN, camera_generates}};
    // The mode must come last. For SYC_MD_CSYN the list then holds 0 followed by 1, and the 1 has
    // to win.
    changes.push_back({mode, 1});
    return changes;
}

// A bare brace list cannot be an operand of +, so the rows write Changes{...} on the right.
Changes operator+(Changes a, const Changes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SyncRules : public ::testing::TestWithParam<GroupCase> {};

// A message is listed once in a row even where more than one of its indices leads to it, as with
// the hsync and vsync direction conflict.
TEST_P(SyncRules, ReportsExactly) { expect_group_case(accepting_video_and_clock(), GetParam()); }

// The default is analog sync from the camera, so SYC_DIG 1 alone makes the sum of kinds 2. The
// latency limit is a percentage of the horizontal total: 650 * 10 / 100 = 65, and 65 itself still
// passes. A latency of 5 is refused as unsupported before the horizontal total is looked at,
// although its maximum is 0 in that row; with the default latency the total is checked and
// reported. In hsync mode missing vertical timing matters only once an external vsync is declared.
const GroupCase sync_cases[] = {
    {"DefaultDescriptionPasses", {}, {}, index_range(85, 127), {}},
    {"SyncKindSumNotOne", {}, {{gp::SYC_DIG, 1}}, {85, 86}, {SYNC_TYPE}},
    // The sum wraps to 1, and neither flag is 1: nothing else applies.
    {"SyncKindSumWraps", {}, {{gp::SYC_DIG, 0xFFFFFFFF}, {gp::SYC_ANA, 2}}, {85}, {}},
    {"DigitalWithoutAnyDirection", {}, digital(gp::SYC_MD_CSYN, 1), {85}, {MISSING}},
    {"HvsyncWithoutVsyncDirection", {},
     digital(gp::SYC_MD_HVSY, 1) + Changes{{gp::SYC_H_IN, 1}}, {85}, {MISSING}},
    {"OutputAnalogSync", {}, {{gp::SYC_CAM_GEN, 0}}, {85},
     {" - An output analog synchr. signal is not supported by the digit.\n"}},
    {"AnalogSyncWithDigitalVideo", {option(opt::SYC_ANAL_O_DIGVID_AV, 0)},
     {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}}, {85}, {ANALOG_WITH_VIDEO}},
    {"DigitalSyncWithRgbVideo", {option(opt::SYC_DIG_ON_RGB_AV, 0)},
     digital(gp::SYC_MD_CSYN, 1) +
         Changes{{gp::SYC_C_IN, 1}, {gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}},
     {85}, {" - Digital sync with current video type signal, not supp. by digit.\n"}},
    // High speed monochrome has an option of its own; the plain one is not asked.
    {"DigitalSyncMonoHighSpeed",
     {option(opt::SYC_DIG_ON_MONOHI_AV, 0), option(opt::SYC_DIG_ON_MONO_AV, 0)},
     digital(gp::SYC_MD_CSYN, 1) + Changes{{gp::SYC_C_IN, 1}, {gp::VDC_ALT_GRAB, 1}}, {85},
     {" - Digital sync with current video type signal, not supp. by digit.\n"}},
    {"DigitalSyncMonoPlainAllowed", {option(opt::SYC_DIG_ON_MONOHI_AV, 0)},
     digital(gp::SYC_MD_CSYN, 1) + Changes{{gp::SYC_C_IN, 1}}, {85}, {}},
    // The nested camera role check finds the problem; the kind rule stops.
    {"CameraRoleAboveOne", {}, {{gp::SYC_CAM_GEN, 2}}, {85}, {MISSING}},

    {"ReceivedAndGenerated", {}, {{gp::SYC_CAM_R_AND_G, 1}}, {88},
     {" - Sync. signal rec. and gen. by camera, not supp. by digit.\n"}},
    {"ReceivedAndGeneratedAboveOne", {}, {{gp::SYC_CAM_R_AND_G, 2}}, {88}, {MISSING}},
    {"LatencyNotSupported", {option(opt::VDT_HORIZ_MAX_VAL, 0)}, {{gp::SYC_CAM_LATENCY, 5}},
     {89}, {" - Camera delay between signal received & returned, not supp. by digit.\n"}},
    {"LatencyAboveShareOfLine",
     {option(opt::SYC_CAM_LATENCY_AV, 1), option(opt::SYC_CAM_LATMAX_HTF, 10)},
     {{gp::SYC_CAM_LATENCY, 70}}, {89},
     {" - Camera latency is higher than max value supp. of  65.\n"}},
    {"LatencyAtShareOfLine",
     {option(opt::SYC_CAM_LATENCY_AV, 1), option(opt::SYC_CAM_LATMAX_HTF, 10)},
     {{gp::SYC_CAM_LATENCY, 65}}, {89}, {}},
    // 650 * 6607677 wraps to 22754: the limit is 227.
    {"LatencyLimitProductWraps",
     {option(opt::SYC_CAM_LATENCY_AV, 1), option(opt::SYC_CAM_LATMAX_HTF, 6607677)},
     {{gp::SYC_CAM_LATENCY, 300}}, {89},
     {" - Camera latency is higher than max value supp. of  227.\n"}},
    {"LatencyChecksHtotalFirst", {option(opt::VDT_HORIZ_MAX_VAL, 0)}, {}, {89},
     {" - Horiz. value is higher than the max. supp. of 0x0.\n"}},

    {"TwoSyncModes", {}, {{gp::SYC_MD_HVSY, 1}}, index_range(90, 93), {SYNC_TYPE}},
    {"ExternalVsyncOutsideHsyncMode", {}, {{gp::SYC_EXT_VSY, 1}}, {94}, {MISSING}},
    {"ExternalVsyncAboveOne", {}, {{gp::SYC_EXT_VSY, 2}}, {94}, {MISSING}},
    {"ExternalVsyncWithoutVerticalTiming", {},
     {{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}, {gp::SYC_EXT_VSY, 1}, {gp::VDT_NOVERT, 1}},
     {94}, {" - No vertical timing camera with vertical sync is impossible.\n"}},
    {"VsyncModeWithoutVerticalTiming", {}, {{gp::VDT_NOVERT, 1}}, {94},
     {" - No vertical timing camera with vertical sync is impossible.\n"}},
    {"HsyncOnlyWithoutVerticalTiming", {},
     {{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}, {gp::VDT_NOVERT, 1}}, {94}, {}},
    // The mode rule's message comes first, once; the vsync test is skipped.
    {"ExternalVsyncWithBrokenModes", {}, {{gp::SYC_MD_HVSY, 1}, {gp::SYC_EXT_VSY, 1}}, {94},
     {SYNC_TYPE}},
};

// The last argument is gtest's name generator. Test names must be unique and made of letters,
// digits and underscores, which is the form the rows keep.
INSTANTIATE_TEST_SUITE_P(Mode, SyncRules, ::testing::ValuesIn(sync_cases), group_case_name);

// The second argument of digital decides the direction: with 1 the camera makes the sync and the
// signals in use must be inputs, with 0 they must be outputs. A signal the mode does not use may
// be an output but not an input. In the hsync and vsync conflict, the output vsync would also be
// wrong for a camera that makes the sync, yet the rule ends with the first message. For csync the
// use test still follows, so two messages are expected there.
const GroupCase direction_cases[] = {
    {"VsyncInputAndOutput", {},
     digital(gp::SYC_MD_HVSY, 1) +
         Changes{{gp::SYC_H_IN, 1}, {gp::SYC_V_IN, 1}, {gp::SYC_V_OUT, 1}},
     {105, 106}, {" - Vsync signal input AND output, not supported by digitizer.\n"}},
    {"VsyncInputAndOutputAllowed", {option(opt::SYC_VSY_MAY_I_AND_O, 1)},
     digital(gp::SYC_MD_HVSY, 1) +
         Changes{{gp::SYC_H_IN, 1}, {gp::SYC_V_IN, 1}, {gp::SYC_V_OUT, 1}},
     {105}, {}},
    {"HsyncInputNotSupported", {option(opt::SYC_DIG_H_IN_AV, 0)},
     digital(gp::SYC_MD_HVSY, 1) + Changes{{gp::SYC_H_IN, 1}, {gp::SYC_V_IN, 1}}, {95},
     {" - The selected I/O signal is not supported by digitizer. \n"}},
    {"CsyncOutputFromDigitizer", {}, digital(gp::SYC_MD_CSYN, 0) + Changes{{gp::SYC_C_OUT, 1}},
     {85, 115, 116}, {}},
    {"CsyncInputFromDigitizer", {}, digital(gp::SYC_MD_CSYN, 0) + Changes{{gp::SYC_C_IN, 1}},
     {115}, {IO_TYPE}},
    // csync makes its use test whatever the first step found ...
    {"CsyncAboveOneAndUseTest", {}, digital(gp::SYC_MD_CSYN, 0) + Changes{{gp::SYC_C_IN, 2}},
     {115}, {CSYNC_INFO, IO_TYPE}},
    // ... hsync and vsync do not.
    {"HsyncAboveOneEndsRule", {}, digital(gp::SYC_MD_HVSY, 0) + Changes{{gp::SYC_H_IN, 2}},
     {95}, {HSYNC_INFO}},
    {"UnusedSignalAsInput", {}, {{gp::SYC_H_IN, 1}}, {95}, {IO_TYPE}},
    {"UnusedSignalAsOutput", {}, {{gp::SYC_H_OUT, 1}}, {95}, {}},
    {"CameraSyncAsOutput", {},
     digital(gp::SYC_MD_HVSY, 1) + Changes{{gp::SYC_H_OUT, 1}, {gp::SYC_V_IN, 1}}, {95},
     {IO_TYPE}},
    // An external vsync comes from the camera although the digitizer makes hsync.
    {"ExternalVsyncIsInput", {},
     digital(gp::SYC_MD_HSYN, 0) +
         Changes{{gp::SYC_EXT_VSY, 1}, {gp::SYC_H_OUT, 1}, {gp::SYC_V_IN, 1}},
     {85, 94, 95, 105}, {}},
    {"ExternalVsyncAsOutput", {},
     digital(gp::SYC_MD_HSYN, 0) +
         Changes{{gp::SYC_EXT_VSY, 1}, {gp::SYC_H_OUT, 1}, {gp::SYC_V_OUT, 1}},
     {105}, {IO_TYPE}},
    {"SameDirectionFoundByBothSignals", {option(opt::SYC_HS_AND_VS_MUST_SDIR, 1)},
     digital(gp::SYC_MD_HVSY, 1) + Changes{{gp::SYC_H_IN, 1}, {gp::SYC_V_OUT, 1}}, {95, 105},
     {" - Input hsync with output vsync, not supported by digitizer.\n"}},
    // An unused csync may not be an input either: the use test follows.
    {"SameDirectionCsyncThenUseTest", {option(opt::SYC_VS_AND_CS_MUST_SDIR, 1)},
     {{gp::SYC_V_OUT, 1}, {gp::SYC_C_IN, 1}}, {115},
     {" - Output vsync with input csync, not supported by digitizer.\n", IO_TYPE}},
};

INSTANTIATE_TEST_SUITE_P(Direction, SyncRules, ::testing::ValuesIn(direction_cases),
                         group_case_name);

// The same-format rows switch on support for both formats, since otherwise a message about support
// could come first. They compare an input of one signal with an output of another, so the
// direction does not limit the comparison between signals. Polarity flags of csync are checked
// although the default analog sync does not use it. SYC_SEP 1 alone means both analog kinds,
// because SYC_COMP is already 1 by default; rows for separate sync therefore clear it.
const GroupCase format_cases[] = {
    {"InputHsyncWithoutFormat", {},
     digital(gp::SYC_MD_HVSY, 1) + Changes{{gp::SYC_H_IN, 1}, {gp::SYC_V_IN, 1}}, {97},
     {HSYNC_INFO}},
    {"InputHsyncTtlNotSupported", {},
     digital(gp::SYC_MD_HVSY, 1) +
         Changes{{gp::SYC_H_IN, 1}, {gp::SYC_V_IN, 1}, {gp::SYC_H_ITTL, 1}},
     {97}, {" - An input hsync signal in TTL format, not supp. by digit.\n"}},
    {"OutputCsyncBothPolarities", {}, {{gp::SYC_C_OPOS, 1}, {gp::SYC_C_ONEG, 1}}, {123, 124},
     {CSYNC_INFO}},
    {"SameFormatAcrossSignals",
     {option(opt::SYC_HVC_SAME_FORMAT, 1), option(opt::HSYN_IN_TTL_AV, 1),
      option(opt::VSYN_OUT_RS422_AV, 1)},
     {{gp::SYC_H_ITTL, 1}, {gp::SYC_V_O422, 1}}, {97, 112}, {SAME_FORMAT}},
    {"SameFormatFoundFromSecondSignal",
     {option(opt::SYC_HVC_SAME_FORMAT, 1), option(opt::HSYN_IN_TTL_AV, 1),
      option(opt::VSYN_OUT_RS422_AV, 1)},
     {{gp::SYC_H_ITTL, 1}, {gp::SYC_V_O422, 1}}, {112}, {SAME_FORMAT}},
    // The other direction of the same signal is not compared.
    {"SameFormatOwnOtherDirection",
     {option(opt::SYC_HVC_SAME_FORMAT, 1), option(opt::HSYN_IN_TTL_AV, 1),
      option(opt::HSYN_OUT_RS422_AV, 1)},
     {{gp::SYC_H_ITTL, 1}, {gp::SYC_H_O422, 1}}, {97, 102}, {}},
    {"BlockSyncFromCamera", {}, {{gp::SYC_BLK, 1}}, {125},
     {" - Synchronisation signal in block sync. mode, not supp. by digit.\n"}},
    {"BlockSyncFromDigitizer", {option(opt::SYC_BLK_OUT_AV, 1)},
     {{gp::SYC_BLK, 1}, {gp::SYC_CAM_GEN, 0}}, {125}, {}},
    {"BlockSyncAboveOneNotReported", {}, {{gp::SYC_BLK, 2}}, {125}, {}},
    {"AnalogBothKinds", {}, {{gp::SYC_SEP, 1}}, {126, 127},
     {" - General parameter error (analog sync signal info.).\n"}},
    {"CompositeWithDigitalVideo", {}, {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}}, {126},
     {" - Analog sync composite with digital video signal, not supported.\n"}},
    {"SeparateHighSpeedMono", {option(opt::SYC_ASEP_O_MONOHI_AV, 0)},
     {{gp::SYC_COMP, 0}, {gp::SYC_SEP, 1}, {gp::VDC_ALT_GRAB, 1}}, {127},
     {" - Analog sep. sync with current video signal, not supp. by digit.\n"}},
    // The kind rule's check of SYC_ANA finds the same text first.
    {"SeparateWithDigitalVideo", {option(opt::SYC_ANAL_O_DIGVID_AV, 0)},
     {{gp::SYC_COMP, 0}, {gp::SYC_SEP, 1}, {gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}}, {126},
     {ANALOG_WITH_VIDEO}},
};

INSTANTIATE_TEST_SUITE_P(Format, SyncRules, ::testing::ValuesIn(format_cases), group_case_name);

TEST(SyncRuleGroup, AnswersForeignIndexWithInternalError) {
    // Starts from the initial options, whatever an earlier test in the same program has set.
    init_capability_options();
    const ValueSet values = default_values();
    ProductModel model;
    // The group covers 85 to 127, so these two neighbours would show a bound that is off by one.
    for (int index : {84, 128}) {
        // A new report for each index keeps the first message out of the second comparison.
        std::string report;
        int count = 0;
        EXPECT_EQ(check_sync_rule(model, index, values, report, count), STATUS_ERROR);
        EXPECT_EQ(report, " - Internal error: Bad parameter in validation call.\n");
    }
}

}  // namespace
}  // namespace grabtune::rule_test
