// The video timings form driven through the editor session: standards,
// typed durations and counts, the reference question, the vertical type,
// the pixel clock, the choice lists and the exit check. The digitizer is
// the rule tests' accepting one (counts up to 0x3FF, 1 to 40 MHz) with the
// options of each case on top; the description starts at the catalogue
// defaults: 10 MHz, counts 48, 61, 512, 29 (4.8, 6.1, 51.2, 2.9 us) and
// 6, 31, 480, 8 lines, non-interlaced.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor/edgp.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "editor/timings_form.hpp"
#include "rule_fixture.hpp"

namespace grabtune {
namespace {

using namespace rule_test;
using namespace timings_item;

// The refusal text is the same for unreadable entries, zero active values and sums beyond 32 bits,
// and the exit check uses it too.
const std::string INVALID = "Invalid parameter value";
// Each question names the two quantities that could stay fixed once the third has changed. After a
// new pixel clock, A keeps the microseconds and recomputes the counts, while B keeps the counts
// and recomputes the microseconds.
const std::string AFTER_PIXEL_CLOCK = "computation. (A - timing(usec) B - timings(clk)) :? ";
// After a new active count, A keeps the active duration and derives a new pixel clock, while B
// keeps the clock and lets the duration follow. Comparisons are exact, so the double space before
// the colon matters.
const std::string AFTER_ACTIVE_COUNT = "computation. (A - timing(usec) B - pixel clock)  :? ";
// After a new active duration, A keeps the count and derives a new pixel clock, while B keeps the
// clock and rounds the duration to a count.
const std::string AFTER_ACTIVE_DURATION = "computation. (A - timing(clk)  B - pixel clock)  :? ";

using Texts = std::vector<std::pair<int, std::string>>;              // item, text
using FormTexts = std::vector<std::pair<std::string, std::string>>;  // name, text

// Fixture that drives a real editor session with scripted answers. A test calls open first, then
// type or pick, and compares the outcome, the form copy and the shown texts with what it expects.
// The parameterised suites below derive from it to share these helpers.
class TimingsForm : public ::testing::Test {
protected:
    // Options in extra go on top of the accepting ones, and changes overwrite the description.
    // Both must be in the model before the summary opens, because the session works on its own
    // copies. Pressing the summary's timings item leaves two forms open, so a refused exit shows
    // depth 2 and an accepted one depth 1.
    void open(const Options& extra = {}, const Changes& changes = {}) {
        // Some tests call open repeatedly in a loop, so the description has to return to its
        // defaults here. Otherwise a changed back porch from one round would still fail in the
        // next.
        create(model);
        set_options(accepting_video_and_clock(), extra);
        for (const auto& [index, value] : changes) model.general_parameters[index].value = value;
        session.open_summary();
        session.press(summary_item::TIMINGS);
    }

    // Moves to the item and enters the text as a user would. The letters are the replies to the
    // reference question, used in order. The move is checked with EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    Outcome type(int item, std::string text, std::string letters = "") {
        // Assigning replaces letters left from an earlier entry, and clearing the prompts leaves
        // just the questions raised by this one.
        answers.assign(letters.begin(), letters.end());
        prompts.clear();
        EXPECT_TRUE(session.move_to(item).accepted);
        return session.enter_text(item, std::move(text));
    }

    // The row counts from 0 in the list as currently offered, so the same number can mean another
    // choice when an option or the camera type adds a row.
    Outcome pick(int item, int row) {
        EXPECT_TRUE(session.move_to(item).accepted);
        return session.pick(item, row);
    }

    // Reads the open form's working copy, which can hold a value that a rule has just refused.
    // Accepted results are read from the session's editor_copy instead.
    std::uint32_t value(int param) const { return session.form_copy[param].value; }
    const std::string& text(int item) { return session.item_text(item); }
    // An unknown name gives a null pointer. The placeholder turns that into a readable mismatch
    // instead of a crash.
    std::string form_text(const char* name) const {
        const std::string* found = session.find_text(name);
        return found ? *found : "(none)";
    }

    // Compares just the listed parameters, so a case names the values that matter to it and leaves
    // the rest unchecked.
    void expect_values(const Changes& expected) const {
        for (const auto& [param, wanted] : expected)
            EXPECT_EQ(value(param), wanted) << general_parameter_name(param);
    }
    void expect_texts(const Texts& expected) {
        for (const auto& [item, wanted] : expected) EXPECT_EQ(text(item), wanted) << "item " << item;
    }
    void expect_form_texts(const FormTexts& expected) const {
        for (const auto& [name, wanted] : expected) EXPECT_EQ(form_text(name.c_str()), wanted) << name;
    }

    // Builds the callbacks while the fixture is still being constructed. The lambda keeps this and
    // touches the members when a question is asked, not when it is created.
    EditorCallbacks callbacks() {
        EditorCallbacks callbacks;
        callbacks.question = [this](const EditorQuestion& question) {
            // The three reference questions share this first line and the window position and size
            // below. They differ in the last line, which is therefore the one recorded for the
            // tests to compare.
            EXPECT_EQ(question.lines.front(), "Identify the reference value to be used in timings");
            EXPECT_EQ(std::vector<int>({question.row, question.col, question.height, question.width}),
                      std::vector<int>({7, 12, 6, 62}));
            prompts.push_back(question.lines.back());
            // With no letters left, the question gets its own initial answer, so a test that
            // forgot a letter does not hang. An unexpected question still shows up in prompts
            // where a test compares them.
            if (answers.empty()) return question.initial;
            const char answer = answers.front();
            answers.pop_front();
            return answer;
        };
        return callbacks;
    }

    // Members are initialised in the order declared, and session is built from model, so model
    // must come before it. The answers and prompts used by the callback also come first and so
    // outlive the session.
    ProductModel model;
    std::deque<char> answers;
    std::vector<std::string> prompts;
    EditorSession session{model, callbacks()};
};

// ---- Window and items ----

struct ItemRow {
    // Expected layout of one item. The position in the table below is the item number, so the rows
    // must keep the order of the form's items.
    int row, col;
    const char* prompt;
    const char* picture;
    bool choice;
    bool display_only;
    std::string help;
};

// The four vertical duration helps end in this same note. The spaces that indent its second and
// third lines are part of the compared text.
const std::string LINES_NOTE = "\nNote: the value is for 1 frame in non-interlaced\n"
                               "      video, and for 1 frame (2 fields) in\n"
                               "      interlaced video.";

// Reads the static definition without opening a session, so it needs no model and no fixture.
TEST(TimingsFormTable, WindowItemsAndBackgroundAsLaidOut) {
    const FormDefinition& form = form_definition(FormId::timings);
    EXPECT_EQ(std::vector<int>({form.row, form.col, form.height, form.width}), std::vector<int>({1, 9, 22, 64}));
    EXPECT_EQ(form.title, " Video timings ");
    EXPECT_EQ(form.memory_text, "Insufficient memory to get the video type editor!!");
    // The number items share three pictures: one for microseconds, one for clock counts, and one
    // for lines. The pixel clock in Hz uses the same picture as the counts.
    const char* const usec = "######@##";
    const char* const pclk = "9999999999";
    const char* const lines = "XXXXXXXXXX";
    const std::vector<ItemRow> rows = {
        {1, 3, "Video timings:   ", "XXXXXXXXXXXXXXXXXX", true, false,
         "Based on the camera video timings, select the appropriated video timings standard. (if apply)"},
        // Item 1's help begins so; its lines are read from the help window on the screen.
        {3, 3, "Vertical timing type:  ", "AAAAAAAAAAAAAA", true, false, "Vertical timings information:\n"},
        {9, 12, "", usec, false, false, "Enter the horizontal synchronisation pulse width, in Usec"},
        {9, 23, "", pclk, false, false, "Enter the horizontal synchronisation pulse width, in pixel count"},
        {10, 12, "", usec, false, false, "Enter the horizontal back porch width, in Usec"},
        {10, 23, "", pclk, false, false, "Enter the horizontal back porch width, in pixel count"},
        {11, 12, "", usec, false, false, "Enter the horizontal video active duration, in Usec"},
        {11, 23, "", pclk, false, false, "Enter the horizontal video active duration, in pixel count"},
        {12, 12, "", usec, false, false, "Enter the horizontal front porch width, in Usec"},
        {12, 23, "", pclk, false, false, "Enter the horizontal front porch width, in pixel count"},
        {13, 12, "", usec, false, true, ""},
        {13, 23, "", pclk, false, true, ""},
        {9, 49, "", lines, false, false, "Enter the Vertical sync duration, in lines" + LINES_NOTE},
        {10, 49, "", lines, false, false, "Enter the Vertical back porch duration, in lines" + LINES_NOTE},
        {11, 49, "", lines, false, false, "Enter the Vertical video active duration, in lines" + LINES_NOTE},
        {12, 49, "", lines, false, false, "Enter the Vertical front porch duration, in lines" + LINES_NOTE},
        {17, 18, "", pclk, false, false, "Enter the desired pixel clock frequency, in Hz"}};
    // The sizes must agree before the loop, since it indexes both tables with the same number.
    // ASSERT stops the test here rather than reading past the end.
    ASSERT_EQ(form.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ItemSpec& item = form.items[i];
        const ItemRow& row = rows[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(std::vector<int>({item.row, item.col, item.position}), std::vector<int>({row.row, row.col, -1}));
        EXPECT_EQ(item.prompt, row.prompt);
        EXPECT_EQ(item.picture, row.picture);
        EXPECT_EQ(item.choice, row.choice);
        EXPECT_EQ(item.display_only, row.display_only);
        // For the vertical type just the opening of the help is compared, cut to the length of the
        // expected text. The other helps must match in full.
        EXPECT_EQ(i == VERTICAL_TYPE ? item.help.substr(0, row.help.size()) : item.help, row.help);
        // Items with a list expect a different message line from the plain ones, so the flag in
        // the row also decides the expected message.
        EXPECT_EQ(item_message_line(form, item), row.choice ? EDITOR_LIST_MESSAGE_LINE : EDITOR_MESSAGE_LINE);
    }
    std::vector<std::string> background;
    for (const BackgroundSpec& text : form.background)
        background.push_back(std::to_string(text.row) + "," + std::to_string(text.col) + " " +
                             (text.text.empty() ? "line " + std::to_string(text.line_length) : text.text));
    EXPECT_EQ(background, std::vector<std::string>({
        "5,3 line 55", "7,3 Horizontal", "7,38 Vertical", "8,16 (Usec)      (pclk)", "8,47 (lines)",
        "9,3 Sync:", "9,38 Sync:", "10,3 bporch:", "10,38 bporch:", "11,3 active:", "11,38 active:",
        "12,3 fporch:", "12,38 fporch:", "13,3 total:", "15,3 freq.:", "13,38 total:", "15,38 freq.:",
        "17,3 Pixel clock:", "17,29 Hz", "18,3 Line to scale: sync, back porch, active, front porch"}));
    std::vector<std::string> displays;
    for (const DisplaySpec& display : form.displays)
        displays.push_back(std::string(display.name) + " " + std::to_string(display.row) + "," +
                           std::to_string(display.col));
    EXPECT_EQ(displays, std::vector<std::string>({"line_frequency 15,12", "frame_frequency 15,47",
                                                  "vertical_total 13,49", "line_picture 19,3"}));
}

// ---- Texts on opening ----

struct OpeningCase {
    // A description with chosen flags, and the two texts the form should show for them.
    const char* name;
    Changes changes;
    const char* standard;
    const char* vertical_type;
};

// gtest finds this overload through the type's namespace and prints the case name in failures, in
// place of the raw bytes of the struct.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from gtest's Test, so adding the parameter interface is enough to
// run its helpers once per case.
class TimingsOpening : public TimingsForm, public ::testing::WithParamInterface<OpeningCase> {};

// Of a description with more than one flag of a group set, the first in
// the group's order is shown.
TEST_P(TimingsOpening, ShowsTheFirstFlagSetOfEachGroup) {
    const OpeningCase& c = GetParam();
    open({}, c.changes);
    EXPECT_EQ(text(STANDARD), c.standard);
    EXPECT_EQ(text(VERTICAL_TYPE), c.vertical_type);
}

// The defaults leave VDT_NINTRL set and no standard flag, so the first case needs to clear one
// flag only. The second sets VDT_INTERL beside it and still expects "interlaced", which puts
// interlaced ahead of non-interlaced. CCIR wins over NTSC here although the choice list shows NTSC
// first, so the flag order and the list order must not be merged.
INSTANTIATE_TEST_SUITE_P(Cases, TimingsOpening, ::testing::Values(
    OpeningCase{"no flags", {{gp::VDT_NINTRL, 0}}, "non-standard", "unknown"},
    OpeningCase{"CCIR before NTSC", {{gp::VDT_STD_NTSC, 1}, {gp::VDT_STD_CCIR, 1}, {gp::VDT_INTERL, 1}},
                "CCIR compatible", "interlaced"},
    OpeningCase{"RS-330 before PAL", {{gp::VDT_STD_PAL, 1}, {gp::VDT_STD_330, 1}, {gp::VDT_NINTRL, 1}},
                "RS-330 compatible", "non-interlaced"},
    OpeningCase{"RS-170A first; no vertical first", {{gp::VDT_STD_PAL, 1}, {gp::VDT_STD_170, 1},
                {gp::VDT_NOVERT, 1}, {gp::VDT_INTERL, 1}}, "RS-170A compatible", "no vertical"}));

// ---- Standards ----

struct StandardCase {
    // What picking a standard should give at one pixel clock. The line numbers are independent of
    // the clock, while the counts follow it.
    const char* name;
    std::uint32_t pixel_clock_hz;
    int row;  // in the list, from 0
    LineCounts counts;
    std::uint32_t total;
    // Texts derived back from the whole counts, not the standard's nominal times. At 13.5 MHz a
    // sync of 63 clocks is 4.667 us and is shown as "4.67".
    std::vector<std::string> durations;  // sync, back porch, active, front porch, total
    std::array<std::uint32_t, 5> lines;  // sync, back porch, active, front porch, total
};

void PrintTo(const StandardCase& c, std::ostream* os) { *os << c.name; }

class TimingsStandard : public TimingsForm, public ::testing::WithParamInterface<StandardCase> {};

// Picks a standard on a non-interlaced description and checks counts, durations, lines and the
// vertical flags together, since the one pick must change them consistently.
TEST_P(TimingsStandard, FillsTheFormFromItsTable) {
    const StandardCase& c = GetParam();
    // RS-330 has to be supported, or its row is absent and the rows after it move up, so the row
    // numbers in the cases would select other standards.
    open({option(opt::RS_330_SUPPORTED, 1)}, {{gp::PCK_FREQ, c.pixel_clock_hz}});
    const Outcome outcome = pick(STANDARD, c.row);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.item, STANDARD);
    EXPECT_EQ(horizontal_counts(session), c.counts);
    EXPECT_EQ(value(gp::VDT_HTOTAL), c.total);
    expect_texts({{SYNC_USEC, c.durations[0]}, {BPORCH_USEC, c.durations[1]}, {ACTIVE_USEC, c.durations[2]},
                  {FPORCH_USEC, c.durations[3]}, {TOTAL_USEC, c.durations[4]}, {VERTICAL_TYPE, "interlaced"}});
    expect_values({{gp::VDT_VSYNC, c.lines[0]}, {gp::VDT_VBPORCH, c.lines[1]}, {gp::VDT_VACTIVE, c.lines[2]},
                   {gp::VDT_VFPORCH, c.lines[3]}, {gp::VDT_VTOTAL, c.lines[4]},
                   {gp::VDT_NOVERT, 0}, {gp::VDT_INTERL, 1}, {gp::VDT_NINTRL, 0}});
}

// Each total is the sum of its four parts and comes out even: 47 + 47 + 526 + 15 is 635, so the
// front porch becomes 16 and the total 636. For PAL, 63 + 78 + 702 + 21 gives 864 clocks, which at
// 13.5 MHz is 64 us. The lines add up likewise, 6 + 30 + 480 + 9 to 525 and 5 + 42 + 570 + 8 to
// 625.
INSTANTIATE_TEST_SUITE_P(Cases, TimingsStandard, ::testing::Values(
    // The front porch 15 is raised by one: 635 is odd.
    StandardCase{"RS-170A at 10 MHz", 10000000, 0, {47, 47, 526, 16}, 636,
                 {"4.7", "4.7", "52.6", "1.6", "63.6"}, {6, 30, 480, 9, 525}},
    StandardCase{"RS-330 at 10 MHz", 10000000, 1, {47, 47, 526, 16}, 636,
                 {"4.7", "4.7", "52.6", "1.6", "63.6"}, {6, 30, 480, 9, 525}},
    StandardCase{"NTSC at 10 MHz", 10000000, 2, {47, 47, 526, 16}, 636,
                 {"4.7", "4.7", "52.6", "1.6", "63.6"}, {6, 30, 480, 9, 525}},
    // 5.8 us truncates to 57 in extended precision; 639 is odd.
    StandardCase{"CCIR at 10 MHz", 10000000, 3, {47, 57, 520, 16}, 640,
                 {"4.7", "5.7", "52", "1.6", "64"}, {5, 42, 570, 8, 625}},
    StandardCase{"PAL at 13.5 MHz", 13500000, 4, {63, 78, 702, 21}, 864,
                 {"4.67", "5.78", "52", "1.56", "64"}, {5, 42, 570, 8, 625}}));

TEST_F(TimingsForm, StandardListOffersRs330OnlyWhereSupportedAtItsOwnPlace) {
    for (std::uint32_t supported : {0u, 1u}) {
        open({option(opt::RS_330_SUPPORTED, supported)});
        Outcome listed;
        const std::optional<ChoiceRows> list = session.choice_list(STANDARD, listed);
        ASSERT_TRUE(list);
        std::vector<std::string> rows = {"RS-170A compatible", "NTSC compatible", "CCIR compatible",
                                         "PAL compatible", "non-standard"};
        // RS-330 goes in second, between RS-170A and NTSC, which moves the later rows down by one.
        // The list keeps its place and width either way.
        if (supported) rows.insert(rows.begin() + 1, "RS-330 compatible");
        EXPECT_EQ(list->rows, rows);
        EXPECT_EQ(std::vector<int>({list->screen_row, list->screen_col, list->width}), std::vector<int>({3, 40, 24}));
    }
}

// A changed active count keeps the standard; typing the standard shown
// again leaves the timings alone, picking it again applies it anew.
TEST_F(TimingsForm, StandardAppliesWhenPickedEvenIfShownButNotWhenRetyped) {
    open();
    // Row 0 is RS-170A with or without RS-330 support, so this pick needs no option. It sets the
    // active count to 526.
    pick(STANDARD, 0);
    EXPECT_TRUE(type(ACTIVE_PCLK, "520", "B").accepted);
    EXPECT_EQ(text(STANDARD), "RS-170A compatible");
    // The entry is in lower case and is still taken as the standard shown, so the typed 520
    // survives.
    EXPECT_TRUE(type(STANDARD, "rs-170a compatible").accepted);
    EXPECT_EQ(value(gp::VDT_HACTIVE), 520u);
    // A pick applies the table even though the text does not change, which brings 526 back.
    EXPECT_TRUE(pick(STANDARD, 0).accepted);
    EXPECT_EQ(value(gp::VDT_HACTIVE), 526u);
    // Leaving the standard clears its flag but keeps the timings it filled in, so the user can go
    // on from them.
    EXPECT_TRUE(type(STANDARD, "non-standard").accepted);
    EXPECT_EQ(value(gp::VDT_STD_170), 0u);
    EXPECT_EQ(value(gp::VDT_HACTIVE), 526u);
}

// One entry made by hand after RS-170A was picked. The letters answer the reference question for
// the items that ask it, and stay empty for the others.
struct ClearCase {
    int item;
    const char* text;
    const char* answers;
    bool keeps_standard;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << "item " << c.item << " \"" << c.text << "\""; }

class TimingsHandChange : public TimingsForm, public ::testing::WithParamInterface<ClearCase> {};

// The text and the flag are both checked, because the shown standard and the stored one must
// change together.
TEST_P(TimingsHandChange, ClearsTheStandardExceptTheActiveCount) {
    const ClearCase& c = GetParam();
    open();
    pick(STANDARD, 0);
    EXPECT_TRUE(type(c.item, c.text, c.answers).accepted) << ::testing::PrintToString(session.top().items[c.item].text);
    EXPECT_EQ(text(STANDARD), c.keeps_standard ? "RS-170A compatible" : "non-standard");
    EXPECT_EQ(value(gp::VDT_STD_170), c.keeps_standard ? 1u : 0u);
}

// Every number typed differs from what RS-170A filled in at 10 MHz, for example 46 against a sync
// of 47, so each entry is a real change. The active items are tried with both answers: the active
// duration clears the standard and the active count keeps it, whichever quantity is held. Changing
// the vertical type keeps it as well.
INSTANTIATE_TEST_SUITE_P(Items, TimingsHandChange, ::testing::Values(
    ClearCase{SYNC_USEC, "4.6", "", false}, ClearCase{SYNC_PCLK, "46", "", false},
    ClearCase{BPORCH_USEC, "4.6", "", false},         ClearCase{BPORCH_PCLK, "46", "", false},
    ClearCase{ACTIVE_USEC, "52", "B", false}, ClearCase{ACTIVE_USEC, "52", "A", false},
    ClearCase{ACTIVE_PCLK, "520", "B", true}, ClearCase{ACTIVE_PCLK, "520", "A", true},
    ClearCase{FPORCH_USEC, "1.7", "", false},         ClearCase{FPORCH_PCLK, "17", "", false},
    ClearCase{VSYNC, "5", "", false},       ClearCase{VBPORCH, "31", "", false},
    ClearCase{VACTIVE, "482", "", false},   ClearCase{VFPORCH, "8", "", false},
    ClearCase{PIXEL_CLOCK, "12000000", "B", false},
    ClearCase{VERTICAL_TYPE, "non-interlaced", "", true}));

// ---- Field checks ----

struct FieldCase {
    // One entry in one field and its full effect. Most later suites of field checks are lists of
    // these, so the trailing members have defaults and a case states just what it needs.
    const char* name;
    Options options;
    Changes changes;         // of the description before the form opens
    int item;
    const char* text;
    const char* answers;
    bool accepted;
    // An empty list here is itself a check: the entry must give no message. The same holds for
    // prompts, where empty means that no question was asked.
    std::vector<std::string> messages = {};
    std::vector<std::string> prompts = {};
    // Unlike messages and prompts, the values and texts left out of a case are not checked at all.
    Changes values = {};     // of the form copy afterwards
    Texts texts = {};
    FormTexts form_texts = {};
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class TimingsField : public TimingsForm, public ::testing::WithParamInterface<FieldCase> {};

// The item in the outcome is the one typed into, both when the entry is accepted and when it is
// refused, so the cursor stays where the user can correct the text.
TEST_P(TimingsField, ChecksAndRecomputes) {
    const FieldCase& c = GetParam();
    open(c.options, c.changes);
    const Outcome outcome = type(c.item, c.text, c.answers);
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_EQ(outcome.item, c.item);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(prompts, c.prompts);
    expect_values(c.values);
    expect_texts(c.texts);
    expect_form_texts(c.form_texts);
}

// Lifts the largest counts to the 32-bit limit, so that the ordinary maximum of 0x3FF does not
// refuse first and the cases reach the overflow checks.
const Options HUGE_COUNTS = {option(opt::VDT_HORIZ_MAX_VAL, 0xFFFFFFFF), option(opt::VDT_VERT_MAX_VAL, 0xFFFFFFFF)};
// Lowers the smallest pixel clock to 0, so that the limit rule lets 0 through and the divisions by
// the clock are put to the test.
const Options ZERO_CLOCK_ALLOWED = {option_list(opt::PCLK_FREQ_LIMIT, {0, 40000000, 0, 80000000})};
// Lets a pixel clock above the normal 40 MHz pass, in which case VDC_ALT_GRAB is switched on.
const Options HIGH_SPEED = {option(opt::HIGH_SPEED_GRAB, 1)};

// Microseconds times MHz, rounded to the nearest clock: 4.76 us at 10 MHz is 47.6, so 48. That
// case starts from 40 because 48 is already the default. 2.95 us gives 29.5 and so 30, a total of
// 651 and a line frequency of 10 MHz / 651, or 15.361 KHz. At 40 MHz, 107374183 us needs
// 4294967320 clocks, just past 4294967295. At 1 MHz, 4294967200 clocks fit, but adding 48 + 512 +
// 29 does not. A refused text stays as typed.
INSTANTIATE_TEST_SUITE_P(Durations, TimingsField, ::testing::Values(
    FieldCase{"a sync of 4.76 us is 48 clocks, shown as 4.8", {}, {{gp::VDT_HSYNC, 40}}, SYNC_USEC, "4.76", "",
              true, {}, {}, {{gp::VDT_HSYNC, 48}, {gp::VDT_HTOTAL, 650}}, {{SYNC_USEC, "4.8"}, {TOTAL_USEC, "65"}}},
    FieldCase{"a back porch rounds to whole clocks", {}, {}, BPORCH_USEC, "6.04", "", true, {}, {},
              {{gp::VDT_HBPORCH, 60}, {gp::VDT_HTOTAL, 649}}, {{BPORCH_USEC, "6"}, {TOTAL_PCLK, "649"}}},
    FieldCase{"a front porch rounds up from the half", {}, {}, FPORCH_USEC, "2.95", "", true, {}, {},
              {{gp::VDT_HFPORCH, 30}}, {{FPORCH_USEC, "3"}}, {{"line_frequency", "15.361 KHz"}}},
    FieldCase{"a sync count gives its duration", {}, {}, SYNC_PCLK, "47", "", true, {}, {},
              {{gp::VDT_HSYNC, 47}}, {{SYNC_USEC, "4.7"}}},
    FieldCase{"a duration below a rule's minimum", {option(opt::VDT_HSY_CNT_MIN, 50)}, {}, SYNC_USEC, "4.76", "",
              false, {" - Timing value (in pixel count) is lower than the min supp. of 50."}, {},
              {{gp::VDT_HSYNC, 48}}, {{SYNC_USEC, "4.76"}}},
    FieldCase{"an active duration of 0", {}, {}, ACTIVE_USEC, "0", "", false, {INVALID}, {},
              {{gp::VDT_HACTIVE, 512}}},
    FieldCase{"a negative duration", {}, {}, SYNC_USEC, "-4.7", "", false, {INVALID}, {}, {{gp::VDT_HSYNC, 48}}},
    FieldCase{"a duration with letters", {}, {}, BPORCH_USEC, "6.1us", "", false, {INVALID}, {}, {}},
    FieldCase{"a duration with an exponent", {}, {}, FPORCH_USEC, "1e400", "", false, {INVALID}, {}, {}},
    // Nothing that is not finite becomes a count or a pixel clock.
    FieldCase{"a duration of infinity", {}, {}, SYNC_USEC, "inf", "", false, {INVALID}, {}, {{gp::VDT_HSYNC, 48}}},
    FieldCase{"an active duration that is not a number", {}, {}, ACTIVE_USEC, "nan", "A", false, {INVALID}, {},
              {{gp::PCK_FREQ, 10000000}, {gp::VDT_HACTIVE, 512}}},
    // No count beyond 32 bits, and no total that wraps.
    FieldCase{"a duration whose count passes 32 bits", HUGE_COUNTS, {{gp::PCK_FREQ, 40000000}}, BPORCH_USEC,
              "107374183", "", false, {INVALID}, {}, {{gp::VDT_HBPORCH, 61}}},
    FieldCase{"a duration whose total passes 32 bits", HUGE_COUNTS, {{gp::PCK_FREQ, 1000000}}, BPORCH_USEC,
              "4294967200", "", false, {INVALID}, {}, {{gp::VDT_HBPORCH, 61}, {gp::VDT_HTOTAL, 650}}}));

// Counts may be decimal or hexadecimal: 0x1E is 30 and makes the vertical total 6 + 30 + 480 + 8 =
// 524, and 0x0 is refused just as 0 is. 4294967295 is a valid number by itself, but adding the
// other timings passes 32 bits, and the old total stays. 4000000000 still fits with the rest, so
// it is accepted and its duration is shown as "4e+09".
INSTANTIATE_TEST_SUITE_P(Counts, TimingsField, ::testing::Values(
    // 0 is refused before the rule's minimum speaks.
    FieldCase{"an active count of 0", {option(opt::VDT_HACT_CNT_MIN, 64)}, {}, ACTIVE_PCLK, "0", "", false,
              {INVALID}, {}, {{gp::VDT_HACTIVE, 512}}},
    FieldCase{"an empty count", {}, {}, SYNC_PCLK, "", "", false, {INVALID}, {}, {}},
    FieldCase{"a count beyond 32 bits", {}, {}, SYNC_PCLK, "4294967296", "", false, {INVALID}, {}, {}},
    FieldCase{"a count whose total passes 32 bits", HUGE_COUNTS, {}, BPORCH_PCLK, "4294967295", "", false,
              {INVALID}, {}, {{gp::VDT_HTOTAL, 650}}},
    FieldCase{"a count too long to show in microseconds", HUGE_COUNTS, {{gp::PCK_FREQ, 1000000}}, BPORCH_PCLK,
              "4000000000", "", true, {}, {}, {{gp::VDT_HBPORCH, 4000000000u}}, {{BPORCH_USEC, "4e+09"}}},
    FieldCase{"vertical active lines of 0", {option(opt::VDT_VACT_CNT_MIN, 16)}, {}, VACTIVE, "0x0", "", false,
              {INVALID}, {}, {{gp::VDT_VACTIVE, 480}}},
    FieldCase{"vertical lines in hexadecimal", {}, {}, VBPORCH, "0x1E", "", true, {}, {},
              {{gp::VDT_VBPORCH, 30}, {gp::VDT_VTOTAL, 524}}, {{VBPORCH, "30"}}, {{"vertical_total", "524"}}},
    FieldCase{"vertical lines whose total passes 32 bits", HUGE_COUNTS, {}, VSYNC, "4294967295", "", false,
              {INVALID}, {}, {{gp::VDT_VTOTAL, 525}}}));

// A pixel clock of 0 never divides; typed counts keep their values.
INSTANTIATE_TEST_SUITE_P(ZeroPixelClock, TimingsField, ::testing::Values(
    FieldCase{"a duration needs a pixel clock", ZERO_CLOCK_ALLOWED, {{gp::PCK_FREQ, 0}}, SYNC_USEC, "4.7", "",
              false, {INVALID}, {}, {{gp::VDT_HSYNC, 48}}},
    FieldCase{"an active duration needs a pixel clock", ZERO_CLOCK_ALLOWED, {{gp::PCK_FREQ, 0}}, ACTIVE_USEC,
              "52", "", false, {INVALID}, {}, {{gp::PCK_FREQ, 0}}},
    FieldCase{"a count stays as typed", ZERO_CLOCK_ALLOWED, {{gp::PCK_FREQ, 0}}, SYNC_PCLK, "50", "", true, {}, {},
              {{gp::VDT_HSYNC, 50}, {gp::VDT_HTOTAL, 652}}, {{SYNC_USEC, "0"}, {TOTAL_USEC, "0"}},
              {{"line_frequency", "0.0000 Hz"}, {"frame_frequency", "0.0000 Hz"}}},
    FieldCase{"a clock of 0 keeping the durations keeps the counts", ZERO_CLOCK_ALLOWED, {}, PIXEL_CLOCK, "0",
              "A", true, {}, {AFTER_PIXEL_CLOCK}, {{gp::VDT_HSYNC, 48}, {gp::VDT_HACTIVE, 512}},
              {{ACTIVE_USEC, "0"}, {TOTAL_USEC, "0"}}, {{"line_frequency", "0.0000 Hz"}}},
    FieldCase{"an active count keeping the duration 0 gives no clock", ZERO_CLOCK_ALLOWED, {{gp::PCK_FREQ, 0}},
              ACTIVE_PCLK, "520", "A", false, {INVALID}, {AFTER_ACTIVE_COUNT}, {{gp::PCK_FREQ, 0}}}));

// Keeping durations at 13.5 MHz turns 4.8, 6.1, 51.2 and 2.9 us into 65, 82, 691 and 39 clocks,
// together 877. A derived clock is truncated: 555 / 51.2 us is 10839843.75 Hz, stored as 10839843,
// and the other counts are then rounded for it. Letters may be lower case, and "x" has the effect
// of A. The overflow cases are refused after the answer, since the answer decides what is
// computed: 500000000 us at 10 MHz would need 5000000000 clocks.
INSTANTIATE_TEST_SUITE_P(ReferenceQuestion, TimingsField, ::testing::Values(
    FieldCase{"a new pixel clock keeping the durations", {}, {}, PIXEL_CLOCK, "13500000", "A", true, {},
              {AFTER_PIXEL_CLOCK},
              {{gp::PCK_FREQ, 13500000}, {gp::VDT_HSYNC, 65}, {gp::VDT_HBPORCH, 82}, {gp::VDT_HACTIVE, 691},
               {gp::VDT_HFPORCH, 39}, {gp::VDT_HTOTAL, 877}},
              {{SYNC_USEC, "4.81"}, {ACTIVE_USEC, "51.19"}}},
    FieldCase{"a new pixel clock keeping the counts", {}, {}, PIXEL_CLOCK, "13500000", "b", true, {},
              {AFTER_PIXEL_CLOCK},
              {{gp::PCK_FREQ, 13500000}, {gp::VDT_HSYNC, 48}, {gp::VDT_HACTIVE, 512}, {gp::VDT_HTOTAL, 650}},
              {{SYNC_USEC, "3.56"}, {BPORCH_USEC, "4.52"}, {ACTIVE_USEC, "37.93"}, {FPORCH_USEC, "2.15"}, {TOTAL_USEC, "48.15"}}},
    FieldCase{"a new active count keeping the duration", {}, {}, ACTIVE_PCLK, "555", "A", true, {},
              {AFTER_ACTIVE_COUNT},
              {{gp::PCK_FREQ, 10839843}, {gp::VDT_HSYNC, 52}, {gp::VDT_HBPORCH, 66}, {gp::VDT_HACTIVE, 555},
               {gp::VDT_HFPORCH, 31}},
              {{ACTIVE_USEC, "51.2"}, {PIXEL_CLOCK, "10839843"}}},
    FieldCase{"a new active count keeping the pixel clock", {}, {}, ACTIVE_PCLK, "520", "B", true, {},
              {AFTER_ACTIVE_COUNT}, {{gp::PCK_FREQ, 10000000}, {gp::VDT_HACTIVE, 520}, {gp::VDT_HTOTAL, 658}},
              {{ACTIVE_USEC, "52"}}},
    FieldCase{"a new active duration keeping the count", {}, {}, ACTIVE_USEC, "52", "x", true, {},
              {AFTER_ACTIVE_DURATION},
              {{gp::PCK_FREQ, 9846153}, {gp::VDT_HSYNC, 47}, {gp::VDT_HBPORCH, 60}, {gp::VDT_HACTIVE, 512},
               {gp::VDT_HFPORCH, 29}},
              {{ACTIVE_USEC, "52"}}},
    FieldCase{"a new active duration keeping the pixel clock", {}, {}, ACTIVE_USEC, "52.04", "B", true, {},
              {AFTER_ACTIVE_DURATION}, {{gp::PCK_FREQ, 10000000}, {gp::VDT_HACTIVE, 520}}, {{ACTIVE_USEC, "52"}}},
    FieldCase{"an active duration whose count passes 32 bits", HUGE_COUNTS, {}, ACTIVE_USEC, "500000000", "B",
              false, {INVALID}, {AFTER_ACTIVE_DURATION}, {{gp::PCK_FREQ, 10000000}, {gp::VDT_HACTIVE, 512}}},
    // A pixel clock beyond 32 bits, and counts beyond 32 bits from
    // kept durations, are refused.
    FieldCase{"an active duration whose pixel clock passes 32 bits", {}, {}, ACTIVE_USEC, "0.0001", "A", false,
              {INVALID}, {AFTER_ACTIVE_DURATION}, {{gp::PCK_FREQ, 10000000}}},
    FieldCase{"a new pixel clock whose counts pass 32 bits", HUGE_COUNTS,
              {{gp::PCK_FREQ, 1000000}, {gp::VDT_HBPORCH, 4000000000u}}, PIXEL_CLOCK, "2000000", "A", false,
              {INVALID}, {AFTER_PIXEL_CLOCK}, {{gp::VDT_HBPORCH, 4000000000u}}}));

// A typed clock is checked against the limits before the question, so a refusal there lists no
// prompt, yet the form copy already holds 50 MHz. Text that is not a number leaves the old clock.
// An active timing asks first, because the clock comes from the answer: 512 clocks in 10 us is
// 51.2 MHz, above 40 MHz, and turns high-speed grab on.
INSTANTIATE_TEST_SUITE_P(PixelClock, TimingsField, ::testing::Values(
    FieldCase{"above the normal maximum: high-speed grab", HIGH_SPEED, {}, PIXEL_CLOCK, "50000000", "B", true, {},
              {AFTER_PIXEL_CLOCK}, {{gp::PCK_FREQ, 50000000}, {gp::VDC_ALT_GRAB, 1}}},
    FieldCase{"within the normal limits: normal grab", HIGH_SPEED, {{gp::VDC_ALT_GRAB, 1}}, PIXEL_CLOCK,
              "30000000", "B", true, {}, {AFTER_PIXEL_CLOCK}, {{gp::VDC_ALT_GRAB, 0}}},
    FieldCase{"above the maximum without high-speed grab", {}, {}, PIXEL_CLOCK, "50000000", "B", false,
              {" - PCLK frequency is higher than the max. supported of 40000000 Hz."}, {},
              {{gp::PCK_FREQ, 50000000}, {gp::VDC_ALT_GRAB, 0}}},
    FieldCase{"not a number", {}, {}, PIXEL_CLOCK, "10 MHz", "", false, {INVALID}, {}, {{gp::PCK_FREQ, 10000000}}},
    FieldCase{"an active timing above the normal maximum: high-speed grab", HIGH_SPEED, {}, ACTIVE_USEC, "10", "A",
              true, {}, {AFTER_ACTIVE_DURATION}, {{gp::PCK_FREQ, 51200000}, {gp::VDC_ALT_GRAB, 1}}},
    FieldCase{"an active timing back within the limits: normal grab", HIGH_SPEED, {{gp::VDC_ALT_GRAB, 1}},
              ACTIVE_PCLK, "500", "A", true, {}, {AFTER_ACTIVE_COUNT},
              {{gp::PCK_FREQ, 9765624}, {gp::VDC_ALT_GRAB, 0}}}));  // 51.2 is stored just above itself

// The PLL makes the pixel clock from the camera's synchronisation: 20 to
// 80 MHz, divided by up to 8.
const Options PLL = {option_list(opt::PLL_FREQ_LIMIT, {20000000, 80000000}), option(opt::PCK_INTMAX_DIV_FACT, 8),
                     option(opt::PCK_INT_DIVD_AV, 1)};
// With both flags off, the PLL limits apply. The case below that leaves the defaults alone is
// accepted at 2 MHz without the PLL.
const Changes NO_CLOCK_EXCHANGED = {{gp::PCK_CAM_GEN, 0}, {gp::PCK_CAM_XCHG, 0}};

// PCK_INTDIVF holds a power of two, so 2 means four times and 3 means eight. 6 MHz doubled is 12
// MHz, still under 20, and four times gives 24, so 2 is stored. 512 clocks in 200 us is 2.56 MHz,
// and eight times that is 20.48 MHz, just enough. 2 MHz reaches just 16 MHz, and 127 clocks in
// 51.2 us, 2480468 Hz, about 19.84 MHz, so both are refused and the divider values stay 0.
INSTANTIATE_TEST_SUITE_P(PllLimits, TimingsField, ::testing::Values(
    FieldCase{"a pixel clock the PLL makes four times over", PLL, NO_CLOCK_EXCHANGED, PIXEL_CLOCK, "6000000", "B",
              true, {}, {AFTER_PIXEL_CLOCK}, {{gp::PCK_FREQ, 6000000}, {gp::PCK_INTDVED, 1}, {gp::PCK_INTDIVF, 2}}},
    FieldCase{"a pixel clock too low for the PLL", PLL, NO_CLOCK_EXCHANGED, PIXEL_CLOCK, "2000000", "B", false,
              {"Pixel clk freq. used is too low for the PLL limitation."}, {},
              {{gp::PCK_FREQ, 2000000}, {gp::PCK_INTDVED, 0}, {gp::PCK_INTDIVF, 0}}},
    FieldCase{"a clock exchanged with the camera needs no PLL", PLL, {}, PIXEL_CLOCK, "2000000", "B", true, {},
              {AFTER_PIXEL_CLOCK}, {{gp::PCK_FREQ, 2000000}, {gp::PCK_INTDVED, 0}}},
    FieldCase{"an active timing whose pixel clock the PLL makes", PLL, NO_CLOCK_EXCHANGED, ACTIVE_USEC, "200", "A",
              true, {}, {AFTER_ACTIVE_DURATION}, {{gp::PCK_FREQ, 2560000}, {gp::PCK_INTDIVF, 3}}},
    // Refused, the new pixel clock stays in the form copy.
    FieldCase{"an active timing whose pixel clock is too low for the PLL", PLL, NO_CLOCK_EXCHANGED, ACTIVE_PCLK,
              "127", "A", false, {"Pixel clk freq. used is too low for the PLL limitation."}, {AFTER_ACTIVE_COUNT},
              {{gp::PCK_FREQ, 2480468}, {gp::VDT_HACTIVE, 127}, {gp::PCK_INTDVED, 0}}}));

// ---- Vertical type ----

struct VerticalListCase {
    // Camera type and video kind of a description, with the rows the vertical type list should
    // offer for it.
    const char* name;
    Changes changes;
    std::vector<std::string> rows;
};

void PrintTo(const VerticalListCase& c, std::ostream* os) { *os << c.name; }

class TimingsVerticalList : public TimingsForm, public ::testing::WithParamInterface<VerticalListCase> {};

// When "no vertical" is offered it is the first row, so the row numbers of the other two types
// depend on the camera.
TEST_P(TimingsVerticalList, OffersNoVerticalOnlyWhereTheCameraAllows) {
    open({}, GetParam().changes);
    Outcome listed;
    const std::optional<ChoiceRows> list = session.choice_list(VERTICAL_TYPE, listed);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows, GetParam().rows);
}

// The defaults are an area scan camera with monochrome video, so a line scan case must clear
// CT_AS, and a colour case must clear VDC_MONO as well as set its own flag. Monochrome and RGB
// line scan offer the extra row, while composite, S-VHS and YUV do not.
INSTANTIATE_TEST_SUITE_P(Cases, TimingsVerticalList, ::testing::Values(
    VerticalListCase{"area scan", {}, {"interlaced", "non-interlaced"}},
    VerticalListCase{"line scan, monochrome", {{gp::CT_AS, 0}, {gp::CT_LS, 1}},
                     {"no vertical", "interlaced", "non-interlaced"}},
    VerticalListCase{"line scan, composite colour", {{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDC_MONO, 0},
                     {gp::VDC_C_COLOR, 1}}, {"interlaced", "non-interlaced"}},
    VerticalListCase{"line scan, RGB", {{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDC_MONO, 0}, {gp::VDC_RGB_COL, 1}},
                     {"no vertical", "interlaced", "non-interlaced"}},
    VerticalListCase{"line scan, S-VHS", {{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDC_MONO, 0}, {gp::VDC_SVID, 1}},
                     {"interlaced", "non-interlaced"}},
    VerticalListCase{"line scan, YUV", {{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDC_MONO, 0}, {gp::VDC_YUVVID, 1}},
                     {"interlaced", "non-interlaced"}}));

TEST_F(TimingsForm, NoVerticalSkipsTheVerticalTimingsAndTotalsTheActiveLines) {
    open({option(opt::CT_LINE_SCAN_AVAIL, 1)}, {{gp::CT_AS, 0}, {gp::CT_LS, 1}});
    EXPECT_TRUE(pick(VERTICAL_TYPE, 0).accepted);
    // VDT_NINTRL stays set beside VDT_NOVERT, and the form still shows "no vertical" because that
    // flag comes first. Sync and porches become 0, so the total is the 480 active lines alone.
    expect_values({{gp::VDT_NOVERT, 1}, {gp::VDT_NINTRL, 1}, {gp::VDT_INTERL, 0}, {gp::VDT_VSYNC, 0},
                   {gp::VDT_VBPORCH, 0}, {gp::VDT_VFPORCH, 0}, {gp::VDT_VTOTAL, 480}});
    for (int item : {VSYNC, VBPORCH, VFPORCH}) {
        EXPECT_EQ(text(item), "unused");
        EXPECT_TRUE(session.top().items[item].skipped);
    }
    // The active lines still have a meaning without vertical timing, so their item stays reachable
    // while the other three are passed over.
    EXPECT_FALSE(session.top().items[VACTIVE].skipped);
    expect_form_texts({{"vertical_total", "unused"}, {"frame_frequency", "unused"}});
    // Going back to a vertical type opens the items again but does not bring back the former 6, 31
    // and 8 lines, so the total stays 480.
    EXPECT_TRUE(type(VERTICAL_TYPE, "interlaced").accepted);
    expect_values({{gp::VDT_NOVERT, 0}, {gp::VDT_INTERL, 1}, {gp::VDT_NINTRL, 0}, {gp::VDT_VTOTAL, 480}});
    EXPECT_FALSE(session.top().items[VSYNC].skipped);
}

// The list does not offer this row for area scan, but a user can still type the text. The check
// must therefore refuse it by itself, with the rule's own message rather than the general one.
TEST_F(TimingsForm, NoVerticalIsRefusedForAnAreaScanCamera) {
    open();
    const Outcome outcome = type(VERTICAL_TYPE, "no vertical");
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{" - No vertical timing for the selected camera type is not supp."});
}

// ---- Exit check ----

TEST_F(TimingsForm, ExitCheckPutsTheCursorOnTheFirstFailingTiming) {
    // 526 is not a multiple of 8, and it comes from the description, so no entry check has seen
    // it. Accepting the form is the first point at which it can be refused.
    open({option(opt::HACT_MULTV_ON_MONO, 8)}, {{gp::VDT_HACTIVE, 526}});
    Outcome outcome = session.accept();
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.item, ACTIVE_PCLK);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{" - Horizontal active value must be a multiple of 8."});
    // 528 is 66 times 8 and passes. The answer B keeps the pixel clock, so the other counts stay
    // and the total becomes 48 + 61 + 528 + 29 = 666.
    EXPECT_TRUE(type(ACTIVE_PCLK, "528", "B").accepted);
    outcome = session.accept();
    EXPECT_TRUE(outcome.accepted);
    // Acceptance closes the timings form and leaves the summary open. The values are now read from
    // editor_copy, which shows that they were passed on from the form.
    EXPECT_EQ(session.depth(), 1);
    EXPECT_EQ(session.editor_copy[gp::VDT_HACTIVE].value, 528u);
    EXPECT_EQ(session.editor_copy[gp::VDT_HTOTAL].value, 666u);
}

struct ExitCase {
    // A description or digitizer that makes the exit check fail, and the item where the cursor
    // should land.
    const char* name;
    Options options;
    Changes changes;
    int item;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class TimingsExitCheck : public TimingsForm, public ::testing::WithParamInterface<ExitCase> {};

// Each timing against its own minimum (one above the description's value),
// the vertical type and the pixel clock: the cursor goes to the item shown.
TEST_P(TimingsExitCheck, StopsAtTheFirstFailingParameterOnItsItem) {
    const ExitCase& c = GetParam();
    open(c.options, c.changes);
    const Outcome outcome = session.accept();
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.item, c.item);
    EXPECT_EQ(outcome.messages.size(), 1u) << ::testing::PrintToString(outcome.messages);
    EXPECT_EQ(session.depth(), 2);
}

// Totals have no item a user can change, so their failures land on the sync item: 48 + 61 + 1000 +
// 29 is 1138, above 1023, though 1000 alone is allowed. Likewise 6 + 31 + 1000 + 8 is 1045 lines.
// The last case fails twice, and the horizontal front porch wins because the horizontal timings
// are checked before the vertical ones.
INSTANTIATE_TEST_SUITE_P(Cases, TimingsExitCheck, ::testing::Values(
    ExitCase{"horizontal sync", {option(opt::VDT_HSY_CNT_MIN, 49)}, {}, SYNC_PCLK},
    ExitCase{"horizontal back porch", {option(opt::VDT_HBP_CNT_MIN, 62)}, {}, BPORCH_PCLK},
    ExitCase{"horizontal active", {option(opt::VDT_HACT_CNT_MIN, 513)}, {}, ACTIVE_PCLK},
    ExitCase{"horizontal front porch", {option(opt::VDT_HFP_CNT_MIN, 30)}, {}, FPORCH_PCLK},
    ExitCase{"horizontal total past the largest count", {}, {{gp::VDT_HACTIVE, 1000}}, SYNC_PCLK},
    ExitCase{"vertical sync", {option(opt::VDT_VSY_CNT_MIN, 7)}, {}, VSYNC},
    ExitCase{"vertical back porch", {option(opt::VDT_VBP_CNT_MIN, 32)}, {}, VBPORCH},
    ExitCase{"vertical active", {option(opt::VDT_VACT_CNT_MIN, 481)}, {}, VACTIVE},
    ExitCase{"vertical front porch", {option(opt::VDT_VFP_CNT_MIN, 9)}, {}, VFPORCH},
    ExitCase{"vertical total past the largest count", {}, {{gp::VDT_VACTIVE, 1000}}, VSYNC},
    ExitCase{"no vertical on an area scan camera", {}, {{gp::VDT_NOVERT, 1}}, VERTICAL_TYPE},
    ExitCase{"a pixel clock above the maximum", {}, {{gp::PCK_FREQ, 50000000}}, PIXEL_CLOCK},
    ExitCase{"the first of two failures", {option(opt::VDT_HFP_CNT_MIN, 30), option(opt::VDT_VSY_CNT_MIN, 7)}, {},
             FPORCH_PCLK}));

// Totals of a description that pass 32 bits are refused, not wrapped.
TEST_F(TimingsForm, ExitCheckRefusesTotalsBeyond32Bits) {
    struct Case {
        Changes changes;
        int item;
    };
    // The back porch alone fits in 32 bits, and HUGE_COUNTS keeps the ordinary maximum out of the
    // way, so the sum is what fails. A wrapped sum would be small and would pass. The second round
    // expects VSYNC, which needs the horizontal value of the first round to be gone.
    for (const Case& c : {Case{{{gp::VDT_HBPORCH, 4294967295u}}, SYNC_PCLK}, Case{{{gp::VDT_VBPORCH, 4294967295u}}, VSYNC}}) {
        open(HUGE_COUNTS, c.changes);
        const Outcome outcome = session.accept();
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.item, c.item);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{INVALID});
    }
}

// A hint is a message that does not refuse: the outcome is accepted and the form closes, yet the
// text is still reported.
TEST_F(TimingsForm, ExitCheckHintsAtTheOutputClockAndStillAccepts) {
    open({option(opt::PCLK_OUT_TTL_AV, 1)}, {{gp::PCK_USE_OUT, 1}, {gp::PCK_OFREQDV, 5}});
    const Outcome outcome = session.accept();
    EXPECT_TRUE(outcome.accepted);
    // Calling back on an empty vector is undefined, so ASSERT ends the test first. The hint is
    // looked for at the end because other messages may come before it.
    ASSERT_FALSE(outcome.messages.empty());
    EXPECT_EQ(outcome.messages.back(), std::string(HINT_PIXEL_CLOCK));
    EXPECT_EQ(session.depth(), 1);
}

}  // namespace
}  // namespace grabtune
