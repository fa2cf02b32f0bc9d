// dcftool edit on the video timings form: scripts on the shipped monochrome
// product, and on a copy of it whose counts go up to 32 bits, whose pixel
// clock may be 0 and whose porches may be 0 (the cases the shipped limits
// refuse before the form's own checks speak).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Feeds scripts to the edit command on standard input and compares its whole output and exit
// status with expected text. A table entry passes through product_path(), which picks or writes
// the product file, to edit(), which runs the program in the fixture's scratch folder. Scripts
// that need another form first, a DCF to start from or a saved result have tests of their own, and
// saved files are read back with the show command. Where a script sets nothing else, the
// monochrome product starts at 10 MHz with 48 sync, 512 active and 650 total clocks.
const std::string DCFTOOL = GRABTUNE_BUILD_DIR "/dcftool";
const std::string MONO = GRABTUNE_DATA_DIR "/kestrel_m.inf";
const std::string COLOUR = GRABTUNE_DATA_DIR "/kestrel_cx.inf";
// A marker, not a path: the tables cannot know the scratch folder of a test, so product_path()
// turns this word into a file name when the test runs.
const std::string WIDE = "wide";  // written by the fixture

// Each pair holds a text of the shipped product and what replaces it. 0xFFFFFFFF is 4294967295, so
// a back porch of that many clocks fits the new limit and is refused only once the other segments
// are added to it. With a clock of 0 let through, durations and frequencies read 0 and a typed
// duration is refused.
const std::vector<std::pair<std::string, std::string>> WIDE_LINES = {
    {"VDT_HORIZ_MAX_VAL 0x3FF", "VDT_HORIZ_MAX_VAL 0xFFFFFFFF"},
    {"VDT_VERT_MAX_VAL 0x3FF", "VDT_VERT_MAX_VAL 0xFFFFFFFF"},
    {"VDT_HBP_CNT_MIN 8", "VDT_HBP_CNT_MIN 0"},
    {"VDT_HFP_CNT_MIN 4", "VDT_HFP_CNT_MIN 0"},
    {"CLAMP_TIMING_MIN array 0 1000 1500", "CLAMP_TIMING_MIN array 0 1000 0"},
    {"PCLK_FREQ_LIMIT array 5000000 20000000 5000000 20000000", "PCLK_FREQ_LIMIT array 0 20000000 0 20000000"},
};

const std::string REFERENCE = "question: Identify the reference value to be used in timings\n";
// Asked when the pixel clock changes. A keeps the durations: 4.8 us at 13.5 MHz is 64.8, so 65
// clocks, shown back as 4.81 us. B keeps the counts: 48 clocks then last 3.56 us.
const std::string AFTER_PIXEL_CLOCK = REFERENCE + "question: computation. (A - timing(usec) B - timings(clk)) :?\n";
// Asked when the active count changes. Going to 528 clocks from a duration of 52 us, A keeps the
// duration and moves the clock to 528 / 52 = 10.153846 MHz; B keeps 10 MHz and gives 52.8 us.
const std::string AFTER_ACTIVE_COUNT = REFERENCE + "question: computation. (A - timing(usec) B - pixel clock)  :?\n";
// Asked when the active duration changes. Going to 56 us, A keeps the 512 clocks, so the clock
// falls to 512 / 56 = 9.142857 MHz; B keeps 10 MHz and gives 560 clocks.
const std::string AFTER_ACTIVE_DURATION = REFERENCE + "question: computation. (A - timing(clk)  B - pixel clock)  :?\n";
// Printed ahead of the "refused" line, and the old values stay. A back porch of 500000000 us would
// be 5000000000 clocks at 10 MHz, past 32 bits, so the count still reads 61.
const std::string INVALID = "message: Invalid parameter value\n";

// The glyph is a string because box-drawing characters take several bytes in UTF-8 and do not fit
// a char. A count of 0 or less gives an empty string.
std::string repeated(const char* glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// The line picture of segments of these widths.
std::string picture(int sync, int back_porch, int active, int front_porch) {
    // The two corners already fill two columns, so sync - 2 dashes go between them and a pulse one
    // column wide needs a glyph of its own.
    const std::string pulse = sync == 1 ? "┴" : "└" + repeated("─", sync - 2) + "┘";
    // The expected widths add up to 55 columns in each picture, as in 4 + 4 + 46 + 1, however many
    // clocks the line has.
    return "line_picture: " + pulse + repeated("─", back_porch) + repeated("═", active) + repeated("─", front_porch) +
           "\n";
}

struct ScriptCase {
    const char* name;
    std::string product;
    std::string script;  // after "open timings"
    std::string out;
    // Left out by cases that expect success. One refused command makes the run end with 1,
    // although the commands after it are still carried out.
    int exit_status = 0;
};

// GoogleTest finds this overload through the namespace of ScriptCase and names the case in its
// messages instead of dumping bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class DcftoolEditTimings : public ::testing::TestWithParam<ScriptCase> {
protected:
    std::string product_path(const std::string& product) {
        if (product != WIDE) return product;
        std::string text = file_contents(MONO);
        for (const auto& [from, to] : WIDE_LINES) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            // replace() throws when given npos, so a text that was not found is only reported
            // above and the remaining pairs are still applied.
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        EXPECT_TRUE(scratch.write_file("wide.inf", text));
        return scratch.file("wide.inf");
    }

    RunResult edit(const std::string& product, const std::string& script, std::vector<std::string> extra = {}) {
        RunOptions options;
        // The "-" stands where the CCIR test below names a DCF file, so these edits start from the
        // defaults.
        options.argv = {DCFTOOL, "edit", product_path(product), "-"};
        options.argv.insert(options.argv.end(), extra.begin(), extra.end());
        options.stdin_text = script;
        // Relative output names such as "pll.dcf" land in the scratch folder, where
        // shown_description() looks for them.
        options.cwd = scratch.path();
        return run_program(options);
    }

    // What dcftool show prints of a DCF the test saved.
    std::string shown_description(const std::string& name) {
        // The file is read against MONO, so this suits DCFs of that product. The exit status is
        // dropped: a failed show appears to the caller as lines not found.
        RunOptions show;
        show.argv = {DCFTOOL, "show", MONO, scratch.file(name)};
        return run_program(show).out;
    }

    ScratchDir scratch;
};

TEST_P(DcftoolEditTimings, PrintsWhatTheFormShows) {
    const ScriptCase& c = GetParam();
    const RunResult result = edit(c.product, "open timings\n" + c.script);
    EXPECT_EQ(result.exit_status, c.exit_status) << result.err;
    EXPECT_EQ(result.out, c.out);
}

// At 10 MHz 4.7 us is 47 clocks, and 47 + 47 + 526 + 16 = 636. The line frequency is 10000000 /
// 636 = 15.723 KHz and, over 525 lines, the frame frequency 29.949 Hz. With both porches at 0 the
// total is 573 clocks, hence 17.452 KHz. In the last case the standard is picked again before each
// change, as an earlier change would otherwise hide the effect of the next.
INSTANTIATE_TEST_SUITE_P(Standards, DcftoolEditTimings, ::testing::Values(
    ScriptCase{"RS-170A at 10 MHz", MONO,
               "pick video_timings 1\nshow video_timings\nshow vertical_timing_type\n"
               "show sync_usec\nshow sync_pclk\nshow bporch_usec\nshow bporch_pclk\nshow active_usec\n"
               "show active_pclk\nshow fporch_usec\nshow fporch_pclk\nshow total_usec\nshow total_pclk\n"
               "show sync_lines\nshow bporch_lines\nshow active_lines\nshow fporch_lines\nshow pixel_clock\ntexts\n",
               "video_timings: RS-170A compatible\nvertical_timing_type: interlaced\n"
               "sync_usec: 4.7\nsync_pclk: 47\nbporch_usec: 4.7\nbporch_pclk: 47\nactive_usec: 52.6\n"
               "active_pclk: 526\nfporch_usec: 1.6\nfporch_pclk: 16\ntotal_usec: 63.6 (skipped)\n"
               "total_pclk: 636 (skipped)\nsync_lines: 6\nbporch_lines: 30\nactive_lines: 480\nfporch_lines: 9\n"
               "pixel_clock: 10000000\nline_frequency: 15.723 KHz\nframe_frequency: 29.949 Hz\n"
               "vertical_total: 525\n" + picture(4, 4, 46, 1)},
    // 5.8 us truncates to 57 clocks; the front porch evens the total.
    ScriptCase{"CCIR at 10 MHz", MONO,
               "pick video_timings 4\nshow bporch_usec\nshow bporch_pclk\nshow fporch_pclk\nshow total_pclk\ntexts\n",
               "bporch_usec: 5.7\nbporch_pclk: 57\nfporch_pclk: 16\ntotal_pclk: 640 (skipped)\n"
               "line_frequency: 15.625 KHz\nframe_frequency: 25.000 Hz\nvertical_total: 625\n" +
                   picture(4, 5, 45, 1)},
    ScriptCase{"porches of 0", WIDE, "pick video_timings 1\nset bporch_pclk 0\nset fporch_pclk 0\ntexts\n",
               "line_frequency: 17.452 KHz\nframe_frequency: 33.242 Hz\nvertical_total: 525\n" +
                   picture(5, 0, 50, 0)},
    ScriptCase{"every hand change but the active count clears the standard", MONO,
               "pick video_timings 1\nset sync_usec 4.8\nshow video_timings\n"
               "pick video_timings 1\nset sync_pclk 48\nshow video_timings\n"
               "pick video_timings 1\nset bporch_usec 4.8\nshow video_timings\n"
               "pick video_timings 1\nset bporch_pclk 48\nshow video_timings\n"
               "pick video_timings 1\nanswer B\nset active_usec 51.2\nshow video_timings\n"
               "pick video_timings 1\nanswer B\nset active_pclk 512\nshow video_timings\n"
               "pick video_timings 1\nset fporch_usec 1.5\nshow video_timings\n"
               "pick video_timings 1\nset fporch_pclk 15\nshow video_timings\n"
               "pick video_timings 1\nset sync_lines 5\nshow video_timings\n"
               "pick video_timings 1\nset bporch_lines 31\nshow video_timings\n"
               "pick video_timings 1\nset active_lines 482\nshow video_timings\n"
               "pick video_timings 1\nset fporch_lines 7\nshow video_timings\n"
               "pick video_timings 1\nanswer B\nset pixel_clock 12000000\nshow video_timings\n",
               "video_timings: non-standard\nvideo_timings: non-standard\nvideo_timings: non-standard\n"
               "video_timings: non-standard\n" + AFTER_ACTIVE_DURATION + "answer: B\nvideo_timings: non-standard\n" +
                   AFTER_ACTIVE_COUNT + "answer: B\nvideo_timings: RS-170A compatible\n"
                   "video_timings: non-standard\nvideo_timings: non-standard\nvideo_timings: non-standard\n"
                   "video_timings: non-standard\nvideo_timings: non-standard\nvideo_timings: non-standard\n" +
                   AFTER_PIXEL_CLOCK + "answer: B\nvideo_timings: non-standard\n"}));

// The sync is first set to 40 because its default already is 48 clocks. 4.76 us is 47.6 clocks,
// which becomes 48, and the duration shown is worked out again from that count. An active duration
// or count of 0 is refused before the reference question is asked, so no question appears for it.
INSTANTIATE_TEST_SUITE_P(Fields, DcftoolEditTimings, ::testing::Values(
    ScriptCase{"a sync of 4.76 us", MONO, "set sync_pclk 40\nset sync_usec 4.76\nshow sync_usec\nshow sync_pclk\n",
               "sync_usec: 4.8\nsync_pclk: 48\n"},
    // 0 is refused before the product's minima speak.
    ScriptCase{"zero active duration, count and lines", MONO,
               "set active_usec 0\nanswer B\nset active_usec 51.2\nset active_pclk 0\nanswer B\n"
               "set active_pclk 512\nset active_lines 0\n",
               INVALID + "refused active_usec\n" + AFTER_ACTIVE_DURATION + "answer: B\n" + INVALID +
                   "refused active_pclk\n" + AFTER_ACTIVE_COUNT + "answer: B\n" + INVALID + "refused active_lines\n",
               1},
    ScriptCase{"no vertical offered to an area scan camera", MONO,
               "list vertical_timing_type\nset vertical_timing_type no vertical\n",
               "1: interlaced\n2: non-interlaced\n"
               "message:  - No vertical timing for the selected camera type is not supp.\n"
               "refused vertical_timing_type\n",
               1}));

// The letters after "answer" are used up one per question: in "BA" the B goes to the new duration,
// giving 520 clocks, and the A to the new count. Segments that were not typed in follow: at
// 10.153846 MHz the 4.8 us sync becomes 49 clocks. Small letters work like capitals and are echoed
// as typed.
INSTANTIATE_TEST_SUITE_P(ReferenceQuestion, DcftoolEditTimings, ::testing::Values(
    ScriptCase{"a new pixel clock keeping the durations", MONO,
               "answer A\nset pixel_clock 13500000\nshow sync_usec\nshow sync_pclk\nshow active_usec\n"
               "show active_pclk\nshow total_pclk\n",
               AFTER_PIXEL_CLOCK + "answer: A\nsync_usec: 4.81\nsync_pclk: 65\nactive_usec: 51.19\n"
                                   "active_pclk: 691\ntotal_pclk: 877 (skipped)\n"},
    ScriptCase{"a new pixel clock keeping the counts", MONO,
               "answer B\nset pixel_clock 13500000\nshow sync_usec\nshow sync_pclk\nshow active_usec\n"
               "show active_pclk\nshow total_pclk\n",
               AFTER_PIXEL_CLOCK + "answer: B\nsync_usec: 3.56\nsync_pclk: 48\nactive_usec: 37.93\n"
                                   "active_pclk: 512\ntotal_pclk: 650 (skipped)\n"},
    ScriptCase{"a new active count keeping the duration", MONO,
               "answer BA\nset active_usec 52\nset active_pclk 528\nshow active_usec\nshow sync_pclk\n"
               "show pixel_clock\n",
               AFTER_ACTIVE_DURATION + "answer: B\n" + AFTER_ACTIVE_COUNT +
                   "answer: A\nactive_usec: 52\nsync_pclk: 49\npixel_clock: 10153846\n"},
    ScriptCase{"a new active count keeping the pixel clock", MONO,
               "answer BB\nset active_usec 52\nset active_pclk 528\nshow active_usec\nshow sync_pclk\n"
               "show pixel_clock\n",
               AFTER_ACTIVE_DURATION + "answer: B\n" + AFTER_ACTIVE_COUNT +
                   "answer: B\nactive_usec: 52.8\nsync_pclk: 48\npixel_clock: 10000000\n"},
    ScriptCase{"a new active duration keeping the count", MONO,
               "answer a\nset active_usec 56\nshow active_usec\nshow active_pclk\nshow sync_pclk\nshow pixel_clock\n",
               AFTER_ACTIVE_DURATION +
                   "answer: a\nactive_usec: 56\nactive_pclk: 512\nsync_pclk: 44\npixel_clock: 9142857\n"},
    ScriptCase{"a new active duration keeping the pixel clock", MONO,
               "answer b\nset active_usec 56\nshow active_usec\nshow active_pclk\nshow sync_pclk\nshow pixel_clock\n",
               AFTER_ACTIVE_DURATION +
                   "answer: b\nactive_usec: 56\nactive_pclk: 560\nsync_pclk: 48\npixel_clock: 10000000\n"}));

// Nothing divides by a pixel clock of 0, and no count, pixel
// clock or total passes 32 bits.
INSTANTIATE_TEST_SUITE_P(ImpossibleValues, DcftoolEditTimings, ::testing::Values(
    ScriptCase{"a pixel clock of 0", WIDE,
               "answer B\nset pixel_clock 0\nshow sync_usec\nshow total_usec\ntexts\nset sync_pclk 50\n"
               "show sync_pclk\nshow sync_usec\nshow total_pclk\nset sync_usec 4.7\n",
               AFTER_PIXEL_CLOCK + "answer: B\nsync_usec: 0\ntotal_usec: 0 (skipped)\n"
                                   "line_frequency: 0.0000 Hz\nframe_frequency: 0.0000 Hz\nvertical_total: 525\n" +
                   picture(4, 5, 43, 3) + "sync_pclk: 50\nsync_usec: 0\ntotal_pclk: 652 (skipped)\n" + INVALID +
                   "refused sync_usec\n",
               1},
    ScriptCase{"a duration whose count passes 32 bits", MONO, "set bporch_usec 500000000\nshow bporch_pclk\n",
               INVALID + "refused bporch_usec\nbporch_pclk: 61\n", 1},
    ScriptCase{"an active duration whose pixel clock passes 32 bits", MONO,
               "answer A\nset active_usec 0.0001\nshow pixel_clock\n",
               AFTER_ACTIVE_DURATION + "answer: A\n" + INVALID + "refused active_usec\npixel_clock: 10000000\n", 1},
    ScriptCase{"a count whose total passes 32 bits", WIDE, "set bporch_pclk 4294967295\nshow total_pclk\n",
               INVALID + "refused bporch_pclk\ntotal_pclk: 650 (skipped)\n", 1},
    ScriptCase{"lines whose total passes 32 bits", WIDE, "set sync_lines 4294967295\ntexts\n",
               INVALID + "refused sync_lines\nline_frequency: 15.385 KHz\nframe_frequency: 29.304 Hz\n"
                         "vertical_total: 525\n" + picture(4, 5, 43, 3),
               1}));

// With line scan "no vertical" heads the list, so pick 1 differs from the area scan list, where 1
// is interlaced. The camera type must change before the form opens, which the table's fixed first
// line rules out. A TEST_F has no parameter: GetParam() must not be called here.
TEST_F(DcftoolEditTimings, NoVerticalSkipsTheVerticalTimings) {
    const RunResult result = edit(COLOUR,
                                  "set camera_type line scan\nopen timings\nlist vertical_timing_type\n"
                                  "pick vertical_timing_type 1\nshow sync_lines\nshow bporch_lines\n"
                                  "show active_lines\nshow fporch_lines\ntexts\n");
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out, "1: no vertical\n2: interlaced\n3: non-interlaced\n"
                          "sync_lines: unused (skipped)\nbporch_lines: unused (skipped)\nactive_lines: 480\n"
                          "fporch_lines: unused (skipped)\nline_frequency: 15.385 KHz\nframe_frequency: unused\n"
                          "vertical_total: unused\n" + picture(4, 5, 43, 3));
}

// No clock from the camera: the PLL makes the pixel clock from the
// synchronisation, 6 MHz four times over within its 20 to 80 MHz.
TEST_F(DcftoolEditTimings, ANewPixelClockChoosesThePllDivision) {
    // Two forms are opened but three accepts given: one closes each form, and the last accepts the
    // edit as a whole so that the file is saved.
    const RunResult saved = edit(MONO,
                                 "open pixel_clock\nset external_clock_signal none\naccept\nopen timings\n"
                                 "answer B\nset pixel_clock 6000000\naccept\naccept\n",
                                 {"-o", "pll.dcf"});
    ASSERT_EQ(saved.exit_status, 0) << saved.out << saved.err;
    const std::string out = shown_description("pll.dcf");
    // The line end is part of the text sought, so a value of 2 does not match 20. Twice 6 MHz is
    // 12 MHz, still below the range, so 24 MHz is the first doubling that fits.
    for (const char* line : {"PCK_FREQ 6000000\n", "PCK_INTDVED 1\n", "PCK_INTDIVF 2\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

// The example of the README and the manual page: the CCIR variant of the
// shipped RS-170 DCF, the active count kept a multiple of 8.
TEST_F(DcftoolEditTimings, TheCcirVariantOfAnRs170DcfIsSaved) {
    RunOptions options;
    options.argv = {DCFTOOL, "edit", MONO, GRABTUNE_DATA_DIR "/kestrel_m_rs170.dcf", "-o", "ccir.dcf"};
    // The pick comes first because it sets the timings anew and would overwrite the count. Answer
    // B keeps the pixel clock, 12272727 Hz, and only the active duration follows the new count.
    options.stdin_text = "open timings\npick video_timings 4\nanswer B\nset active_pclk 640\ntexts\naccept\naccept\n";
    options.cwd = scratch.path();
    const RunResult saved = run_program(options);
    ASSERT_EQ(saved.exit_status, 0) << saved.out << saved.err;
    EXPECT_EQ(saved.out, AFTER_ACTIVE_COUNT + "answer: B\nline_frequency: 15.614 KHz\nframe_frequency: 24.983 Hz\n"
                                              "vertical_total: 625\n" + picture(4, 5, 45, 1) + "line 0, status = 0x0\n");
    const std::string out = shown_description("ccir.dcf");
    // The counts add up: 57 + 71 + 640 + 18 = 786 clocks, and 12272727 / 786 gives the 15.614 KHz
    // above. The flag of the standard is still 1, as a new active count does not clear it.
    for (const char* line : {"VDT_STD_CCIR 1\n", "VDT_HSYNC 57\n", "VDT_HBPORCH 71\n", "VDT_HFPORCH 18\n",
                             "VDT_HACTIVE 640\n", "VDT_HTOTAL 786\n", "VDT_VTOTAL 625\n", "PCK_FREQ 12272727\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

}  // namespace
}  // namespace grabtune::harness
