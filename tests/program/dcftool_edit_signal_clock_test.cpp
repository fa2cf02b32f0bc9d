// dcftool edit scripts on the video signal and pixel clock forms of the
// shipped products: what each script prints, and what a script saves.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Runs dcftool as a separate program, feeds it an edit script on standard input, and compares its
// exit status and printed lines with literal text. The tables of cases go through one
// parameterized test, which filters the output first, so that a `values` dump adds just the
// parameters a case names. Two tests stand outside the tables: one saves an edited description and
// reads it back with `dcftool show`, the other builds its scripts from field names and checks the
// lists they print. Commands act on the form then open, so their order matters.
const std::string DCFTOOL = GRABTUNE_BUILD_DIR "/dcftool";
// The trailing slash lets file names be appended directly. Initializers in one file run in order
// of definition, so this must stay above the five paths built from it.
const std::string DATA = GRABTUNE_DATA_DIR "/";
const std::string MONO = DATA + "kestrel_m.inf";
const std::string COLOUR = DATA + "kestrel_cx.inf";
const std::string MONO_CCIR = DATA + "kestrel_m_ccir.dcf";
const std::string COLOUR_PAL = DATA + "kestrel_cx_pal.dcf";
const std::string DIGITAL_LINESCAN = DATA + "kestrel_cx_linescan.dcf";

// Cases fill this by position, so a member inserted or moved here shifts the meaning of the values
// in both tables below.
struct EditCase {
    const char* name;
    std::string product;
    std::string dcf;
    std::string script;
    // Left empty, it drops the parameter lines altogether. A parameter line expected in `out` must
    // have its name listed here too.
    std::set<std::string> values;  // the lines of `values` kept, by parameter name
    // One refusal is enough for 1, even when later commands in the same script succeed; hints that
    // refuse nothing leave it at 0.
    int exit_status;
    std::string out;
};

// GoogleTest finds this through argument-dependent lookup and names the case with it in failures;
// otherwise it would dump the struct's bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// The output without the lines of `values` other than those named.
std::string kept_lines(const std::string& out, const std::set<std::string>& names) {
    // Compiled once and shared by the calls. The whole line must match: `VDL_GAIN 5657` is a
    // parameter line, while `amplitude: 61` fails on its lower case and colon and so is kept
    // whatever the set holds.
    static const std::regex value_line("([A-Z][A-Z0-9_&+]*) [0-9]+");
    std::istringstream lines(out);
    std::string kept;
    std::smatch match;
    // Kept lines stay in output order, not in the order of the set. getline removes the newline
    // and the append restores it, so a last line without one compares as if it had it. With
    // {VDL_AMPL}, `VDL_AMPL 62` stays and `VDL_GAIN 5657` goes.
    for (std::string line; std::getline(lines, line);)
        if (!std::regex_match(line, match, value_line) || names.count(match[1].str()) > 0) kept += line + "\n";
    return kept;
}

class DcftoolEditForms : public ::testing::TestWithParam<EditCase> {};

TEST_P(DcftoolEditForms, PrintsWhatTheFormShowsAndDoes) {
    const EditCase& c = GetParam();
    const RunResult r = run_program({.argv = {DCFTOOL, "edit", c.product, c.dcf}, .stdin_text = c.script});
    EXPECT_EQ(r.exit_status, c.exit_status) << r.err;
    EXPECT_EQ(kept_lines(r.out, c.values), c.out);
}

// Amplitudes 61 and 2101 fall one outside the range 62 to 2100: both are refused, though the field
// goes on showing 61, and the gain lines come from the values at the limits. Names match without
// regard to case, as `s-vhs  (y/c)` shows, and the listed name has the same two spaces. In the
// last case brightness 51 turns the defaults off, and turning them on again restores 50 and 700.
INSTANTIATE_TEST_SUITE_P(VideoSignal, DcftoolEditForms, ::testing::Values(
    EditCase{"lists of a monochrome digitizer", MONO, "-",
             "open video_signal\nlist video_signal_type\nlist input_channel\nlist clamping_in\nlist amplitude\n", {},
             0, "1: monochrome\n1: red\n1: back porch\n2: sync pulse\nno list\n"},
    EditCase{"lists of a colour and digital digitizer, and the hints of a new kind", COLOUR, DIGITAL_LINESCAN,
             "open video_signal\nlist video_signal_type\nlist data_bus_width\npick data_bus_width 5\n"
             "show data_bus_width\nset video_signal_type s-vhs  (y/c)\nshow chromin_input\nlist chromin_input\n"
             "list input_channel\nset input_channel blue\nshow input_channel\nshow data_bus_width\n",
             {}, 0,
             "1: digital\n2: monochrome\n3: composite color\n4: RGB color\n5: S-VHS  (Y/C)\n"
             "1: 8 bits\n2: 16 bits\n3: 24 bits\n4: 10_bits\n5: 12_bits\n"
             "data_bus_width: 12_bits\n"
             "message:  - No vertical timing for the selected video type is not supp.\n"
             "message: Select the Video timings menu to correct the error\n"
             "message:  - Digital sync with current video type signal, not supp. by digit.\n"
             "message: Select the Synchronisation menu to correct the error\n"
             "message:  - PCLK freq (based on video signal) higher than max supp. of 15000000 Hz.\n"
             "message: Select the Video timings menu to correct the error\n"
             "message:  - For current video signal, Vtotal value not supp. by digit.\n"
             "message: Select the Video timings menu to correct the error\n"
             "chromin_input: C input\n1: C input\n1: red\n2: blue\ninput_channel: blue\n"
             "data_bus_width: unused (skipped)\n"},
    EditCase{"an amplitude no gain brings into range is refused with the bound", MONO, MONO_CCIR,
             "open video_signal\nset amplitude 61\nshow amplitude\nset amplitude 62\nvalues\nset amplitude 2101\n"
             "set amplitude 2100\nvalues\nshow use_default_video_voltage_adjust\n",
             {"VDL_AMPL", "VDL_GAIN_IND", "VDL_GAIN"}, 1,
             "message:  - Analog video amplitude is lower than min supp. of 62mV.\nrefused amplitude\n"
             "amplitude: 61\n"
             "VDL_AMPL 62\nVDL_GAIN_IND 7\nVDL_GAIN 5657\n"
             "message:  - Analog video amplitude is higher than max supp. of 2100mV.\nrefused amplitude\n"
             "VDL_AMPL 2100\nVDL_GAIN_IND 0\nVDL_GAIN 500\n"
             "use_default_video_voltage_adjust: no\n"},
    EditCase{"a level off its default, then the defaults back", COLOUR, COLOUR_PAL,
             "open video_signal\nset brightness 51\nshow use_default_video_voltage_adjust\nset amplitude 400\n"
             "set use_default_video_voltage_adjust yes\nshow brightness\nshow amplitude\nvalues\n",
             {"VDL_USE_DEFVAL", "VDL_BRGHT", "VDL_GAIN_IND", "VDL_GAIN"}, 0,
             "use_default_video_voltage_adjust: no\nbrightness: 50\namplitude: 700\n"
             "VDL_USE_DEFVAL 1\nVDL_GAIN_IND 4\nVDL_GAIN 1500\nVDL_BRGHT 50\n"}));

// Rows depend on the clock's source: `pick output_freq 4` gives pclk / 2 for a returned clock,
// where row 4 for a clock from the camera is pclk / 8. At 20 MHz, PCK_OFREQDV is then 20000000 / 2
// = 10000000. A refused 3 * pclk stays in its field until another value replaces it. Where
// `accept` appears twice, the first closes the pixel clock form, so `values` prints from the
// summary, which the second closes.
INSTANTIATE_TEST_SUITE_P(PixelClock, DcftoolEditForms, ::testing::Values(
    EditCase{"the items of a clock from the camera", COLOUR, DIGITAL_LINESCAN,
             "open pixel_clock\nshow 0\nshow 1\nshow 2\nshow 3\nshow 4\nshow 5\nshow 6\nshow 7\nshow 8\n"
             "list external_clock_signal\nlist send_to_external_circuit\nlist input_freq\nlist pixel_clock\n", {}, 0,
             "external_clock_signal: generated by camera\nsend_to_external_circuit: no\n"
             "pixel_clock: 20.000 MHz (skipped)\ninput_freq: 1 * pclk\ninput_format: RS-422\n"
             "input_polarity: pos. edge trig\noutput_freq: unused (skipped)\noutput_format: unused (skipped)\n"
             "output_polarity: unused (skipped)\n"
             "1: none\n2: generated by camera\n3: generated by digitizer\n4: gen. by digit. & return by cam.\n"
             "1: no\n2: yes\n1: 1 * pclk\n2: 2 * pclk\n3: 4 * pclk\n4: 8 * pclk\nno list\n"},
    EditCase{"no clock exchanged: the PLL chooses the internal division", MONO, MONO_CCIR,
             "open pixel_clock\nvalues\nset external_clock_signal generated by camera\n"
             "set external_clock_signal none\nvalues\nshow input_freq\n",
             {"PCK_INTDVED", "PCK_INTDIVF", "PCK_CAM_XCHG"}, 0,
             "PCK_CAM_XCHG 0\nPCK_INTDVED 0\nPCK_INTDIVF 0\n"
             "PCK_CAM_XCHG 0\nPCK_INTDVED 1\nPCK_INTDIVF 1\ninput_freq: unused (skipped)\n"},
    EditCase{"an input frequency of neither list is refused by both its checks", COLOUR, DIGITAL_LINESCAN,
             "open pixel_clock\nset input_freq 3 * pclk\nshow input_freq\nset input_freq 2 * pclk\nvalues\n",
             {"PCK_INTDVED", "PCK_INTDIVF"}, 1,
             "message: Invalid parameter value\nmessage: Invalid parameter value\nrefused input_freq\n"
             "input_freq: 3 * pclk\nPCK_INTDVED 1\nPCK_INTDIVF 1\n"},
    EditCase{"an output clock turned on is accepted into the summary", COLOUR, DIGITAL_LINESCAN,
             "open pixel_clock\nset send_to_external_circuit yes\nshow output_freq\nlist output_freq\n"
             "list output_format\nset output_format TTL\nset output_polarity pos. edge trig\naccept\nvalues\n"
             "accept\n",
             {"PCK_USE_OUT", "PCK_OFREQDV"}, 0,
             "output_freq: 1 * pclk\n"
             "1: 1 * pclk\n2: pclk / 2\n3: pclk / 4\n4: pclk / 8\n5: pclk / 16\n1: TTL\n2: RS-422\n"
             "PCK_USE_OUT 1\nPCK_OFREQDV 20000000\n"},
    EditCase{"a returned clock is multiplied or divided within its own limits", COLOUR, DIGITAL_LINESCAN,
             "open pixel_clock\nset external_clock_signal gen. by digit. & return by cam.\nlist input_freq\n"
             "list output_freq\npick output_freq 4\nshow output_freq\nvalues\n",
             {"PCK_ODVED", "PCK_ODIVF", "PCK_OFREQDV"}, 0,
             "1: 1 * pclk\n2: 2 * pclk\n3: 4 * pclk\n"
             "1: 4 * pclk\n2: 2 * pclk\n3: 1 * pclk\n4: pclk / 2\n5: pclk / 4\n"
             "output_freq: pclk / 2\nPCK_ODVED 1\nPCK_ODIVF 1\nPCK_OFREQDV 10000000\n"},
    EditCase{"a product without an output clock for its video refuses one on accept", MONO, MONO_CCIR,
             "open pixel_clock\nset external_clock_signal generated by digitizer\nlist output_format\naccept\n"
             "show external_clock_signal\n",
             {}, 1,
             "1: TTL\n"
             "message:  - Output pclock with the current video signal, not supp. by digit.\n"
             "not accepted pixel_clock external_clock_signal\nexternal_clock_signal: generated by digitizer\n"}));

// A digital camera described again as monochrome: the bus flags go from
// the form through the summary into the saved description. A monochrome
// signal is clamped, here in a back porch made long enough for it.
TEST(DcftoolEditVideoSignal, AnAnalogSignalCarriesClearedBusFlagsIntoTheSavedDescription) {
    ScratchDir dir;
    // The three accepts close timings, video_signal and the summary in turn. The longer back porch
    // has to be accepted before clamping_in is picked. The last `show` runs on the summary and
    // proves that the new type got there.
    const std::string script =
        "open timings\nset bporch_pclk 20\naccept\n"
        "open video_signal\nshow data_bus_width\nshow format\nset video_signal_type monochrome\n"
        "pick clamping_in 1\naccept\nshow video_signal_type\naccept\n";
    const RunResult edited = run_program(
        {.argv = {DCFTOOL, "edit", COLOUR, DIGITAL_LINESCAN, "-o", dir.file("mono.dcf")}, .stdin_text = script});
    ASSERT_EQ(edited.exit_status, 0) << edited.out << edited.err;
    EXPECT_EQ(edited.out,
              "data_bus_width: 8 bits\nformat: RS-422\nvideo_signal_type: monochrome\nline 0, status = 0x0\n");
    // A second process reads the file, so the values below come from what was saved and not from
    // the editor's memory.
    const RunResult shown = run_program({.argv = {DCFTOOL, "show", COLOUR, dir.file("mono.dcf")}});
    ASSERT_EQ(shown.exit_status, 0) << shown.err;
    // The newlines at both ends make each text match a whole line: `VDC_MONO 1` can't be found
    // inside a longer name or value.
    for (const char* line : {"\nVDC_DIG 0\n", "\nVDC_MONO 1\n", "\nVDC_TTL 0\n", "\nVDC_422 0\n", "\nVDC_D_WD0 0\n"})
        EXPECT_NE(shown.out.find(line), std::string::npos) << line;
}

// Every list of a field that applies offers a row on the shipped products:
// each field is shown (not skipped) and its list follows with a first row.
TEST(DcftoolEditVideoSignal, EachListOfTheShippedProductsOffersAChoice) {
    struct Row {
        const char* name;
        std::string product;
        std::string setup;  // what makes the fields apply
        std::vector<std::string> fields;
    };
    const std::vector<std::string> analog = {"video_signal_type", "input_channel", "use_default_video_voltage_adjust",
                                             "clamping_in", "video_voltage_swing", "pedestal_present"};
    const std::vector<std::string> clock = {"external_clock_signal", "send_to_external_circuit", "input_freq",
                                            "input_format",          "input_polarity",           "output_freq",
                                            "output_format",         "output_polarity"};
    // The input fields need an external clock, and the output fields stay unused for a camera
    // clock until it is sent on. Both settings are needed for the eight fields of `clock` to apply
    // together.
    const std::string clock_setup = "open pixel_clock\nset external_clock_signal generated by camera\n"
                                    "set send_to_external_circuit yes\n";
    const std::vector<Row> rows = {
        {"monochrome digitizer, video signal", MONO, "open video_signal\n", analog},
        {"colour digitizer, digital signal", COLOUR, "open video_signal\nset video_signal_type digital\n",
         {"data_bus_width", "format"}},
        {"colour digitizer, S-Video signal", COLOUR, "open video_signal\nset video_signal_type s-vhs  (y/c)\n",
         [&] {
             std::vector<std::string> fields = analog;
             fields.push_back("chromin_input");
             return fields;
         }()},
        {"monochrome digitizer, pixel clock", MONO, clock_setup, clock},
        {"colour digitizer, pixel clock", COLOUR, clock_setup, clock},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string script = row.setup;
        // Each `show` is directly followed by the `list` of the same field, which is why the check
        // can look for the list on the next line.
        for (const std::string& field : row.fields) script += "show " + field + "\nlist " + field + "\n";
        const RunResult r = run_program({.argv = {DCFTOOL, "edit", row.product, "-"}, .stdin_text = script});
        std::istringstream out(r.out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        for (const std::string& field : row.fields) {
            std::size_t at = 0;
            while (at < lines.size() && lines[at].rfind(field + ": ", 0) != 0) ++at;
            // Covers both a field that was not printed (`at` equals the size) and one on the last
            // line, and must stop the test before lines[at + 1] is read.
            ASSERT_LT(at + 1, lines.size()) << field << "\n" << r.out;
            EXPECT_EQ(lines[at].find("(skipped)"), std::string::npos) << lines[at];
            // For input_freq the two lines are `input_freq: 1 * pclk` and `1: 1 * pclk`; a field
            // without choices prints `no list` there and fails.
            EXPECT_EQ(lines[at + 1].rfind("1: ", 0), 0u) << field << ": " << lines[at + 1];
        }
    }
}

}  // namespace
}  // namespace grabtune::harness
