// dcftool edit on the exposure and grab forms: a script per behaviour, its
// printed output compared whole. Products with changed options are copies
// of a shipped product file with option lines replaced.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Feeds scripts of edit commands to dcftool on its standard input and compares everything it
// prints, along with the exit status. Each row of the tables names a product, option lines to
// change in it, a DCF, the script and the expected output. The fixture turns these into files in a
// scratch directory, and one parameterised test runs them all. Two further tests look at a saved
// DCF and at the numbered field lists.
const std::string DATA = GRABTUNE_DATA_DIR "/";
// Strings in one source file are initialised in the order they are written, so DATA has to stay
// above the paths built from it.
const std::string COLOUR = DATA + "kestrel_cx.inf";
const std::string MONO = DATA + "kestrel_m.inf";
const std::string LINE_SCAN = DATA + "kestrel_cx_linescan.dcf";  // exposure and grab on triggers
const std::string PAL = DATA + "kestrel_cx_pal.dcf";             // interlaced, no exposure
const std::string PIXEL_CLOCK_25MHZ = "25mhz.dcf";               // the colour product's defaults at 25 MHz

using Lines = std::vector<std::pair<std::string, std::string>>;  // key, the whole new line

// Puts the program's path in front of the arguments. Without a script the program gets an empty
// standard input.
RunResult dcftool(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), GRABTUNE_BUILD_DIR "/dcftool");
    return run_program({.argv = std::move(args), .stdin_text = input});
}

// The text with the line that begins with `key` and a blank replaced.
std::string with_line(std::string text, const std::string& key, const std::string& line) {
    // The line end in front and the blank behind make the key match as a whole word at the start
    // of a line. The very first line of a text has no line end before it and is not found.
    const std::size_t at = text.find("\r\n" + key + " ");
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the text handed back unchanged.
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    const std::size_t end = text.find("\r\n", at + 2);
    // Starts behind the two characters of the line end and stops before the next one, so both
    // stay. With the match at 10 and the next line end at 40, the 28 characters from 12 are
    // replaced.
    text.replace(at + 2, end - at - 2, line);
    return text;
}

struct EditCase {
    // Becomes part of the test's name, so it must be unique within its suite and made of letters
    // and digits.
    const char* name;
    std::string product;
    Lines product_lines;  // option lines replaced in a copy of the product
    std::string dcf;      // "-", a shipped sample or PIXEL_CLOCK_25MHZ
    std::string script;
    // The complete standard output. Commands that succeed quietly, such as set, leave no line in
    // it.
    std::string out;
    // The rows with a refused or unaccepted command expect 1, even where later commands of the
    // script succeed.
    int exit_status = 0;
};

// Lets GoogleTest print a row by its name in its messages. It has to be in the namespace of
// EditCase to be found.
std::ostream& operator<<(std::ostream& out, const EditCase& row) { return out << row.name; }

// A scratch directory holding the colour product's defaults at 25 MHz.
class EditFixture : public ::testing::Test {
protected:
    // Runs anew for each test, as each has its own scratch directory. The defaults come from the
    // program itself, and one line is replaced: 0x17d7840 is 25000000 Hz, a round clock that makes
    // the timer counts easy to work out.
    void SetUp() override {
        const RunResult made = dcftool({"compute", COLOUR, "-", "-o", dir.file("base.dcf")});
        ASSERT_EQ(made.exit_status, 0) << made.out << made.err;
        ASSERT_TRUE(dir.write_file(PIXEL_CLOCK_25MHZ,
                                   with_line(dir.read_file("base.dcf"), "PCK_FREQ", "PCK_FREQ 0x17d7840")));
    }

    // A row without changed lines uses the shipped file directly. Otherwise the replacements are
    // applied one after the other to a copy, and the shipped file is left as it is.
    std::string product(const EditCase& row) {
        if (row.product_lines.empty()) return row.product;
        std::string text = file_contents(row.product);
        for (const auto& [key, line] : row.product_lines) text = with_line(text, key, line);
        EXPECT_TRUE(dir.write_file("changed.inf", text));
        return dir.file("changed.inf");
    }

    // The 25 MHz file is known by its bare name and lies in the scratch directory; the other
    // values are "-" or full paths and pass through.
    std::string dcf(const EditCase& row) { return row.dcf == PIXEL_CLOCK_25MHZ ? dir.file(row.dcf) : row.dcf; }

    ScratchDir dir;
};

// The parameter interface is added here and not in EditFixture, so that the plain TEST_F below can
// share the same directory and SetUp.
class EditExposureGrab : public EditFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditExposureGrab, PrintsWhatTheFormsDo) {
    const EditCase& row = GetParam();
    // The files are prepared while the arguments are built, before the program starts.
    const RunResult result = dcftool({"edit", product(row), dcf(row)}, row.script);
    EXPECT_EQ(result.out, row.out);
    // The error output is not compared, but is shown when the status differs.
    EXPECT_EQ(result.exit_status, row.exit_status) << result.err;
}

// The synchronous clock of the 25 MHz pixel clock, periodic, negative
// output polarity.
const std::string PERIODIC = R"(open exposure
set exposure_signal_required yes
set exp_clock_type synchr. to pixel clk
set generation_mode periodic
set output_format TTL
set output_polarity neg. edge trig
)";

// Timer counts are seconds times the divided clock. At 25 MHz, bclk / 4 gives 6.25 MHz and 0.001 s
// is 6250; going to bclk / 8 keeps the seconds and halves the count to 3125. The sum 40000 + 30000
// = 70000 exceeds 0xffff, and twice 0x80000000 is 2^32, caught at accept. Undivided, 200 s would
// need 5000000000 counts, more than 32 bits hold, while 171.79869 s gives 4294967250 and fits.
// With a clock of 0 Hz a count has no length, so the seconds show 0 and entering them leaves the
// count alone.
INSTANTIATE_TEST_SUITE_P(
    Exposure, EditExposureGrab,
    ::testing::Values(
        EditCase{"SecondsKeptAcrossTheDivider", COLOUR, {}, PIXEL_CLOCK_25MHZ, PERIODIC + R"(show t0_name
show t1_name
set clock_freq_used bclk / 4
set t0_seconds 0.001
show t0_seconds
show t0_clk
set clock_freq_used bclk / 8
show t0_seconds
show t0_clk
set t1_clk 3125
show t1_seconds
accept
show exposure
)",
                 R"(t0_name: T high (skipped)
t1_name: T low (skipped)
t0_seconds: 0.001
t0_clk: 6250
t0_seconds: 0.001
t0_clk: 3125
t1_seconds: 0.001
exposure: periodic  generated
)"},
        EditCase{"DividerRowsUpTheLargestFactor", COLOUR, {{"EXP_CLK_MAXDIV_FACT", "EXP_CLK_MAXDIV_FACT 16"}},
                 PIXEL_CLOCK_25MHZ, PERIODIC + "list clock_freq_used\n",
                 "1: bclk / 1\n2: bclk / 2\n3: bclk / 4\n4: bclk / 8\n5: bclk / 16\n"},
        EditCase{"TimerSumAboveTheMaximum", COLOUR, {{"EXP_TIMER_MAX_VALUE", "EXP_TIMER_MAX_VALUE 0xFFFF"}},
                 PIXEL_CLOCK_25MHZ, PERIODIC + "set t0_clk 40000\nset t1_clk 30000\n",
                 "message:  - Exposure timers sum value is higher than max. supp. of 0xffff.\nrefused t1_clk\n", 1},
        // Each timer is below the maximum and their 32-bit sum wraps to 0,
        // which the field checks let through.
        EditCase{"TimerSumPastThirtyTwoBits", COLOUR, {{"EXP_TIMER_MAX_VALUE", "EXP_TIMER_MAX_VALUE 0xFFFFFFFF"}},
                 PIXEL_CLOCK_25MHZ, PERIODIC + "set t0_clk 0x80000000\nset t1_clk 2147483648\naccept\n",
                 "message:  - Exposure timers sum value is higher than max. supp. of 0xffffffff.\n"
                 "not accepted exposure t0_clk\n",
                 1},
        EditCase{"SecondsWithoutACount", COLOUR, {{"EXP_TIMER_MAX_VALUE", "EXP_TIMER_MAX_VALUE 0xFFFFFFFF"}},
                 PIXEL_CLOCK_25MHZ, PERIODIC + R"(set t0_seconds -1
set t0_seconds 200
set t0_seconds 171.79869
show t0_clk
)",
                 R"(message: Invalid parameter value
refused t0_seconds
message: Invalid parameter value
refused t0_seconds
t0_clk: 4294967250
)",
                 1},
        EditCase{"AsynchronousClockOfZeroHertz", COLOUR, {{"EXP_ASY_CLK_FREQ", "EXP_ASY_CLK_FREQ 0"}}, "-",
                 R"(open exposure
set exposure_signal_required yes
set exp_clock_type asynchr. to pix. clk
show base_clk_freq
set generation_mode periodic
set t0_clk 500
show t0_seconds
set t0_seconds 0.001
set t0_seconds 0
show t0_clk
)",
                 R"(base_clk_freq: 0.0000 Hz (skipped)
t0_seconds: 0
message: Invalid parameter value
refused t0_seconds
t0_clk: 500
)",
                 1},
        EditCase{"NotRequired", COLOUR, {}, LINE_SCAN, R"(open exposure
set exposure_signal_required no
show exp_clock_type
show t0_seconds
show t1_clk
accept
show exposure
)",
                 R"(exp_clock_type: unused (skipped)
t0_seconds: 0 (skipped)
t1_clk: 0 (skipped)
exposure: not used
)"},
        EditCase{"ATriggerLabelOfTheProduct", COLOUR,
                 {{"EXP_TRG_EXT_OTH2_AV", "EXP_TRG_EXT_OTH2_AV spec ENCODER_PHASE_A_INPUT yes"}}, LINE_SCAN,
                 R"(open exposure
show trigger_type
pick trigger_type 5
show trigger_type
set trigger_type encoder_phase_a_input
show trigger_type
show trigger_format
)",
                 R"(trigger_type: ENCODER_PHASE_A_INPUT
trigger_type: OPTO_IN0
trigger_type: ENCODER_PHASE_A_INPUT
trigger_format: TTL
)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The signal is switched on first so that the lists are those of an exposure in use. That changes
// the form, so cancel asks its question, and the question and its answer are part of the expected
// output.
const std::string EXPOSURE_LISTS = R"(open exposure
set exposure_signal_required yes
list exp_clock_type
list clock_freq_used
list generation_mode
list output_format
cancel
)";

// The order matters: the trigger lists are asked for after the mode is set to trigger, and signal
// and format after the type is set to hardware, since these items are unused before that.
const std::string GRAB_LISTS = R"(open grab
list grab_mode
list starting_on
set grab_mode with trigger
list trigger_type
list grab_activation_mode
set trigger_type hardware
list signal
list format
)";

// The same two scripts run on different products, so the differences in output come from the
// product's options and the DCF. The divider rows double from 1 to 128, which makes eight. An
// empty list prints nothing at all, not even a heading, so the numbering simply starts again with
// the next list.
INSTANTIATE_TEST_SUITE_P(
    Lists, EditExposureGrab,
    ::testing::Values(
        // A board without exposure control: one row where the colour one
        // offers several, none for the output's format.
        EditCase{"ExposureWithoutTheOptions", MONO, {}, "-", EXPOSURE_LISTS, R"(1: synchr. to pixel clk
1: bclk / 1
1: periodic
question: Do you want to quit this form and cancel any changes [y/n] ?
answer: y
)"},
        EditCase{"ExposureWithTheOptions", COLOUR, {}, "-", EXPOSURE_LISTS, R"(1: synchr. to pixel clk
2: asynchr. to pix. clk
1: bclk / 1
2: bclk / 2
3: bclk / 4
4: bclk / 8
5: bclk / 16
6: bclk / 32
7: bclk / 64
8: bclk / 128
1: periodic
2: on trigger event
1: TTL
2: RS-422
question: Do you want to quit this form and cancel any changes [y/n] ?
answer: y
)"},
        EditCase{"GrabOnTheMonochromeBoard", MONO, {}, DATA + "kestrel_m_ccir.dcf", GRAB_LISTS, R"(1: continuous
2: with trigger
1: odd field
2: even field
3: any field
1: software
2: hardware
1: next frame
2: immediate
1: TRIG_IN
1: TTL
)"},
        // Not interlaced: the start field list offers "any field" only.
        EditCase{"GrabOnTheColourBoard", COLOUR, {}, "-", GRAB_LISTS, R"(1: continuous
2: with trigger
1: any field
1: software
2: hardware
1: next frame
2: immediate
3: immed skip nxt frame
1: TRIG_IN0
2: TRIG_IN1
3: OPTO_IN0
4: OPTO_IN1
1: TTL
2: RS-422
)"},
        EditCase{"GrabWithoutTriggers", COLOUR, {{"GRAB_ON_TRG_EVNT", "GRAB_ON_TRG_EVNT no"}}, "-",
                 "open grab\nlist grab_mode\n", "1: continuous\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching to continuous discards the trigger settings instead of hiding them: after accepting
// and opening the form again, the trigger mode finds its type "unknown", not the earlier hardware
// one. The signal stays unused until a type is chosen. The two odd field rows send the same
// command to a non-interlaced and an interlaced DCF, and the camera's video alone decides whether
// it is taken.
INSTANTIATE_TEST_SUITE_P(
    Grab, EditExposureGrab,
    ::testing::Values(
        EditCase{"ContinuousClearsTheTriggerItems", COLOUR, {}, LINE_SCAN, R"(open grab
show signal
set grab_mode continuous
show starting_on
show trigger_type
show grab_activation_mode
show signal
show format
show polarity
accept
show grab_type
open grab
set grab_mode with trigger
show trigger_type
show signal
)",
                 R"(signal: TRIG_IN0
starting_on: any field
trigger_type: unused (skipped)
grab_activation_mode: unused (skipped)
signal: unused (skipped)
format: unused (skipped)
polarity: unused (skipped)
grab_type: continuous
trigger_type: unknown
signal: unused (skipped)
)"},
        // The list offers no odd field; a typed one meets the rules.
        EditCase{"OddFieldOfANonInterlacedCamera", COLOUR, {}, LINE_SCAN, "open grab\nset starting_on odd field\n",
                 "message:  - Start grab on selected field is not valid (non-interlaced video).\n"
                 "refused starting_on\n",
                 1},
        EditCase{"OddFieldOfAnInterlacedCamera", COLOUR, {}, PAL,
                 "open grab\nset starting_on odd field\nshow starting_on\n", "starting_on: odd field\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditFixture, TheCommittedTimersAreSaved) {
    // The first accept closes the exposure form and the second ends the whole edit, which then
    // writes the file given with -o.
    const RunResult edited = dcftool({"edit", COLOUR, dir.file(PIXEL_CLOCK_25MHZ), "-o", dir.file("out.dcf")},
                                     PERIODIC + "set clock_freq_used bclk / 8\nset t0_seconds 0.001\n"
                                                "set t1_seconds 0.002\naccept\naccept\n");
    ASSERT_EQ(edited.exit_status, 0) << edited.out << edited.err;
    // The status line of the save is the whole output, so no command of the script was refused or
    // printed a message.
    EXPECT_EQ(edited.out, "line 0, status = 0x0\n");
    // A separate run reads the file back, so the values checked come from the disk and not from
    // the editor's memory.
    const std::string shown = dcftool({"show", COLOUR, dir.file("out.dcf")}).out;
    // The divider is stored as a power of two: 3 stands for bclk / 8. At 3.125 MHz, 0.001 s is
    // 3125 counts and 0.002 s is 6250. The line ends on both sides make each line match whole, so
    // 31250 would not pass for 3125.
    for (const char* line : {"\nEXP_CLK_DVED 1\n", "\nEXP_CLK_DIVF 3\n", "\nEXP_OUT_T0 3125\n", "\nEXP_OUT_T1 6250\n",
                             "\nEXP_OUT_NEG 1\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line;
}

// No product or DCF is given, so the field lists cannot depend on either. The numbers are part of
// the expected text: adding, removing or moving a field fails here.
TEST(EditFields, OfTheExposureAndGrabForms) {
    EXPECT_EQ(dcftool({"edit", "--fields", "exposure"}).out,
              "0 exposure_signal_required\n1 exp_clock_type\n2 clock_freq_used\n3 base_clk_freq\n"
              "4 generation_mode\n5 trigger_type\n6 trigger_format\n7 trigger_polarity\n8 output_format\n"
              "9 output_polarity\n10 exposure_signal_delayed_from_trigger_event\n11 t0_name\n12 t0_seconds\n"
              "13 t0_clk\n14 t1_name\n15 t1_seconds\n16 t1_clk\n");
    EXPECT_EQ(dcftool({"edit", "--fields", "grab"}).out,
              "0 grab_mode\n1 starting_on\n2 trigger_type\n3 grab_activation_mode\n4 signal\n5 format\n6 polarity\n");
}

}  // namespace
}  // namespace grabtune::harness
