// The synchronisation forms driven through the editor session: texts and the
// flags they clear, field checks, lists against the digitizer's options,
// the exit check, and what cancelling each form gives back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/edgp.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "editor/sync_form.hpp"
#include "editor_driver.hpp"

namespace grabtune::editor_test {
namespace {

// INVALID is the reply both to a text an item does not know ("composite" as a format) and to a
// known text that the digitizer's options rule out, so a refused case does not tell the two apart
// by its message.
const std::string INVALID = "Invalid parameter value";
// The exit check gives this message when the digital mode in use needs a signal whose direction is
// not set, even if another signal has one.
const std::string MISSING = " - Missing information in synchro. signals identification.";
// This follows the error as a second message when the fault lies in the digital signals. Message
// lists are compared in order, so it must come after the error itself.
const std::string DIGITAL_HINT = "Select the Digital signal characteristic menu to correct the error";

// Digital sync from the camera (or the digitizer) in one mode; the mode
// flags not named are cleared.
Changes digital(int mode, std::uint32_t camera_generates = 1) {
    // All four mode flags are written, not just the wanted one, because the default description
    // already has csync set. Without the clearing entries, digital(SYC_MD_HSYN) would leave two
    // modes on and the form would go by the csync one.
    Changes changes = {{gp::SYC_DIG, 1},     {gp::SYC_ANA, 0},     {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HVSY, 0},
                       {gp::SYC_MD_HSYN, 0}, {gp::SYC_MD_VSYN, 0}, {gp::SYC_CAM_GEN, camera_generates}};
    // The mode now has two entries, first 0 and then 1. The later one has to win, so this must
    // stay behind the clearing list.
    changes.push_back({mode, 1});
    return changes;
}

// The left side is taken by value, so shared constants such as pll_from_camera_sync are not
// altered. The right side is appended and therefore overrides: no_clock_exchanged + {SYC_CAM_GEN,
// 1} ends with 1 although the left list says 0.
Changes operator+(Changes a, const Changes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The synchronisation form (and the detail form above it, when asked) on a
// digitizer that accepts the default description, with `options` on top,
// and the editor's flag of other sync outputs as given.
void open_sync(EditorDriver& editor, const Options& options, const Changes& changes, int other_outputs = 0,
               bool detail = false) {
    // The options sit on top of a digitizer that already takes the default video and clock, so a
    // refusal in a case comes from the synchronisation options or values it names.
    editor.open(in_code(accepting_video_and_clock(), options), changes);
    // The flag has to be in place before the sync form opens, since opening derives it from the
    // directions: with no mode set, a 1 given here is already 0 when the form is up.
    editor.session.run.other_outputs_required = other_outputs;
    editor.open_form(FormId::sync);
    // The detail form lies on top of the sync form, so item numbers given to the driver afterwards
    // refer to the detail form, and closing it returns to the sync form.
    if (detail) editor.open_form(FormId::sync_detail);
}

// One typed text into an item of the main form (or of the detail form).
void expect_field_case(const FieldCase& row, bool in_detail) {
    // Each case gets its own editor, because a refused text can leave flags changed and these
    // would otherwise leak into the next case.
    EditorDriver editor;
    open_sync(editor, row.options, row.changes, row.other_outputs, in_detail);
    const Outcome outcome = editor.set(row.item, row.typed);
    EXPECT_EQ(outcome.accepted, row.accepted) << row.name;
    // Messages are compared for accepted texts too. An accepted text may still carry a warning, as
    // the external vsync without vertical timing does, and an empty list demands silence.
    EXPECT_EQ(outcome.messages, row.messages) << row.name;
    // The values are checked whatever the verdict, since part of what the cases pin down is which
    // flags a refused text leaves behind.
    editor.expect_values(row.after, row.name);
}

using namespace sync_item;

// Which option is consulted depends on the other values. With the camera generating, digital sync
// is looked up by video type, and alternated monochrome uses SYC_DIG_ON_MONOHI_AV in place of
// SYC_DIG_ON_MONO_AV. With the digitizer generating, digital passes even when the monochrome
// option is 0, and analog is refused.
TEST(SyncForm, FormatRefusesWhatTheDigitizerCannotTake) {
    // The two alternated rows give the options opposite values, so that reading the wrong one
    // would turn the verdict round: MONOHI 0 with MONO 1 must be refused, and MONOHI 1 with MONO 0
    // accepted. With no video type set there is no option to look up, and digital passes. "unused"
    // is refused and leaves the analog default standing.
    const FieldCase cases[] = {
        {"AnalogFromTheDigitizer", {}, {{gp::SYC_CAM_GEN, 0}}, FORMAT, "analog", false, {INVALID},
         {{gp::SYC_DIG, 0}, {gp::SYC_ANA, 1}}},
        {"DigitalFromTheDigitizer", {option(opt::SYC_DIG_ON_MONO_AV, 0)}, {{gp::SYC_CAM_GEN, 0}}, FORMAT, "digital",
         true, {}, {{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}}},
        {"AnalogWithDigitalVideo", {option(opt::SYC_ANAL_O_DIGVID_AV, 0)}, {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}},
         FORMAT, "analog", false, {INVALID}},
        {"AnalogWithDigitalVideoAllowed", {option(opt::SYC_ANAL_O_DIGVID_AV, 1)},
         {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}}, FORMAT, "analog", true, {}},
        // The flags keep what the refused text set.
        {"DigitalWithMonochrome", {option(opt::SYC_DIG_ON_MONO_AV, 0)}, {}, FORMAT, "digital", false, {INVALID},
         {{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}}},
        {"DigitalWithMonochromeAlternated",
         {option(opt::SYC_DIG_ON_MONOHI_AV, 0), option(opt::SYC_DIG_ON_MONO_AV, 1)}, {{gp::VDC_ALT_GRAB, 1}},
         FORMAT, "digital", false, {INVALID}},
        {"DigitalWithMonochromeAlternatedAllowed",
         {option(opt::SYC_DIG_ON_MONOHI_AV, 1), option(opt::SYC_DIG_ON_MONO_AV, 0)}, {{gp::VDC_ALT_GRAB, 1}},
         FORMAT, "digital", true, {}},
        {"DigitalWithCompositeColour", {option(opt::SYC_DIG_ON_CCOL_AV, 0)},
         {{gp::VDC_MONO, 0}, {gp::VDC_C_COLOR, 1}}, FORMAT, "digital", false, {INVALID}},
        {"DigitalWithRgb", {option(opt::SYC_DIG_ON_RGB_AV, 0)}, {{gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}}, FORMAT,
         "digital", false, {INVALID}},
        {"DigitalWithSvhs", {option(opt::SYC_DIG_ON_SVID_AV, 0)}, {{gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}}, FORMAT,
         "digital", false, {INVALID}},
        {"DigitalWithYuv", {option(opt::SYC_DIG_ON_YUV_AV, 0)}, {{gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}}, FORMAT,
         "digital", false, {INVALID}},
        {"DigitalWithYuvAllowed", {option(opt::SYC_DIG_ON_YUV_AV, 1), option(opt::SYC_DIG_ON_MONO_AV, 0)},
         {{gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}}, FORMAT, "digital", true, {}},
        {"DigitalWithoutVideoType", {option(opt::SYC_DIG_ON_MONO_AV, 0)}, {{gp::VDC_MONO, 0}}, FORMAT, "digital",
         true, {}},
        {"Capitals", {}, {}, FORMAT, "DIGITAL", true, {}, {{gp::SYC_DIG, 1}}},
        {"UnusedIsNoKind", {}, {}, FORMAT, "unused", false, {INVALID}, {{gp::SYC_DIG, 0}, {gp::SYC_ANA, 1}}},
        {"OtherText", {}, {}, FORMAT, "composite", false, {INVALID}},
    };
    // False keeps the run on the main form. Its item numbers would point to different items on the
    // detail form.
    for (const FieldCase& row : cases) expect_field_case(row, false);
}

// A PLL of 20 to 80 MHz dividing by up to 8, and a description whose pixel
// clock is exchanged with nobody while the digitizer makes the sync.
const Options pll_options = {option_list(opt::PLL_FREQ_LIMIT, {20000000, 80000000}),
                             option(opt::PCK_INTMAX_DIV_FACT, 8)};
// The digitizer makes the sync at first, so that typing "camera" is a real change and starts the
// PLL check. The division begins at 0 and 0, so at 6 MHz the expected 1 and 2 can only come from
// that check. Exchanging a clock with the camera would take away the reason for the check.
const Changes pll_from_camera_sync = {
    {gp::SYC_CAM_GEN, 0}, {gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_XCHG, 0}, {gp::PCK_INTDVED, 0}, {gp::PCK_INTDIVF, 0}};

// A refusal and a stored value are separate matters here: the external vsync row is accepted,
// keeps its 1 and still gives two messages, while the too slow clock is refused and leaves the
// division at 0.
TEST(SyncForm, FieldChecks) {
    // Block sync is judged by the side that generates: from the camera SYC_BLK_IN_AV counts, and
    // having just SYC_BLK_OUT_AV is refused. The latency is parsed as a number with a hexadecimal
    // form, so "0x10" is stored as 16 and "12a" is refused. With neither analog nor digital set,
    // the signals item accepts a text but stores nothing, so csync stays.
    const FieldCase cases[] = {
        {"SourceCameraClearsReceivedAndGenerated", {}, {{gp::SYC_CAM_GEN, 0}, {gp::SYC_CAM_R_AND_G, 1}}, SOURCE,
         "camera", true, {}, {{gp::SYC_CAM_GEN, 1}, {gp::SYC_CAM_R_AND_G, 0}}},
        {"SourceDigitizer", {}, {}, SOURCE, "Digitizer", true, {}, {{gp::SYC_CAM_GEN, 0}}},
        {"SourceOther", {}, {}, SOURCE, "both", false, {INVALID}, {{gp::SYC_CAM_GEN, 1}}},
        // The camera's sync with no clock exchanged: the PLL makes the pixel
        // clock and chooses the internal division, or refuses the clock.
        {"SourceCameraRunsThePll", pll_options, pll_from_camera_sync + Changes{{gp::PCK_FREQ, 6000000}}, SOURCE,
         "camera", true, {}, {{gp::SYC_CAM_GEN, 1}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 2}}},
        {"SourceCameraTooLowForThePll", pll_options, pll_from_camera_sync + Changes{{gp::PCK_FREQ, 2000000}}, SOURCE,
         "camera", false, {"Pixel clk freq. used is too low for the PLL limitation."},
         {{gp::PCK_INTDVED, 0}, {gp::PCK_INTDIVF, 0}}},
        {"LatencyInHexadecimal", {option(opt::SYC_CAM_LATENCY_AV, 1), option(opt::SYC_CAM_LATMAX_HTF, 10)},
         {{gp::SYC_CAM_GEN, 0}}, LATENCY, "0x10", true, {}, {{gp::SYC_CAM_LATENCY, 16}}},
        {"LatencyNotSupported", {}, {{gp::SYC_CAM_GEN, 0}}, LATENCY, "3", false,
         {" - Camera delay between signal received & returned, not supp. by digit."}},
        {"LatencyNotANumber", {}, {{gp::SYC_CAM_GEN, 0}}, LATENCY, "12a", false, {INVALID}},
        {"AnalogOffersCsyncOnly", {}, {{gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HVSY, 1}}, SIGNALS, "csync", true, {},
         {{gp::SYC_MD_CSYN, 1}, {gp::SYC_MD_HVSY, 0}}},
        {"AnalogRefusesHsyncOnly", {}, {}, SIGNALS, "hsync only", false, {INVALID}},
        {"DigitalHsyncOnly", {}, digital(gp::SYC_MD_CSYN), SIGNALS, "hsync only", true, {},
         {{gp::SYC_MD_HSYN, 1}, {gp::SYC_MD_CSYN, 0}}},
        {"NoKindTakesAnything", {}, {{gp::SYC_ANA, 0}}, SIGNALS, "hsync only", true, {}, {{gp::SYC_MD_CSYN, 1}}},
        {"BlockSyncFromTheCamera", {option(opt::SYC_BLK_IN_AV, 1)}, {}, BLOCK_SYNC, "yes", true, {},
         {{gp::SYC_BLK, 1}}},
        {"BlockSyncNotSupported", {option(opt::SYC_BLK_OUT_AV, 1)}, {}, BLOCK_SYNC, "yes", false,
         {" - Synchronisation signal in block sync. mode, not supp. by digit."}},
        // The rule disagrees with the timings: the value stays, the hint
        // points to the timings form.
        {"ExternalVsyncWithoutVerticalTiming", {}, digital(gp::SYC_MD_HSYN) + Changes{{gp::VDT_NOVERT, 1}},
         EXTERNAL_VSYNC, "yes", true,
         {" - No vertical timing camera with vertical sync is impossible.", std::string(HINT_VIDEO_TIMINGS)},
         {{gp::SYC_EXT_VSY, 1}}},
        {"ExternalVsyncOtherText", {}, digital(gp::SYC_MD_HSYN), EXTERNAL_VSYNC, "maybe", false, {INVALID}},
        {"SeparateSync", {option(opt::SYC_ASEP_O_MONO_AV, 1)}, {}, SIGNAL_TYPE, "separate", true, {},
         {{gp::SYC_SEP, 1}, {gp::SYC_COMP, 0}}},
        {"SeparateSyncNotSupported", {option(opt::SYC_ASEP_O_MONO_AV, 0)}, {}, SIGNAL_TYPE, "separate", false,
         {" - Analog sep. sync with current video signal, not supp. by digit."}},
    };
    // Each row opens the main form anew, so the rows may be reordered or extended without touching
    // one another.
    for (const FieldCase& row : cases) expect_field_case(row, false);
}

// A camera that takes over the sync makes the digitizer's PLL derive the
// pixel clock from it when no clock is exchanged: the source's verdict is
// the PLL's.
TEST(SyncForm, TheSourceRunsThePllCheck) {
    // The limits give the numbers to trace: the PLL must run between 20 and 80 MHz, and the pixel
    // clock may be divided down from it by at most 8.
    const Options pll = {option_list(opt::PLL_FREQ_LIMIT, {20000000, 80000000}), option(opt::PCK_INTMAX_DIV_FACT, 8)};
    // Here the division starts at 1 and 1, not at 0, so a refused check that leaves the old 1 can
    // be told from one that writes a new value. SYC_CAM_R_AND_G starts at 1 to show that choosing
    // "camera" clears it.
    const Changes no_clock_exchanged = {{gp::SYC_CAM_GEN, 0}, {gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_XCHG, 0},
                                        {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 1}, {gp::SYC_CAM_R_AND_G, 1}};
    // At 6 MHz, twice the clock is 12 and still too low, while four times is 24 and fits, which is
    // stored as PCK_INTDIVF 2. At 2 MHz even eight times gives 16, below 20. At 90 MHz the clock
    // is above 80 before any multiplying. A refusal keeps the new source but not a new division.
    // The digitizer row passes at 2 MHz because no PLL check applies to its own clock.
    const FieldCase cases[] = {
        {"CameraRunsThePllAtFourTimesTheClock", pll, no_clock_exchanged + Changes{{gp::PCK_FREQ, 6000000}}, SOURCE,
         "camera", true, {},
         {{gp::SYC_CAM_GEN, 1}, {gp::SYC_CAM_R_AND_G, 0}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 2}}},
        {"CameraClockBelowThePll", pll, no_clock_exchanged + Changes{{gp::PCK_FREQ, 2000000}}, SOURCE, "camera", false,
         {"Pixel clk freq. used is too low for the PLL limitation."},
         {{gp::SYC_CAM_GEN, 1}, {gp::SYC_CAM_R_AND_G, 0}, {gp::PCK_INTDIVF, 1}}},
        {"CameraClockAboveThePll", pll, no_clock_exchanged + Changes{{gp::PCK_FREQ, 90000000}}, SOURCE, "camera",
         false, {"Pixel clk freq. used is too high for the PLL limitation."}},
        // Back to the digitizer: its own clock is not divided inside.
        {"DigitizerUndividesTheClock", pll, no_clock_exchanged + Changes{{gp::SYC_CAM_GEN, 1}, {gp::PCK_FREQ, 2000000}},
         SOURCE, "digitizer", true, {}, {{gp::SYC_CAM_GEN, 0}, {gp::PCK_INTDVED, 0}, {gp::PCK_INTDIVF, 0}}},
    };
    // These rows check the parameters after the source text alone; the form is not accepted, so
    // the exit check plays no part in the verdicts.
    for (const FieldCase& row : cases) expect_field_case(row, false);
}

// A list is asked for without typing anything, so these cases show what is offered, which need not
// equal what a typed text may do.
void expect_list_case(const ListCase& row, bool in_detail) {
    EditorDriver editor;
    open_sync(editor, row.options, row.changes, row.other_outputs, in_detail);
    // The result is optional: std::nullopt means that the item has no list at all, while an empty
    // vector is a list whose rows were all ruled out. The order of the rows counts as well.
    EXPECT_EQ(editor.rows(row.item), row.rows) << row.name;
}

// The format list follows the same options as the typed check, so a kind that would be refused is
// not offered. For the signals of no kind they differ: there is no list, yet a typed text is
// accepted.
TEST(SyncForm, Lists) {
    using R = std::vector<std::string>;
    // Several rows set an option to 0 that must not matter: without a video type both formats are
    // offered although digital on monochrome and analog on digital video are off. The signal type
    // works the other way: without a video type it falls back to "composite" alone, and digital
    // video allows "separate" alone.
    const ListCase cases[] = {
        {"Source", {}, {}, SOURCE, R{"digitizer", "camera"}},
        {"FormatFromTheDigitizer", {}, {{gp::SYC_CAM_GEN, 0}}, FORMAT, R{"digital"}},
        {"FormatDigitalVideo", {option(opt::SYC_ANAL_O_DIGVID_AV, 0)}, {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}},
         FORMAT, R{"digital"}},
        {"FormatDigitalVideoAnalogAllowed", {option(opt::SYC_ANAL_O_DIGVID_AV, 1)},
         {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}}, FORMAT, R{"digital", "analog"}},
        {"FormatMonochrome", {option(opt::SYC_DIG_ON_MONO_AV, 1)}, {}, FORMAT, R{"digital", "analog"}},
        {"FormatMonochromeNoDigital", {option(opt::SYC_DIG_ON_MONO_AV, 0)}, {}, FORMAT, R{"analog"}},
        {"FormatMonochromeAlternated", {option(opt::SYC_DIG_ON_MONOHI_AV, 0)}, {{gp::VDC_ALT_GRAB, 1}}, FORMAT,
         R{"analog"}},
        {"FormatRgb", {option(opt::SYC_DIG_ON_RGB_AV, 0)}, {{gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}}, FORMAT,
         R{"analog"}},
        {"FormatWithoutVideoType", {option(opt::SYC_DIG_ON_MONO_AV, 0), option(opt::SYC_ANAL_O_DIGVID_AV, 0)},
         {{gp::VDC_MONO, 0}}, FORMAT, R{"digital", "analog"}},
        {"LatencyHasNone", {}, {{gp::SYC_CAM_GEN, 0}}, LATENCY, std::nullopt},
        {"SignalsAnalog", {}, {}, SIGNALS, R{"csync"}},
        {"SignalsDigital", {}, digital(gp::SYC_MD_CSYN), SIGNALS,
         R{"csync", "hsync & vsync", "hsync only", "vsync only"}},
        {"SignalsNoKind", {}, {{gp::SYC_ANA, 0}}, SIGNALS, std::nullopt},
        {"BlockFromTheCamera", {option(opt::SYC_BLK_IN_AV, 1)}, {}, BLOCK_SYNC, R{"no", "yes"}},
        {"BlockFromTheCameraNotSupported", {option(opt::SYC_BLK_OUT_AV, 1)}, {}, BLOCK_SYNC, R{"no"}},
        {"BlockFromTheDigitizer", {option(opt::SYC_BLK_OUT_AV, 1)}, {{gp::SYC_CAM_GEN, 0}}, BLOCK_SYNC,
         R{"no", "yes"}},
        {"BlockFromTheDigitizerNotSupported", {option(opt::SYC_BLK_IN_AV, 1)}, {{gp::SYC_CAM_GEN, 0}}, BLOCK_SYNC,
         R{"no"}},
        {"ExternalVsync", {}, digital(gp::SYC_MD_HSYN), EXTERNAL_VSYNC, R{"no", "yes"}},
        {"SignalTypeDigitalVideo", {}, {{gp::VDC_DIG, 1}, {gp::VDC_MONO, 0}}, SIGNAL_TYPE, R{"separate"}},
        {"SignalTypeMonochrome", {option(opt::SYC_ASEP_O_MONO_AV, 1)}, {}, SIGNAL_TYPE, R{"composite", "separate"}},
        {"SignalTypeMonochromeComposite", {option(opt::SYC_ASEP_O_MONO_AV, 0)}, {}, SIGNAL_TYPE, R{"composite"}},
        {"SignalTypeMonochromeAlternated", {option(opt::SYC_ASEP_O_MONOHI_AV, 0)}, {{gp::VDC_ALT_GRAB, 1}},
         SIGNAL_TYPE, R{"composite"}},
        {"SignalTypeYuv", {option(opt::SYC_ASEP_O_YUV_AV, 1)}, {{gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}},
         SIGNAL_TYPE, R{"composite", "separate"}},
        {"SignalTypeWithoutVideoType", {}, {{gp::VDC_MONO, 0}}, SIGNAL_TYPE, R{"composite"}},
    };
    // Main form again, with the flag of other outputs at 0 unless a row gives it.
    for (const ListCase& row : cases) expect_list_case(row, false);
}

// Display texts of both forms, and the flags the display clears.
TEST(SyncForm, TextsAndTheFlagsTheyClear) {
    // This is the text of an item that does not apply, as opposed to "unknown" for one that
    // applies but has no flag set, and "not used" for a signal open to a choice with no direction.
    const std::string U = "unused";
    // The first list holds the 8 main items, the second the 18 detail items: other outputs, then
    // hsync, vsync and csync with five each (direction, input format, input polarity, output
    // format, output polarity), then the two pulses. So 1 + 3 x 5 + 2 = 18. The latency has a text
    // just when the digitizer generates: "12" where it is set, "0" where it is not.
    const TextsCase cases[] = {
        {"Defaults", {},
         {"camera", "analog", U, "csync", "no", U, " more ... ", "composite"},
         {"no", U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U}, {{gp::SYC_COMP, 1}}},
        // The analog kind and the external vsync go; the camera's hsync is
        // an input only, its output side cleared; vsync is no camera group.
        {"DigitalHsyncOnlyFromTheCamera",
         digital(gp::SYC_MD_HSYN) + Changes{{gp::SYC_H_IN, 1},  {gp::SYC_H_I422, 1},  {gp::SYC_H_IPOS, 1},
                                            {gp::SYC_H_OTTL, 1}, {gp::SYC_V_IN, 1}, {gp::SYC_V_ITTL, 1},
                                            {gp::SYC_BLK, 1}},
         {"camera", "digital", U, "hsync only", "yes", "no", " more ... ", U},
         {"no", "input", "RS-422", "pos. edge trig", U, U, U, U, U, U, U, U, U, U, U, U, U, U},
         {{gp::SYC_COMP, 0}, {gp::SYC_H_I422, 1}, {gp::SYC_H_OTTL, 0}, {gp::SYC_V_IN, 0}, {gp::SYC_V_ITTL, 0}}},
        {"OtherOutputsOpenEveryGroup",
         digital(gp::SYC_MD_HSYN, 0) + Changes{{gp::SYC_H_OUT, 1}, {gp::SYC_C_OUT, 1}, {gp::SYC_C_ONEG, 1},
                                               {gp::VDT_SER, 1}, {gp::SYC_CAM_LATENCY, 12}},
         {"digitizer", "digital", "12", "hsync only", "no", "no", " more ... ", U},
         {"yes", "output", U, U, "unknown", "unknown", "not used", U, U, U, U, "output", U, U, "unknown",
          "neg. edge trig", "yes", "no"},
         {{gp::SYC_C_ONEG, 1}},
         1},
        // A csync input only: the pulses do not apply and keep their values.
        {"CsyncInputOnly", digital(gp::SYC_MD_CSYN) + Changes{{gp::SYC_C_IN, 1}, {gp::SYC_C_ITTL, 1},
                                                              {gp::VDT_SER, 1}},
         {"camera", "digital", U, "csync", "no", U, " more ... ", U},
         {"no", U, U, U, U, U, U, U, U, U, U, "input", "TTL", "unknown", U, U, U, U}, {{gp::VDT_SER, 1}}},
        {"NoKindNoMode",
         {{gp::SYC_ANA, 0}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_EXT_VSY, 1}, {gp::SYC_CAM_GEN, 0}},
         {"digitizer", "unknown", "0", "unknown", "no", U, " more ... ", U},
         {"no", U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U}, {{gp::SYC_EXT_VSY, 0}}},
    };
    for (const TextsCase& row : cases) {
        EditorDriver editor;
        open_sync(editor, {}, row.changes, row.other_outputs);
        // The main form's texts must be read before the detail form opens, because texts() reports
        // on the form on top.
        EXPECT_EQ(editor.texts(), row.texts) << row.name;
        editor.open_form(FormId::sync_detail);
        EXPECT_EQ(editor.texts(), row.detail) << row.name;
        // The parameters are read after both forms have shown their texts, so a flag cleared by
        // either display is covered.
        editor.expect_values(row.after, row.name);
    }
}

// Skipping follows the texts: with the defaults the latency (item 2) and the external vsync (item
// 5) read "unused", and these two are the ones passed over. The sub-menu item stays reachable even
// though analog sync leaves the detail form with little to set.
TEST(SyncForm, UnusedItemsAreSkipped) {
    EditorDriver editor;
    open_sync(editor, {}, {});
    std::vector<bool> skipped;
    for (const ItemState& item : editor.session.top().items) skipped.push_back(item.skipped);
    EXPECT_EQ(skipped, (std::vector<bool>{false, false, true, false, false, true, false, false}));
}

// An output counts as meant for others when its signal is not part of the mode, or when a signal
// of the mode is both input and output. In hsync and vsync mode a vsync output alone is the mode's
// own and leaves 0, while a csync output gives 1.
TEST(SyncForm, OtherOutputsDerivedWhenTheFormOpens) {
    struct Case {
        const char* name;
        Changes changes;
        int before;
        int after;
    };
    // The derivation can raise the flag, but a csync mode without such an output does not lower
    // it, so an earlier "yes" survives. Having no mode does clear it. In the last row csync is
    // still set by default next to hvsync: under hvsync the csync output would give 1, so the
    // expected 0 shows that csync is looked at first.
    const Case cases[] = {
        {"NoModeClears", {{gp::SYC_MD_CSYN, 0}}, 1, 0},
        {"CsyncWithHsyncOut", {{gp::SYC_H_OUT, 1}}, 0, 1},
        {"CsyncInAndOut", {{gp::SYC_C_IN, 1}, {gp::SYC_C_OUT, 1}}, 0, 1},
        {"CsyncOutOnlyLeavesIt", {{gp::SYC_C_OUT, 1}}, 0, 0},
        {"CsyncFalseKeepsYes", {}, 1, 1},
        {"HvsyncHsyncInAndOut", digital(gp::SYC_MD_HVSY) + Changes{{gp::SYC_H_IN, 1}, {gp::SYC_H_OUT, 1}}, 0, 1},
        {"HvsyncCsyncOut", digital(gp::SYC_MD_HVSY) + Changes{{gp::SYC_C_OUT, 1}}, 0, 1},
        {"HvsyncVsyncOutOnly", digital(gp::SYC_MD_HVSY) + Changes{{gp::SYC_V_OUT, 1}}, 0, 0},
        {"HsyncOnlyVsyncOut", digital(gp::SYC_MD_HSYN) + Changes{{gp::SYC_V_OUT, 1}}, 0, 1},
        {"HsyncOnlyHsyncOut", digital(gp::SYC_MD_HSYN) + Changes{{gp::SYC_H_OUT, 1}}, 0, 0},
        {"VsyncOnlyHsyncOut", digital(gp::SYC_MD_VSYN) + Changes{{gp::SYC_H_OUT, 1}}, 0, 1},
        {"VsyncOnlyVsyncInAndOut", digital(gp::SYC_MD_VSYN) + Changes{{gp::SYC_V_IN, 1}, {gp::SYC_V_OUT, 1}}, 0, 1},
        // The first mode set decides.
        {"CsyncBeforeHvsync", {{gp::SYC_MD_HVSY, 1}, {gp::SYC_C_OUT, 1}}, 0, 0},
    };
    for (const Case& row : cases) {
        EditorDriver editor;
        open_sync(editor, {}, row.changes, row.before);
        // Nothing is typed or accepted before this read, so a changed flag can come from the
        // opening alone.
        EXPECT_EQ(editor.session.run.other_outputs_required, row.after) << row.name;
    }
}

// Accepting runs checks that single items do not, since a signal may be left incomplete while it
// is being filled in. The order matters for the messages: a missing direction is reported before a
// missing format.
TEST(SyncForm, ExitCheckPointsToTheDetailForm) {
    struct Case {
        const char* name;
        Options options;
        Changes changes;
        bool accepted;
        std::vector<std::string> messages;
    };
    // Both directions are allowed in TTL, so the input row can pass and the serration row gets as
    // far as the pulses before it is refused.
    const Options csync_ttl = {option(opt::CSYN_IN_TTL_AV, 1), option(opt::CSYN_OUT_TTL_AV, 1)};
    // In hsync and vsync mode both signals need a direction: having hsync alone or vsync alone
    // gives the same message. A csync input that is complete has three flags, for direction,
    // format and polarity; with the direction alone the csync rule refuses it. The hsync output in
    // the csync row shows that a direction on another signal does not help.
    const Case cases[] = {
        {"Defaults", {}, {}, true, {}},
        {"DigitalWithoutDirection", {}, digital(gp::SYC_MD_CSYN), false, {MISSING, DIGITAL_HINT}},
        {"CameraVsyncWithoutDirection", {}, digital(gp::SYC_MD_HVSY) + Changes{{gp::SYC_H_IN, 1}}, false,
         {MISSING, DIGITAL_HINT}},
        {"CameraHsyncWithoutDirection", {}, digital(gp::SYC_MD_HVSY) + Changes{{gp::SYC_V_IN, 1}}, false,
         {MISSING, DIGITAL_HINT}},
        // A direction elsewhere, none for the camera's csync.
        {"CameraCsyncWithoutDirection", {}, digital(gp::SYC_MD_CSYN) + Changes{{gp::SYC_H_OUT, 1}}, false,
         {MISSING, DIGITAL_HINT}},
        // Analog sync has no digital signals to correct: no hint.
        {"AnalogFromTheDigitizer", {}, {{gp::SYC_CAM_GEN, 0}}, false,
         {" - An output analog synchr. signal is not supported by the digit."}},
        {"CsyncInputWithoutFormat", {}, digital(gp::SYC_MD_CSYN) + Changes{{gp::SYC_C_IN, 1}}, false,
         {" - General parameter error (csync signal info.).", DIGITAL_HINT}},
        {"CsyncInput", csync_ttl,
         digital(gp::SYC_MD_CSYN) + Changes{{gp::SYC_C_IN, 1}, {gp::SYC_C_ITTL, 1}, {gp::SYC_C_IPOS, 1}}, true, {}},
        {"SerrationNotSupported", csync_ttl,
         digital(gp::SYC_MD_CSYN, 0) +
             Changes{{gp::SYC_C_OUT, 1}, {gp::SYC_C_OTTL, 1}, {gp::SYC_C_OPOS, 1}, {gp::VDT_SER, 1}},
         false, {" - Serration pulses on csync signal, not supported by digit.", DIGITAL_HINT}},
    };
    for (const Case& row : cases) {
        EditorDriver editor;
        open_sync(editor, row.options, row.changes);
        const Outcome outcome = editor.accept();
        EXPECT_EQ(outcome.accepted, row.accepted) << row.name;
        EXPECT_EQ(outcome.messages, row.messages) << row.name;
        // The summary lies below the sync form, so the depth is 2 while the form stays open for
        // correction and 1 once an accept has closed it.
        EXPECT_EQ(editor.session.depth(), row.accepted ? 1 : 2) << row.name;
    }
}

// Each item's help and message line, and the headings among the background
// texts; the places are those the screen tests read.
struct ItemTexts {
    // The help is compared as a whole, and an empty string requires that the item has none.
    std::string help;
    bool lists;
};

// This reads the form tables alone and opens no session, so the texts are checked apart from any
// digitizer or description.
void expect_item_texts(FormId id, const std::vector<ItemTexts>& expected, const std::vector<std::string>& headings) {
    const FormDefinition& form = form_definition(id);
    // A fatal check, because the loop below indexes the form's items by the expected count and
    // would run past the end of a shorter form. It leaves this helper but not the calling test,
    // which goes on to the next form.
    ASSERT_EQ(form.items.size(), expected.size()) << form.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(form.items[i].help, expected[i].help) << form.name << " item " << i;
        EXPECT_EQ(item_message_line(form, form.items[i]),
                  expected[i].lists ? EDITOR_LIST_MESSAGE_LINE : EDITOR_MESSAGE_LINE)
            << form.name << " item " << i;
    }
    // Background texts without the heading mark are ignored; the headings must match in number and
    // in order.
    std::vector<std::string> shown;
    for (const BackgroundSpec& text : form.background)
        if (text.heading) shown.push_back(text.text);
    EXPECT_EQ(shown, headings) << form.name;
}

TEST(SyncFormTable, HelpMessageLinesAndHeadings) {
    // The format item and the signals item share one help text, so it is held once and used for
    // both.
    const std::string kind = "Based on the synchronisation signal required between the camera and the digitizer, "
                             "select the corresponding choice";
    // The entries stand in the order of the form's items. The latency, which is typed, and the
    // sub-menu item have no list to open, and so expect the plain message line.
    expect_item_texts(FormId::sync,
                      {{"Identify the source of the synchronisation signals", true},
                       {kind, true},
                       {"When digitizer generates synchro. signal, this latency is the delay added by the camera in "
                        "the horiz. timing. (ex. time between hsync generated by digit. and hsync return by camera).",
                        false},
                       {kind, true},
                       {"A block sync type signal has no horizontal sync. pulses during the vertical blanking period.",
                        true},
                       {"In the case of hsync only is generated by the camera, identify if a vsync signal is "
                        "generated by an external circuit. (ex. part sensor)",
                        true},
                       {"Select this sub-menu to enter any digital synchronisation signal characteristics", false},
                       {"Select the appropriated choice, if the analog synchr. signal is composite to the video signal "
                        "(on the same wire), or separated from the video signal.",
                        true}},
                      {"Digital signal characteristic:", "Analog signal characteristic"});
    // The three signals use the same help on their direction item, so a change to that text must
    // be made for all of them.
    const ItemTexts io = {"If the synchr. signal is input and/or output to/from the digitizer, select the appropriated "
                          "choice.",
                          true};
    // This stands for the format and polarity items, which offer a list but have no help of their
    // own.
    const ItemTexts side = {"", true};
    // The layout repeats one direction and four sides for each of hsync, vsync and csync. An item
    // added to the signals in the form shifts every later entry here by one more per signal.
    expect_item_texts(FormId::sync_detail,
                      {{"Identify if other digital signals are required in the digitizer-camera interface. (send to "
                        "external circuit, other than camera)",
                        true},
                       io, side, side, side, side, io, side, side, side, side, io, side, side, side, side,
                       {"Identify if the serration pulses are required in the digital output csync signal", true},
                       {"Identify if the equalization pulses are required in the digital output csync signal", true}},
                      {"Digital output csync characteristic", "Hsync", "Vsync", "Csync"});
}

using namespace sync_detail_item;

// The items of a signal are reached by an offset from its direction item: +1 input format, +2
// input polarity, +3 output format, +4 output polarity. VSYNC_IO + 3, for example, is the output
// format of vsync.
constexpr int HSYNC_IO = IO_TYPE;
// The signals follow each other in equal blocks, so the start of vsync is one block on and that of
// csync two. The order hsync, vsync, csync is part of the form's layout.
constexpr int VSYNC_IO = IO_TYPE + GROUP_ITEMS;
constexpr int CSYNC_IO = IO_TYPE + 2 * GROUP_ITEMS;

// The choices of a direction depend on who drives the signal. For the camera's own hsync, "input"
// is taken, "output" is an error and "not used" is invalid; when the digitizer generates, "output"
// is right and clears the input flag.
TEST(SyncDetailForm, FieldChecks) {
    // The camera generates by default in digital(), which makes hsync the camera's signal and
    // leaves vsync as one for other circuits.
    const Changes hsync_only = digital(gp::SYC_MD_HSYN);
    // The pulses of a csync apply to the one the digitizer sends.
    const Changes csync_out = digital(gp::SYC_MD_CSYN, 0) + Changes{{gp::SYC_C_OUT, 1}};
    // "in & out" sets both flags before the option is consulted, so the refused row still ends
    // with 1 and 1. The first row has no values to compare, because "yes" is kept in the session's
    // flag and not in a parameter. The vsync rows need other_outputs at 1 to open their group; it
    // is the last field, hence the named initialisers that skip those before it.
    const FieldCase cases[] = {
        {"OtherOutputsYes", {}, {}, OTHER_OUTPUTS, "YES", true, {}},
        {"OtherOutputsOther", {}, {}, OTHER_OUTPUTS, "maybe", false, {INVALID}},
        // A camera group's direction in two passes.
        {"CameraHsyncInput", {}, hsync_only + Changes{{gp::SYC_H_OUT, 1}}, HSYNC_IO, "input", true, {},
         {{gp::SYC_H_IN, 1}, {gp::SYC_H_OUT, 0}}},
        {"CameraHsyncInAndOut", {option(opt::SYC_HSY_MAY_I_AND_O, 1)}, hsync_only, HSYNC_IO, "in & out", true, {},
         {{gp::SYC_H_IN, 1}, {gp::SYC_H_OUT, 1}}},
        {"CameraHsyncInAndOutNotSupported", {}, hsync_only, HSYNC_IO, "in & out", false,
         {" - Hsync signal input AND output, not supported by digitizer."}, {{gp::SYC_H_IN, 1}, {gp::SYC_H_OUT, 1}}},
        {"CameraHsyncCannotBeAnOutput", {}, hsync_only, HSYNC_IO, "output", false,
         {" - Error in I/O type of synchronisation signal."}},
        {"DigitizerHsyncOutput", {}, digital(gp::SYC_MD_HSYN, 0) + Changes{{gp::SYC_H_IN, 1}}, HSYNC_IO, "output",
         true, {}, {{gp::SYC_H_IN, 0}, {gp::SYC_H_OUT, 1}}},
        {"CameraHsyncNotUsed", {}, hsync_only, HSYNC_IO, "not used", false, {INVALID}},
        // Any other group is an output or not used.
        {.name = "OtherVsyncOutput", .changes = hsync_only, .item = VSYNC_IO, .typed = "output", .accepted = true,
         .after = {{gp::SYC_V_IN, 0}, {gp::SYC_V_OUT, 1}}, .other_outputs = 1},
        {.name = "OtherVsyncNotUsed", .changes = hsync_only + Changes{{gp::SYC_V_OUT, 1}}, .item = VSYNC_IO,
         .typed = "not used", .accepted = true, .after = {{gp::SYC_V_IN, 0}, {gp::SYC_V_OUT, 0}}, .other_outputs = 1},
        {.name = "OtherVsyncInput", .changes = hsync_only, .item = VSYNC_IO, .typed = "input", .accepted = false,
         .messages = {INVALID}, .other_outputs = 1},
        {"InputFormat", {option(opt::HSYN_IN_RS422_AV, 1)}, hsync_only + Changes{{gp::SYC_H_IN, 1}},
         IO_TYPE + 1, "RS-422", true, {}, {{gp::SYC_H_I422, 1}, {gp::SYC_H_ITTL, 0}}},
        {"InputFormatNotSupported", {}, hsync_only + Changes{{gp::SYC_H_IN, 1}}, IO_TYPE + 1, "RS-422", false,
         {" - An input hsync signal in RS-422 format, not supp. by digit."}},
        {"OutputPolarity", {}, digital(gp::SYC_MD_CSYN, 0) + Changes{{gp::SYC_C_OUT, 1}}, CSYNC_IO + 4,
         "neg. edge trig", true, {}, {{gp::SYC_C_ONEG, 1}, {gp::SYC_C_OPOS, 0}}},
        {"Serration", {option(opt::VDT_SERRATION_AVAIL, 1)}, csync_out, SERRATION, "yes", true, {}, {{gp::VDT_SER, 1}}},
        {"SerrationNotSupported", {}, csync_out, SERRATION, "yes", false,
         {" - Serration pulses on csync signal, not supported by digit."}},
        {"EqualisationNo", {}, csync_out + Changes{{gp::VDT_EQU, 1}}, EQUALISATION, "no", true, {}, {{gp::VDT_EQU, 0}}},
    };
    // True puts the detail form on top, to which the item numbers in these rows belong.
    for (const FieldCase& row : cases) expect_field_case(row, true);
}

// The list is narrower than the typed check for "in & out": it is offered when the digitizer
// allows it and other outputs are wanted, whereas a typed "in & out" needs the first condition
// alone.
TEST(SyncDetailForm, Lists) {
    using R = std::vector<std::string>;
    const Changes hsync_only = digital(gp::SYC_MD_HSYN);
    // The option is on in the row without other outputs as well, which shows that it is not enough
    // by itself to bring "in & out" into the list.
    const Options both_ways = {option(opt::SYC_HSY_MAY_I_AND_O, 1)};
    // The {} before a trailing 1 fills a field this helper does not read, to reach the flag of
    // other outputs. A vsync from an external circuit offers "input" although the digitizer
    // generates the hsync. With no csync output format available the list is empty but still
    // exists, unlike the missing list of the latency.
    const ListCase cases[] = {
        {"OtherOutputs", {}, {}, OTHER_OUTPUTS, R{"no", "yes"}},
        {"HsyncDrivenByTheDigitizer", both_ways, digital(gp::SYC_MD_HSYN, 0), HSYNC_IO, R{"output"}, {}, 1},
        {"HsyncFromTheCamera", both_ways, hsync_only, HSYNC_IO, R{"input"}},
        {"HsyncFromTheCameraForOthersToo", both_ways, hsync_only, HSYNC_IO, R{"input", "in & out"}, {}, 1},
        {"HsyncFromTheCameraNeverBothWays", {}, hsync_only, HSYNC_IO, R{"input"}, {}, 1},
        {"VsyncFromAnExternalCircuit", {}, digital(gp::SYC_MD_HSYN, 0) + Changes{{gp::SYC_EXT_VSY, 1}}, VSYNC_IO,
         R{"input"}},
        {"VsyncForOthersOnly", {}, hsync_only, VSYNC_IO, R{"output", "not used"}, {}, 1},
        {"HsyncInputFormat", {option(opt::HSYN_IN_TTL_AV, 1)}, hsync_only, IO_TYPE + 1, R{"TTL"}},
        {"HsyncInputFormats", {option(opt::HSYN_IN_TTL_AV, 1), option(opt::HSYN_IN_RS422_AV, 1)}, hsync_only,
         IO_TYPE + 1, R{"TTL", "RS-422"}},
        {"HsyncInputPolarity", {option(opt::HSYN_IN_POS_POL_AV, 0)}, hsync_only, IO_TYPE + 2, R{"neg. edge trig"}},
        {"VsyncOutputFormat", {option(opt::VSYN_OUT_RS422_AV, 1)}, hsync_only, VSYNC_IO + 3, R{"RS-422"}},
        {"CsyncOutputPolarity", {option(opt::CSYN_OUT_POS_POL_AV, 0), option(opt::CSYN_OUT_NEG_POL_AV, 1)},
         hsync_only, CSYNC_IO + 4, R{"neg. edge trig"}},
        {"CsyncOutputFormatNone", {}, hsync_only, CSYNC_IO + 3, R{}},
        {"Serration", {option(opt::VDT_SERRATION_AVAIL, 1)}, {}, SERRATION, R{"no", "yes"}},
        {"SerrationNotSupported", {option(opt::VDT_SERRATION_AVAIL, 0)}, {}, SERRATION, R{"no"}},
        {"Equalisation", {option(opt::VDT_EQUALIZAT_AVAIL, 1)}, {}, EQUALISATION, R{"no", "yes"}},
        {"EqualisationNotSupported", {option(opt::VDT_EQUALIZAT_AVAIL, 0)}, {}, EQUALISATION, R{"no"}},
    };
    // Serration and equalisation keep "no" when unsupported, so these lists shrink to one row
    // instead of vanishing.
    for (const ListCase& row : cases) expect_list_case(row, true);
}

// Digital hsync only from the camera, accepted by the digitizer: a form
// that can be accepted and whose vsync group is closed.
Changes valid_hsync_only() {
    // Direction, format and polarity are all given, because the exit check would otherwise refuse
    // the form and the accepts in the tests below could not succeed.
    return digital(gp::SYC_MD_HSYN) + Changes{{gp::SYC_H_IN, 1}, {gp::SYC_H_ITTL, 1}, {gp::SYC_H_IPOS, 1}};
}
// The first option is needed for the hsync input of valid_hsync_only(); the second lets a test
// choose TTL for a vsync output.
const Options hsync_ttl = {option(opt::HSYN_IN_TTL_AV, 1), option(opt::VSYN_OUT_TTL_AV, 1)};

TEST(SyncDetailForm, CancelPutsBackWhatItChanged) {
    EditorDriver editor;
    open_sync(editor, hsync_ttl, valid_hsync_only());
    // The copy is taken after the sync form has opened and before the detail form does, so the
    // comparison at the end measures what the detail form changed and not what the main form's
    // opening or display did.
    const ValueSet before = editor.session.form_copy;
    editor.open_form(FormId::sync_detail);
    // This has to come first: it opens the vsync group, which in hsync-only mode from the camera
    // is otherwise unused and has no direction to set.
    ASSERT_TRUE(editor.set(OTHER_OUTPUTS, "yes").accepted);
    ASSERT_TRUE(editor.set(VSYNC_IO, "output").accepted);
    ASSERT_TRUE(editor.set(VSYNC_IO + 3, "TTL").accepted);
    // The change must have reached the form's copy before the cancel; otherwise the comparison
    // below would pass with nothing to put back.
    EXPECT_EQ(editor.session.form_copy[gp::SYC_V_OUT].value, 1u);
    editor.cancel();
    ASSERT_EQ(editor.session.form().id, FormId::sync);
    // The flag is not a general parameter, so the loop over the parameters would miss it if the
    // cancel left it at 1.
    EXPECT_EQ(editor.session.run.other_outputs_required, 0);
    // Every parameter is compared, not just the vsync ones, which also catches flags that a cancel
    // would wrongly clear.
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        EXPECT_EQ(editor.session.form_copy[i].value, before[i].value) << general_parameter_name(i);
}

// There are two levels of undo. Accepting the detail form leaves its values in the form's copy,
// and they reach the editor's copy when the main form is accepted; cancelling the main form drops
// them.
TEST(SyncDetailForm, AcceptKeepsUntilTheMainFormIsCancelled) {
    EditorDriver editor;
    open_sync(editor, hsync_ttl, valid_hsync_only(), 0, true);
    ASSERT_TRUE(editor.set(OTHER_OUTPUTS, "yes").accepted);
    ASSERT_TRUE(editor.set(VSYNC_IO, "output").accepted);
    ASSERT_TRUE(editor.accept().accepted);
    ASSERT_EQ(editor.session.form().id, FormId::sync);
    // The vsync output is still in the form's copy after the detail form has closed, so the main
    // form works on with it.
    EXPECT_EQ(editor.session.form_copy[gp::SYC_V_OUT].value, 1u);
    EXPECT_EQ(editor.session.run.other_outputs_required, 1);
    editor.cancel();
    // The editor's copy is read here because the form has closed. Its 0 shows that the accepted
    // detail change did not get past the main form.
    EXPECT_EQ(editor.session.editor_copy[gp::SYC_V_OUT].value, 0u);
    // The flag goes back to the value it had when the main form opened, even though the accepted
    // detail form had left it at 1.
    EXPECT_EQ(editor.session.run.other_outputs_required, 0);
}

// "yes" persists into the next opening when the directions no longer tell
// (a vsync output in hsync-only mode tells by itself).
TEST(SyncDetailForm, OtherOutputsPersistIntoTheNextOpening) {
    EditorDriver editor;
    open_sync(editor, hsync_ttl, valid_hsync_only(), 0, true);
    // No vsync output is chosen after this, on purpose: in hsync-only mode such an output would
    // make the next opening derive a 1 by itself, and the test would no longer show that the flag
    // is kept.
    ASSERT_TRUE(editor.set(OTHER_OUTPUTS, "yes").accepted);
    ASSERT_TRUE(editor.accept().accepted);
    // The first accept closed the detail form; this one closes the main form and must pass its
    // exit check, which the complete hsync input allows.
    ASSERT_TRUE(editor.accept().accepted);
    ASSERT_EQ(editor.session.form().id, FormId::summary);
    editor.open_form(FormId::sync);
    editor.open_form(FormId::sync_detail);
    // The one direction set is the hsync input, from which no other output follows, so the "yes"
    // comes from the kept flag.
    EXPECT_EQ(editor.text(OTHER_OUTPUTS), "yes");
    // "not used" instead of "unused" shows that the vsync group is open for a choice, which is the
    // effect of the kept flag on the items.
    EXPECT_EQ(editor.text(VSYNC_IO), "not used");
}

}  // namespace
}  // namespace grabtune::editor_test
