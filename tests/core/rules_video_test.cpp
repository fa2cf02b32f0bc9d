// Rules of indices 0..64: camera type, video signal, video timings.
#include <gtest/gtest.h>

#include "camera/rule_groups.hpp"
#include "rule_fixture.hpp"

namespace grabtune {
namespace {

using namespace rule_test;

// As a count this is the largest unsigned 32-bit value, so as a maximum it lets any count through.
// Read as signed it is -1, and in an unsigned sum adding 2 to it wraps to 1. The cases below use
// it in each of these roles.
constexpr std::uint32_t ALL_ONES = 0xFFFFFFFF;

// Digital video instead of monochrome, supported by the digitizer.
const Changes digital = {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}};
// Both flags change together because exactly one of them must be set. Setting VDT_INTERL alone
// leaves VDT_NINTRL at its default 1, which is the broken interlace that some cases ask for on
// purpose. The case tables copy this list during static initialization, which runs in order of
// definition, so it has to stay above them.
const Changes interlaced = {{gp::VDT_INTERL, 1}, {gp::VDT_NINTRL, 0}};

// Takes the first list by value, so the shared lists digital and interlaced stay as they are for
// the next case. No call here names the same index in both lists, so no result depends on which of
// two entries would win.
Changes join(Changes a, const Changes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One fixture serves the four tables below. Each table is instantiated under its own prefix, so a
// failing name tells which group of rules it belongs to.
class VideoRules : public ::testing::TestWithParam<RuleCase> {
protected:
    // The capability options are global state, and a case changes them. Resetting them here, not
    // at the end of the test body, also covers a body that returns early on a fatal failure, so no
    // option leaks into the next test.
    void TearDown() override { init_capability_options(); }
};

// The base is a product that accepts the default video and clock settings. A message in the report
// therefore comes from what the row changes, not from the starting point.
TEST_P(VideoRules, ReportsExactly) { expect_rule_case(accepting_video_and_clock(), GetParam()); }

// A row holds a name, the options changed on the accepting product, the values changed on the
// defaults, the index asked about, and the messages expected in order; an empty last list expects
// none. CT_AS is 1 by default, so setting CT_LS too makes a sum of 2 and fails, while ALL_ONES + 2
// wraps to 1 and passes. The digital format sum is read as signed: ALL_ONES is -1 there, which is
// not too many formats, so that row gets just the message about TTL support.
const RuleCase camera_and_signal_cases[] = {
    {"match flag 1 passes", {}, {{gp::GEN_MATCH_HW, 1}}, gp::GEN_MATCH_HW, {}},
    {"match flag above 1", {}, {{gp::GEN_MATCH_HW, 2}}, gp::GEN_MATCH_HW,
     {" - General parameter error (intern usage 001)\n"}},
    {"define values have no rule", {}, {{gp::DEF_VAL4, 77}}, gp::DEF_VAL4, {}},
    {"area scan unsupported", {option(opt::CT_AREA_SCAN_AVAIL, 0)}, {}, gp::CT_AS,
     {" - Area scan camera type, not supported by digitizer. \n"}},
    {"unset flag is not asked about its option", {option(opt::CT_AREA_SCAN_AVAIL, 0)}, {},
     gp::CT_LS, {}},
    {"two camera types", {}, {{gp::CT_LS, 1}}, gp::CT_LS,
     {" - General parameter error (camera type). \n"}},
    {"no camera type", {}, {{gp::CT_AS, 0}}, gp::CT_FS,
     {" - General parameter error (camera type). \n"}},
    {"camera type sum wraps to 1", {},
     {{gp::CT_AS, ALL_ONES}, {gp::CT_LS, 2}}, gp::CT_AS,
     {}},
    {"non-standard camera unsupported", {}, {{gp::CT_AS, 0}, {gp::CT_OT, 1}}, gp::CT_OT,
     {" - Non-standard scan camera type, not supported by digitizer.\n"}},
    {"two video kinds", {}, {{gp::VDC_DIG, 1}}, gp::VDC_SVID,
     {" - General parameter error (type of video signal).\n"}},
    {"monochrome unsupported", {option(opt::MONO_VID_AVAIL, 0)}, {}, gp::VDC_MONO,
     {" - Monochrome video signal, not supported by digitizer.\n"}},
    {"YUV unsupported", {}, {{gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}}, gp::VDC_YUVVID,
     {" - YUV-Video signal type, not supported by digitizer.\n"}},
    {"TTL and RS-422 with analog video", {option(opt::DIG_VID_TTL, 1), option(opt::DIG_VID_422, 1)},
     {{gp::VDC_TTL, 1}, {gp::VDC_422, 1}}, gp::VDC_TTL,
     {" - General parameter error (digital video format).\n"}},
    {"digital video needs a format", {option(opt::DIG_VID_AVAIL, 1)}, digital, gp::VDC_422,
     {" - General parameter error (digital video format).\n"}},
    {"analog video needs no format", {}, {}, gp::VDC_422, {}},
    {"unsound digital kind: its message first, then the format's own",
     {}, join(digital, {{gp::VDC_TTL, 1}}), gp::VDC_TTL,
     {" - Digital video signal, not supported by digitizer.\n",
      " - Digital video in TTL format, not supported by digitizer.\n"}},
    {"format sum taken as signed: all ones is not two", {},
     {{gp::VDC_TTL, ALL_ONES}}, gp::VDC_TTL,
     {" - Digital video in TTL format, not supported by digitizer.\n"}},
    {"RS-422 unsupported", {option(opt::DIG_VID_AVAIL, 1)}, join(digital, {{gp::VDC_422, 1}}),
     gp::VDC_422, {" - Digital video in RS-422 format, not supported by digitizer.\n"}},
    {"digital video needs a width", {option(opt::DIG_VID_AVAIL, 1)}, digital, gp::VDC_D_WD3,
     {" - General parameter error (width of digit. video signal).\n"}},
    {"two widths", {option(opt::DIG_VID_8BITS, 1), option(opt::DIG_VID_16BITS, 1)},
     {{gp::VDC_D_WD0, 1}, {gp::VDC_D_WD1, 1}}, gp::VDC_D_WD0,
     {" - General parameter error (width of digit. video signal).\n"}},
    {"8 bits supported", {option(opt::DIG_VID_AVAIL, 1), option(opt::DIG_VID_8BITS, 1)},
     join(digital, {{gp::VDC_D_WD0, 1}}), gp::VDC_D_WD0, {}},
    {"16 bits unsupported", {option(opt::DIG_VID_AVAIL, 1)}, join(digital, {{gp::VDC_D_WD1, 1}}),
     gp::VDC_D_WD1, {" - 16 bits digital video signal, not supported by digitizer.\n"}},
    {"other width C unsupported", {option(opt::DIG_VID_AVAIL, 1)},
     join(digital, {{gp::VDC_D_WD7, 1}}), gp::VDC_D_WD7,
     {" - Selected width for dig. video sign., not supported by digit.\n"}},
    {"other width C supported", {option(opt::DIG_VID_AVAIL, 1), option(opt::DIG_VID_OTH_CBITS, 1)},
     join(digital, {{gp::VDC_D_WD7, 1}}), gp::VDC_D_WD7, {}},
    {"alternated acquisition 2: both messages", {}, {{gp::VDC_ALT_GRAB, 2}}, gp::VDC_ALT_GRAB,
     {" - General parameter error (alternated acquisition info).\n",
      " - High speed acquisition, not supported by digitizer.\n"}},
    {"alternated acquisition 2 with high speed: the error only", {option(opt::HIGH_SPEED_GRAB, 1)},
     {{gp::VDC_ALT_GRAB, 2}}, gp::VDC_ALT_GRAB,
     {" - General parameter error (alternated acquisition info).\n"}},
    {"VCR flag above 1", {}, {{gp::VDC_FROM_VCR, 2}}, gp::VDC_FROM_VCR,
     {" - General parameter error (VCR generated analog signal).\n"}},
    {"mono input given as a number", {option(opt::MONO_INPUT_AVAIL, 2)}, {{gp::VDC_IN_CH, 2}},
     gp::VDC_IN_CH, {}},
    {"mono input not in the list", {option_list(opt::MONO_INPUT_AVAIL, {0, 1})},
     {{gp::VDC_IN_CH, 2}}, gp::VDC_IN_CH,
     {" - Selected input for a mono. signal not avail. in digitizer.\n"}},
    {"mono input in the list", {option_list(opt::MONO_INPUT_AVAIL, {0, 1, 2})},
     {{gp::VDC_IN_CH, 2}}, gp::VDC_IN_CH, {}},
    {"unsupported mono: only its own message",
     {option(opt::MONO_VID_AVAIL, 0), option_list(opt::MONO_INPUT_AVAIL, {0, 1})},
     {{gp::VDC_IN_CH, 2}}, gp::VDC_IN_CH,
     {" - Monochrome video signal, not supported by digitizer.\n"}},
    {"S-Video input", {option(opt::SVID_AVAIL, 1), option_list(opt::SVID_INPUT_AVAIL, {3})},
     {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}, {gp::VDC_IN_CH, 4}}, gp::VDC_IN_CH,
     {" - Selected input for a S-Video. signal not avail. in digit.\n"}},
    {"digital video has no input rule", {option(opt::DIG_VID_AVAIL, 1)},
     join(digital, {{gp::VDC_IN_CH, 9}}), gp::VDC_IN_CH, {}},
    {"two kinds: the group error once, no input test",
     {option(opt::RGB_COL_VID_AVAIL, 1), option(opt::MONO_INPUT_AVAIL, 5)},
     {{gp::VDC_RGB_COL, 1}}, gp::VDC_IN_CH,
     {" - General parameter error (type of video signal).\n"}},
    {"chrominance input not in the list", {option_list(opt::CHROMI_IN_AVAIL, {1, 2})}, {},
     gp::VDC_IN_CH_C, {" - Selected input for chrominance signal not avail. in digit.\n"}},
    {"chrominance input with an empty list", {option_list(opt::CHROMI_IN_AVAIL, {})}, {},
     gp::VDC_IN_CH_C, {" - Selected input for chrominance signal not avail. in digit.\n"}},
    {"chrominance input as a number", {option(opt::CHROMI_IN_AVAIL, 3)}, {{gp::VDC_IN_CH_C, 3}},
     gp::VDC_IN_CH_C, {}},
};

// The position of a row becomes part of its test name, as in
// CameraAndSignal/VideoRules.ReportsExactly/0, so a row inserted in the middle renumbers those
// after it. In the input rows an option can be a plain number, where 2 accepts input 2, or a list,
// where {0, 1} refuses input 2 and {0, 1, 2} accepts it. An unsound signal kind stops the rule
// before the input test, hence one message for unsupported monochrome. Alternated acquisition does
// not stop like that: 2 gives the range error and, without HIGH_SPEED_GRAB, the support message
// too.
INSTANTIATE_TEST_SUITE_P(CameraAndSignal, VideoRules, ::testing::ValuesIn(camera_and_signal_cases));

// VDT_NOVERT at 2 stops at the range error, although the default area scan camera would also be
// refused. The composite colour row switches to line scan so that the camera message does not hide
// the video one. Serration at 2 gives just the range error even though the option is off, unlike
// alternated acquisition above. The question marks in the interlace message are escaped because
// two of them before a closing parenthesis form a trigraph, which a compiler that honours
// trigraphs would replace with a square bracket.
const RuleCase timing_flag_cases[] = {
    {"two standards", {}, {{gp::VDT_STD_170, 1}, {gp::VDT_STD_PAL, 1}}, gp::VDT_STD_CCIR,
     {" - General parameter error (video standard identification).\n"}},
    {"RS-330 unsupported", {}, {{gp::VDT_STD_330, 1}}, gp::VDT_STD_NTSC,
     {" - Video signal standard not supported by the digitizer.\n"}},
    {"RS-330 supported", {option(opt::RS_330_SUPPORTED, 1)}, {{gp::VDT_STD_330, 1}},
     gp::VDT_STD_330, {}},
    {"no vertical flag above 1", {}, {{gp::VDT_NOVERT, 2}}, gp::VDT_NOVERT,
     {" - General parameter error (vertical characteristic).\n"}},
    {"no vertical timing with an area scan camera", {}, {{gp::VDT_NOVERT, 1}}, gp::VDT_NOVERT,
     {" - No vertical timing for the selected camera type is not supp.\n"}},
    {"no vertical timing with composite colour", {},
     {{gp::VDT_NOVERT, 1}, {gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDC_MONO, 0}, {gp::VDC_C_COLOR, 1}},
     gp::VDT_NOVERT, {" - No vertical timing for the selected video type is not supp.\n"}},
    {"no vertical timing with a line scan monochrome camera", {},
     {{gp::VDT_NOVERT, 1}, {gp::CT_AS, 0}, {gp::CT_LS, 1}}, gp::VDT_NOVERT, {}},
    {"interlaced and not", {}, {{gp::VDT_INTERL, 1}}, gp::VDT_NINTRL,
     {" - General parameter error (interlaced/not video mode).\n"}},
    {"interlaced without vertical timing", {}, join(interlaced, {{gp::VDT_NOVERT, 1}}),
     gp::VDT_INTERL, {" - General parameter error (no vertical base & interlaced\?\?\?).\n"}},
    {"serration above 1", {}, {{gp::VDT_SER, 2}}, gp::VDT_SER,
     {" - General parameter error (serration info.).\n"}},
    {"serration unsupported", {}, {{gp::VDT_SER, 1}}, gp::VDT_SER,
     {" - Serration pulses on csync signal, not supported by digit.\n"}},
    {"equalization unsupported", {}, {{gp::VDT_EQU, 1}}, gp::VDT_EQU,
     {" - Equalization pulses on csync signal, not supported by digit.\n"}},
    {"equalization above 1", {option(opt::VDT_EQUALIZAT_AVAIL, 1)}, {{gp::VDT_EQU, 3}}, gp::VDT_EQU,
     {" - General parameter error (equalization info.).\n"}},
    {"analog video without clamp position", {}, {{gp::VDT_CLP_BPO, 0}}, gp::VDT_CLP_SYN,
     {" - General parameter error (clamping information).\n"}},
    {"two clamp positions", {option(opt::CLAMP_SYNC_AVAIL, 1)}, {{gp::VDT_CLP_SYN, 1}},
     gp::VDT_CLP_BPO, {" - General parameter error (clamping information).\n"}},
    {"digital video without clamp position", {option(opt::DIG_VID_AVAIL, 1)},
     join(digital, {{gp::VDT_CLP_BPO, 0}}), gp::VDT_CLP_FPO, {}},
    {"unsound digital kind: no clamp position required", {},
     join(digital, {{gp::VDT_CLP_BPO, 0}}), gp::VDT_CLP_FPO,
     {" - Digital video signal, not supported by digitizer.\n"}},
    {"front porch clamping unsupported", {}, {{gp::VDT_CLP_BPO, 0}, {gp::VDT_CLP_FPO, 1}},
     gp::VDT_CLP_FPO, {" - Clamping in the front porch, not supported by digitizer.\n"}},
    {"back porch clamping unsupported", {option(opt::CLAMP_BPORCH_AVAIL, 0)}, {}, gp::VDT_CLP_BPO,
     {" - Clamping in the back porch, not supported by digitizer.\n"}},
};

// A group rule answers for whichever of its indices is asked: RS-330 is set, VDT_STD_NTSC is
// asked, and the standard message still appears. For clamping, the signal kind decides whether a
// position is required. Analog video with none set fails, supported digital video passes, and
// digital video without DIG_VID_AVAIL reports the kind but not the clamping. VDT_CLP_BPO is 1 by
// default, so the front porch row clears it before setting VDT_CLP_FPO; otherwise two positions
// would be set and the group error would come instead.
INSTANTIATE_TEST_SUITE_P(TimingFlags, VideoRules, ::testing::ValuesIn(timing_flag_cases));

// Shared by the horizontal and vertical tables: the expected words speak of a pixel count even
// where lines are counted. The trailing space belongs to the message, since each row appends the
// limit, a full stop and a newline directly.
const char* const BELOW_MINIMUM = " - Timing value (in pixel count) is lower than the min supp. of ";

// Two C strings cannot be joined with +, so the first is made a std::string before the second is
// added.
std::string text(const char* start, const char* rest) { return std::string(start) + rest; }

// The default sync and porches add up to 138. So 513 + 138 = 651 passes the sum test and reaches
// the even test, and 0xFFFFFFFF + 138 wraps to 137 and matches. In the back porch row 0xFFFFFFF0 +
// 0x20 wraps to 16, below 110. Rows with such large counts raise VDT_HORIZ_MAX_VAL first, because
// a count above the maximum ends the rule. Remainders are signed: 0xFFFFFFFD is -3, a multiple of
// 3, but unsigned it would leave 1. Dividing 0x80000000 by -1 overflows in C++ and can trap, so
// that pair has its own row.
const RuleCase horizontal_cases[] = {
    {"default total adds up", {}, {}, gp::VDT_HTOTAL, {}},
    {"total does not add up; no interlace test",
     {}, {{gp::VDT_HTOTAL, 651}, {gp::VDT_INTERL, 2}}, gp::VDT_HTOTAL,
     {" - Error found in horizontal video timing (htotal count).\n"}},
    {"maximum in lower-case hexadecimal", {}, {{gp::VDT_HSYNC, 0x500}}, gp::VDT_HSYNC,
     {" - Horiz. value is higher than the max. supp. of 0x3ff.\n"}},
    {"maximum 0 of a product that gives none", {option(opt::VDT_HORIZ_MAX_VAL, 0)}, {},
     gp::VDT_HACTIVE, {" - Horiz. value is higher than the max. supp. of 0x0.\n"}},
    {"maximum ends the rule", {option(opt::VDT_HFP_CNT_MIN, 0x800)}, {{gp::VDT_HFPORCH, 0x400}},
     gp::VDT_HFPORCH, {" - Horiz. value is higher than the max. supp. of 0x3ff.\n"}},
    {"hsync below its minimum", {option(opt::VDT_HSY_CNT_MIN, 50)}, {}, gp::VDT_HSYNC,
     {text(BELOW_MINIMUM, "50.\n")}},
    {"hsync at its minimum", {option(opt::VDT_HSY_CNT_MIN, 48)}, {}, gp::VDT_HSYNC, {}},
    {"hsync + hbporch below its minimum", {option(opt::VDT_HSY_PLUS_HBP_CNT_MIN, 110)}, {},
     gp::VDT_HBPORCH, {" - Timing of hsync+hbporch (pixels count), lower than min supp. of 110.\n"}},
    {"hsync + hbporch wraps below its minimum",
     {option(opt::VDT_HORIZ_MAX_VAL, ALL_ONES), option(opt::VDT_HSY_PLUS_HBP_CNT_MIN, 110)},
     {{gp::VDT_HSYNC, 0xFFFFFFF0}, {gp::VDT_HBPORCH, 0x20}}, gp::VDT_HBPORCH,
     {" - Timing of hsync+hbporch (pixels count), lower than min supp. of 110.\n"}},
    {"front porch below its minimum", {option(opt::VDT_HFP_CNT_MIN, 30)}, {}, gp::VDT_HFPORCH,
     {text(BELOW_MINIMUM, "30.\n")}},
    {"hsync too short for clamping", {option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 500})},
     {{gp::VDT_HSYNC, 4}, {gp::VDT_CLP_SYN, 1}, {gp::VDT_CLP_BPO, 0}}, gp::VDT_HSYNC,
     {" - Hsync timing required for clamping is lower than min. of 5.\n"}},
    {"hsync long enough for clamping", {option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 500})},
     {{gp::VDT_HSYNC, 5}, {gp::VDT_CLP_SYN, 1}, {gp::VDT_CLP_BPO, 0}}, gp::VDT_HSYNC, {}},
    {"no clamp test with digital video",
     {option(opt::DIG_VID_AVAIL, 1), option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 500})},
     join(digital, {{gp::VDT_HSYNC, 4}, {gp::VDT_CLP_SYN, 1}, {gp::VDT_CLP_BPO, 0}}),
     gp::VDT_HSYNC, {}},
    {"front porch too short for clamping", {option_list(opt::CLAMP_TIMING_MIN, {0, 1000, 3000})},
     {{gp::VDT_CLP_BPO, 0}, {gp::VDT_CLP_FPO, 1}}, gp::VDT_HFPORCH,
     {" - Hfporch timing required for clamping is lower than min. of 30.\n"}},
    {"clamp duration without width (V2 = V1): no clamp test",
     {option_list(opt::CLAMP_TIMING_MIN, {1000, 1000, 500})}, {{gp::VDT_HBPORCH, 0}},
     gp::VDT_HBPORCH, {}},
    {"clamp list missing: no clamp test", {}, {{gp::VDT_HBPORCH, 0}}, gp::VDT_HBPORCH, {}},
    {"clamp list short: the duration reads 0", {option_list(opt::CLAMP_TIMING_MIN, {0, 1000})},
     {{gp::VDT_HBPORCH, 0}}, gp::VDT_HBPORCH, {}},
    {"negative clamp minimum requires nothing",
     {option_list(opt::CLAMP_TIMING_MIN, {1000, 0, 500})}, {{gp::VDT_HBPORCH, 0}},
     gp::VDT_HBPORCH, {}},
    {"clamp minimum beyond 32 bits is the largest count",
     {option_list(opt::CLAMP_TIMING_MIN, {0, 1, 4000000000u})}, {}, gp::VDT_HBPORCH,
     {" - Hbporch timing required for clamping is lower than min. of 4294967295.\n"}},
    {"active count not a multiple", {option(opt::HACT_MULTV_ON_MONO, 3)}, {}, gp::VDT_HACTIVE,
     {" - Horizontal active value must be a multiple of 3.\n"}},
    {"high speed monochrome multiple",
     {option(opt::HACT_MULTV_ON_MONO, 1), option(opt::HACT_MULTV_ON_MONOHI, 5)},
     {{gp::VDC_ALT_GRAB, 1}}, gp::VDT_HACTIVE,
     {" - Horizontal active value must be a multiple of 5.\n"}},
    {"digital multiple", {option(opt::HACT_MULTV_ON_DIG, 7)}, digital, gp::VDT_HACTIVE,
     {" - Horizontal active value must be a multiple of 7.\n"}},
    {"multiple 0: a count that is not 0", {option(opt::HACT_MULTV_ON_MONO, 0)}, {},
     gp::VDT_HACTIVE, {" - Horizontal active value must be a multiple of 0.\n"}},
    {"multiple 0: a count of 0", {option(opt::HACT_MULTV_ON_MONO, 0)}, {{gp::VDT_HACTIVE, 0}},
     gp::VDT_HACTIVE, {}},
    {"multiple -1 with 0x80000000 does not trap",
     {option(opt::VDT_HORIZ_MAX_VAL, ALL_ONES), option(opt::HACT_MULTV_ON_MONO, ALL_ONES)},
     {{gp::VDT_HACTIVE, 0x80000000}}, gp::VDT_HACTIVE, {}},
    {"the remainder is signed: -3 is a multiple of 3",
     {option(opt::VDT_HORIZ_MAX_VAL, ALL_ONES), option(opt::HACT_MULTV_ON_MONO, 3)},
     {{gp::VDT_HACTIVE, 0xFFFFFFFD}}, gp::VDT_HACTIVE, {}},
    {"active below its minimum before the multiple",
     {option(opt::VDT_HACT_CNT_MIN, 640), option(opt::HACT_MULTV_ON_MONO, 3)}, {},
     gp::VDT_HACTIVE, {text(BELOW_MINIMUM, "640.\n")}},
    {"odd total in interlaced video", {}, join(interlaced, {{gp::VDT_HACTIVE, 513}, {gp::VDT_HTOTAL, 651}}),
     gp::VDT_HTOTAL, {" - Htotal value must be even in interlaced video mode.\n"}},
    {"odd total with a broken interlace: no even test", {},
     {{gp::VDT_INTERL, 1}, {gp::VDT_HACTIVE, 513}, {gp::VDT_HTOTAL, 651}}, gp::VDT_HTOTAL,
     {" - General parameter error (interlaced/not video mode).\n"}},
    {"total sum wraps", {option(opt::VDT_HORIZ_MAX_VAL, ALL_ONES)},
     {{gp::VDT_HACTIVE, 0xFFFFFFFF}, {gp::VDT_HTOTAL, 137}}, gp::VDT_HTOTAL, {}},
};

// The clamp rows show how the list becomes a minimum count. With 0 and 1000 in front, a third
// entry of 500 requires 5 pixels and 3000 requires 30. Equal first entries leave no width, so
// nothing is tested; {1000, 0, 500} turns the minimum negative, which requires nothing; and {0, 1,
// 4000000000} is held at 4294967295 instead of wrapping to a small count. The rows expecting no
// message set VDT_HBPORCH to 0, so that a positive minimum applied by mistake would show up.
INSTANTIATE_TEST_SUITE_P(HorizontalCounts, VideoRules, ::testing::ValuesIn(horizontal_cases));

// The default total is 525 with a front porch of 8. Taking one line from both, 7 and 524, keeps
// the sum right, so the row reaches the odd test instead of failing on the sum. The unchanged 525
// is odd and goes on to the list test, where {625} refuses it. That test needs a list and the
// option value 1 together: a 1 without a list and a 2 with {625} both pass. In the high speed row
// the normal list holds 525, so the message proves that the other list was read.
const RuleCase vertical_cases[] = {
    {"default total adds up", {}, {}, gp::VDT_VTOTAL, {}},
    {"total does not add up", {}, {{gp::VDT_VTOTAL, 526}}, gp::VDT_VTOTAL,
     {" - Error found in vertical video timing (vtotal count).\n"}},
    {"maximum in hexadecimal", {}, {{gp::VDT_VSYNC, 0x400}}, gp::VDT_VSYNC,
     {" - Vertical value is higher than the max. supp. of 0x3ff.\n"}},
    {"even total in interlaced video", {},
     join(interlaced, {{gp::VDT_VFPORCH, 7}, {gp::VDT_VTOTAL, 524}}), gp::VDT_VTOTAL,
     {" - Vtotal value must be odd in interlaced video mode.\n"}},
    {"odd total in interlaced video, then the list test",
     {option_list(opt::VTOT_ARR_ON_MONO, {625})}, interlaced, gp::VDT_VTOTAL,
     {" - For current video signal, Vtotal value not supp. by digit.\n"}},
    {"total in the list", {option_list(opt::VTOT_ARR_ON_MONO, {625, 525})}, {}, gp::VDT_VTOTAL,
     {}},
    {"list option 1 without a list", {option(opt::VTOT_ARR_ON_MONO, 1)}, {}, gp::VDT_VTOTAL, {}},
    {"list of a list option that is not 1",
     {{opt::VTOT_ARR_ON_MONO, 2, true, {625}}}, {}, gp::VDT_VTOTAL, {}},
    {"high speed monochrome list",
     {option_list(opt::VTOT_ARR_ON_MONO, {525}), option_list(opt::VTOT_ARR_ON_MONOHI, {625})},
     {{gp::VDC_ALT_GRAB, 1}}, gp::VDT_VTOTAL,
     {" - For current video signal, Vtotal value not supp. by digit.\n"}},
    {"digital video has no list",
     {option(opt::DIG_VID_AVAIL, 1), option_list(opt::VTOT_ARR_ON_MONO, {625})}, digital,
     gp::VDT_VTOTAL, {}},
    {"vsync below its minimum", {option(opt::VDT_VSY_CNT_MIN, 7)}, {}, gp::VDT_VSYNC,
     {text(BELOW_MINIMUM, "7.\n")}},
    {"vsync below its minimum without vertical timing", {option(opt::VDT_VSY_CNT_MIN, 7)},
     {{gp::VDT_NOVERT, 1}}, gp::VDT_VSYNC, {}},
    {"vsync + vbporch below its minimum", {option(opt::VDT_VSY_PLUS_VBP_CNT_MIN, 40)}, {},
     gp::VDT_VBPORCH, {" - Timing of vsync+vbporch (lines count), lower than min supp. of 40.\n"}},
    {"back porch below its minimum first", {option(opt::VDT_VBP_CNT_MIN, 32),
     option(opt::VDT_VSY_PLUS_VBP_CNT_MIN, 40)}, {}, gp::VDT_VBPORCH,
     {text(BELOW_MINIMUM, "32.\n")}},
    {"front porch below its minimum", {option(opt::VDT_VFP_CNT_MIN, 9)}, {}, gp::VDT_VFPORCH,
     {text(BELOW_MINIMUM, "9.\n")}},
    {"front porch without vertical timing", {option(opt::VDT_VFP_CNT_MIN, 9)},
     {{gp::VDT_NOVERT, 1}}, gp::VDT_VFPORCH, {}},
    {"active below its minimum", {option(opt::VDT_VACT_CNT_MIN, 500)}, {}, gp::VDT_VACTIVE,
     {text(BELOW_MINIMUM, "500.\n")}},
    {"interlaced active below its minimum: only the even test",
     {option(opt::VDT_VACT_CNT_MIN, 500), option(opt::VACT_MULTV_ON_MONO, 7)}, interlaced,
     gp::VDT_VACTIVE, {}},
    {"interlaced odd active", {option(opt::VACTIVE_INTERL_EVEN, 1)},
     join(interlaced, {{gp::VDT_VACTIVE, 481}}), gp::VDT_VACTIVE,
     {" - The vertical active value must be even in interlaced video.\n"}},
    {"broken interlace: the interlace error, then minimum and multiple",
     {option(opt::VACT_MULTV_ON_MONO, 7)}, {{gp::VDT_INTERL, 1}}, gp::VDT_VACTIVE,
     {" - General parameter error (interlaced/not video mode).\n",
      " - Vertical active value must be a multiple of 7.\n"}},
    {"active not a multiple", {option(opt::VACT_MULTV_ON_MONO, 7)}, {}, gp::VDT_VACTIVE,
     {" - Vertical active value must be a multiple of 7.\n"}},
    {"active multiple of 0", {option(opt::VACT_MULTV_ON_MONO, 0)}, {}, gp::VDT_VACTIVE,
     {" - Vertical active value must be a multiple of 0.\n"}},
    {"YUV vertical multiple",
     {option(opt::YUVVID_AVAIL, 1), option(opt::VACT_MULTV_ON_YUV, 960)},
     {{gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}}, gp::VDT_VACTIVE,
     {" - Vertical active value must be a multiple of 960.\n"}},
};

// Sound interlaced video skips the minimum and multiple tests for VDT_VACTIVE, so a minimum of 500
// and a multiple of 7 both stay silent there. With both interlace flags set the rule reports that
// error and then carries on as for non-interlaced video, which is why that row expects two
// messages. In the YUV row the default active count is below 500, so dividing it by 960 leaves the
// count itself, which is not 0.
INSTANTIATE_TEST_SUITE_P(VerticalCounts, VideoRules, ::testing::ValuesIn(vertical_cases));

// Rules shared by several indices report once and count once.
TEST(VideoRuleGroup, SharedGroupErrorIsReportedOnce) {
    set_options(accepting_video_and_clock(), {});
    // VDC_MONO keeps its default 1, so adding VDC_DIG makes two signal kinds and breaks the rule
    // of the whole group.
    const ValueSet values = values_with({{gp::VDC_DIG, 1}});
    ProductModel model;
    // The report and the count are kept across the loop. Fresh ones for each call would hide a
    // message that is added again for the next index.
    std::string report;
    int count = 0;
    // Relies on the signal kinds having consecutive indices. Each call must return an error, also
    // for a kind whose own value is 0 and for calls that add no new text.
    for (int index = gp::VDC_DIG; index <= gp::VDC_YUVVID; ++index)
        EXPECT_TRUE(is_error(check_parameter(model, index, values, report, count)));
    EXPECT_EQ(report, " - General parameter error (type of video signal).\n");
    // The count follows the messages reported, not the number of calls that failed.
    EXPECT_EQ(count, 1);
    // A plain TEST has no TearDown from the fixture, so it resets the options itself. The EXPECT
    // macros do not leave the function, so this line is reached after a failed check too; an
    // ASSERT above it would skip it.
    init_capability_options();
}

// Guards the base of the tables: if a default value were refused here, rows above would fail for a
// reason they do not name.
TEST(VideoRuleGroup, AcceptsTheDefaultsOfAnAcceptingProduct) {
    set_options(accepting_video_and_clock(), {});
    const ValueSet values = default_values();
    ProductModel model;
    std::string report;
    int count = 0;
    // VDT_CLP_FPO is the upper bound, so an index placed after it is not covered until the bound
    // moves. The status is compared with 0 instead of going through is_error, so any other status
    // fails, and the index is printed to find the rule.
    for (int index = 0; index <= gp::VDT_CLP_FPO; ++index)
        EXPECT_EQ(check_parameter(model, index, values, report, count), 0u) << index;
    EXPECT_EQ(report, "");
    init_capability_options();
}

// Calls the group's own function instead of check_parameter, so the answer comes from this group
// whatever the general entry does with the index. No options are set, so there are none to
// restore.
TEST(VideoRuleGroup, AnswersAForeignIndexWithTheInternalError) {
    const ValueSet values = default_values();
    ProductModel model;
    std::string report;
    int count = 0;
    EXPECT_EQ(check_video_rule(model, gp::PCK_CAM_GEN, values, report, count), STATUS_ERROR);
    EXPECT_EQ(report, " - Internal error: Bad parameter in validation call.\n");
}

}  // namespace
}  // namespace grabtune
