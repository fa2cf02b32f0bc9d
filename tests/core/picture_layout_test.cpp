// The timing diagram without cairo: what a description shows, each axis to
// scale, what cannot be drawn noted in the picture, and no coordinate that
// a zero made infinite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/general_parameters.hpp"
#include "dcf_fixture.hpp"
#include "picture/facts.hpp"
#include "picture/layout.hpp"
#include "ui/text.hpp"

namespace dcftool {
namespace {

using namespace grabtune;
using Settings = std::vector<std::pair<int, std::uint32_t>>;

// Every character 0.6 of the size wide: near enough to the drawing's font to
// lay out, and the same on every machine.
double fixed_width(std::string_view text, double size, bool) { return 0.6 * size * ui::text_width(text); }

// Lays the settings over the fixture's model in the order given. Nothing is recomputed: a test
// that changes a segment but not the stated total gets a description whose total is off, and the
// picture then carries a note about it.
ProductModel described(const Settings& settings) {
    ProductModel model = dcf_test::make_model();
    for (const auto& [index, value] : settings) model.general_parameters[index].value = value;
    return model;
}

// Label positions depend on the text widths handed in here, so a test that measures labels has to
// use fixed_width too.
Scene scene_of(const PictureFacts& facts, double width = 1000) { return picture_scene(facts, width, fixed_width); }

// The segment boxes of each time axis, top to bottom: a band starts with
// its sync box, and the other three lie on the same row.
std::vector<std::vector<Box>> bands_of(const Scene& scene) {
    std::vector<std::vector<Box>> bands;
    // The result depends on the order of the boxes: a sync box opens a band, and the segments
    // after it join that band if they have exactly its y. Boxes with other fills, such as the
    // frame and the window, are passed over.
    for (const Box& box : scene.boxes) {
        const bool segment = box.fill == Ink::back_porch || box.fill == Ink::active || box.fill == Ink::front_porch;
        if (box.fill == Ink::sync) bands.push_back({box});
        else if (segment && !bands.empty() && box.y == bands.back().front().y) bands.back().push_back(box);
        else if (segment) ADD_FAILURE() << "a segment box off its band's row";
    }
    return bands;
}

// Each box as wide as its count's share of the band, each where the one
// before it ends.
void expect_to_scale(const std::vector<Box>& band, const SegmentCounts& counts) {
    // A failed assertion leaves this helper but not the test that called it. It is needed before
    // the loops, which index both containers up to SEGMENT_COUNT.
    ASSERT_EQ(band.size(), counts.size());
    double total_width = 0, total_count = 0;
    // The band's own width serves as the whole, so the check needs no knowledge of the margins.
    // For 48, 61, 512 and 29 the counts add up to 650, and the first box must take 48/650 of the
    // width. The counts must not all be 0, because their sum is the divisor.
    for (int s = 0; s < SEGMENT_COUNT; ++s) total_width += band[s].width, total_count += counts[s];
    for (int s = 0; s < SEGMENT_COUNT; ++s) {
        EXPECT_NEAR(band[s].width, total_width * counts[s] / total_count, 1e-9) << "segment " << s;
        if (s > 0) {
            EXPECT_NEAR(band[s].x, band[s - 1].x + band[s - 1].width, 1e-9) << "segment " << s;
        }
    }
}

// Labels keep the scene's order, one per line. A search for two texts joined by a line end
// therefore also checks that the second label directly follows the first.
std::string all_label_text(const Scene& scene) {
    std::string text;
    for (const Label& label : scene.labels) text += label.text + "\n";
    return text;
}

// Adding the coordinates tests them together, since an infinite or NaN term leaves the sum
// infinite or NaN; even opposite infinities add up to NaN. The height must also be above 0, so an
// empty page does not pass.
bool finite_scene(const Scene& scene) {
    bool finite = std::isfinite(scene.width) && std::isfinite(scene.height) && scene.height > 0;
    for (const Box& b : scene.boxes) finite = finite && std::isfinite(b.x + b.y + b.width + b.height);
    for (const Stroke& s : scene.strokes)
        for (const Point& p : s.points) finite = finite && std::isfinite(p.x + p.y);
    for (const Label& l : scene.labels) finite = finite && std::isfinite(l.x + l.y + l.size);
    return finite;
}

struct SpanCase {
    const char* name;
    SegmentCounts counts;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class SegmentSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SegmentSpans, EachSegmentIsItsShareOfTheAxis) {
    const SegmentCounts& counts = GetParam().counts;
    // The axis starts at 100 and is 800 wide. For 56, 68, 640 and 16 the sum is 780, so the first
    // span is 800 * 56 / 780 = 57.4 wide and the second starts at 157.4.
    const auto spans = segment_spans(counts, 100, 800);
    // The sum is kept in floating point because four of the largest counts make 17179869180, which
    // does not fit in 32 bits.
    long double total = 0;
    for (std::uint32_t count : counts) total += count;
    double end = 100;
    for (int s = 0; s < SEGMENT_COUNT; ++s) {
        EXPECT_NEAR(spans[s].x, end, 1e-9) << s;
        EXPECT_NEAR(spans[s].width, total > 0 ? static_cast<double>(800.0L * counts[s] / total) : 0, 1e-6) << s;
        end = spans[s].x + spans[s].width;
    }
    // The spans must fill the axis up to 100 + 800. With all counts 0 nothing is divided, the
    // widths are 0 and the end stays at 100.
    EXPECT_NEAR(end, total > 0 ? 900 : 100, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentSpans, ::testing::Values(
    SpanCase{"RS-170A sample", {56, 68, 640, 16}},
    SpanCase{"CCIR sample", {70, 82, 768, 24}},
    SpanCase{"line scan sample", {8, 16, 2048, 8}},
    SpanCase{"active only", {0, 0, 100, 0}},
    SpanCase{"the largest counts", {4294967295u, 4294967295u, 4294967295u, 4294967295u}},
    SpanCase{"nothing to draw", {0, 0, 0, 0}}));

TEST(PictureLayout, AnAreaScanCameraHasALineAndAFrameToScaleAndItsWindowToTheFramesAspect) {
    const PictureFacts facts = picture_facts(described({}), "cam.dcf");  // 48 61 512 29, 6 31 480 8
    const Scene scene = scene_of(facts);
    const auto bands = bands_of(scene);
    ASSERT_EQ(bands.size(), 2u);
    expect_to_scale(bands[0], {48, 61, 512, 29});
    expect_to_scale(bands[1], {6, 31, 480, 8});
    // Both axes span the same width, the frame's below the line's.
    EXPECT_DOUBLE_EQ(bands[0].front().x, bands[1].front().x);
    EXPECT_NEAR(bands[0].back().x + bands[0].back().width, bands[1].back().x + bands[1].back().width, 1e-9);
    EXPECT_LT(bands[0].front().y, bands[1].front().y);

    std::vector<Box> frame, window;
    for (const Box& box : scene.boxes) {
        if (box.fill == Ink::frame) frame.push_back(box);
        if (box.fill == Ink::window) window.push_back(box);
    }
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(window.size(), 1u);
    // The frame box stands for the whole 650 by 525, blanking included, so its width gives the
    // units per pixel. The same factor must then hold for the lines, which is what keeps the
    // aspect.
    const double scale = frame[0].width / 650;
    EXPECT_NEAR(frame[0].height, 525 * scale, 1e-9);
    // The window starts after sync and back porch: 48 + 61 = 109 pixels from the left and 6 + 31 =
    // 37 lines from the top.
    EXPECT_NEAR(window[0].x - frame[0].x, (48 + 61) * scale, 1e-9);
    EXPECT_NEAR(window[0].y - frame[0].y, (6 + 31) * scale, 1e-9);
    EXPECT_NEAR(window[0].width, 512 * scale, 1e-9);
    EXPECT_NEAR(window[0].height, 480 * scale, 1e-9);

    const std::string text = all_label_text(scene);
    // The figures follow from a 10 MHz pixel clock: 650 periods last 65 µs, which is 15.385 KHz,
    // and 15384.6 / 525 gives 29.304 Hz. The 48 periods of sync last 4.80 µs.
    EXPECT_NE(text.find("Horizontal line: 650 pclk, 65.00 \u00b5s, 15.385 KHz"), std::string::npos) << text;
    EXPECT_NE(text.find("Vertical frame: 525 lines, 29.304 Hz frame (non-interlaced)"), std::string::npos) << text;
    EXPECT_NE(text.find("\n4.80 \u00b5s\n48 pclk\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n31 lines\n"), std::string::npos) << text;
    EXPECT_TRUE(facts.notes.empty());
}

TEST(PictureLayout, WithoutVerticalTimingThereIsNoFrameAxisAndThePictureSaysSo) {
    const PictureFacts facts = picture_facts(
        described({{gp::CT_AS, 0}, {gp::CT_LS, 1}, {gp::VDT_NOVERT, 1}, {gp::VDT_VACTIVE, 1024}}), "line.dcf");
    EXPECT_FALSE(facts.vertical);
    const Scene scene = scene_of(facts);
    const auto bands = bands_of(scene);
    ASSERT_EQ(bands.size(), 1u);
    expect_to_scale(bands[0], {48, 61, 512, 29});
    EXPECT_NE(all_label_text(scene).find("Vertical frame: no vertical, no frame axis\n"), std::string::npos);
    // The window: the active part of the 1024 lines grabbed.
    EXPECT_EQ(facts.window.frame_height, 1024u);
    EXPECT_EQ(facts.window.height, 1024u);
    // The model still holds a vertical sync and back porch, but without vertical timing they must
    // not push the window down.
    EXPECT_EQ(facts.window.top, 0u);
}

struct UndrawableCase {
    const char* name;
    Settings settings;
    const char* note;
};

void PrintTo(const UndrawableCase& c, std::ostream* os) { *os << c.name; }

class Undrawable : public ::testing::TestWithParam<UndrawableCase> {};

// The note stands in the picture (wrapped, so its first words are looked
// for), and everything else is still laid out, with finite coordinates.
TEST_P(Undrawable, IsDrawnAsFarAsItGoesWithANote) {
    const PictureFacts facts = picture_facts(described(GetParam().settings), "cam.dcf");
    // The page is narrow here, 400 against the usual 1000, so the notes have to wrap.
    const Scene scene = scene_of(facts, 400);
    bool noted = false;
    for (const std::string& note : facts.notes) noted = noted || note.starts_with(GetParam().note);
    EXPECT_TRUE(noted) << ::testing::PrintToString(facts.notes);
    // Sixteen characters reach just to "VDT_HTOTAL is 65", which does not tell 650 from 651. The
    // loop above compares the longer text, and this line shows that the note got into the picture.
    EXPECT_NE(all_label_text(scene).find(std::string(GetParam().note).substr(0, 16)), std::string::npos)
        << all_label_text(scene);
    EXPECT_TRUE(finite_scene(scene));
}

constexpr std::uint32_t MOST = 4294967295u;

// Some settings keep a second note out of the way. Without active pixels the segments add up to 48
// + 61 + 29 = 138, so the stated total is set to 138 as well. The exposure clock here comes from
// the pixel clock, so PCK_FREQ 0 stops it, while timers of 10 leave the clock as the cause. The
// largest counts add up to 4 * 4294967295 = 17179869180, which a 32-bit sum could not report.
INSTANTIATE_TEST_SUITE_P(Cases, Undrawable, ::testing::Values(
    UndrawableCase{"pixel clock 0", {{gp::PCK_FREQ, 0}}, "pixel clock 0 Hz: no durations"},
    UndrawableCase{"horizontal total 0",
                   {{gp::VDT_HSYNC, 0}, {gp::VDT_HBPORCH, 0}, {gp::VDT_HACTIVE, 0}, {gp::VDT_HFPORCH, 0},
                    {gp::VDT_HTOTAL, 0}},
                   "horizontal total 0"},
    UndrawableCase{"vertical total 0",
                   {{gp::VDT_VSYNC, 0}, {gp::VDT_VBPORCH, 0}, {gp::VDT_VACTIVE, 0}, {gp::VDT_VFPORCH, 0},
                    {gp::VDT_VTOTAL, 0}},
                   "vertical total 0"},
    UndrawableCase{"stated total off", {{gp::VDT_HTOTAL, 651}}, "VDT_HTOTAL is 651 but the segments add up to 650"},
    UndrawableCase{"no active pixels", {{gp::VDT_HACTIVE, 0}, {gp::VDT_HTOTAL, 138}}, "the active window is empty"},
    UndrawableCase{"exposure clock 0",
                   {{gp::EXP_SYN_CLK, 1}, {gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_T0, 10}, {gp::EXP_OUT_T1, 10},
                    {gp::PCK_FREQ, 0}},
                   "exposure clock 0 Hz"},
    UndrawableCase{"exposure timers 0", {{gp::EXP_SYN_CLK, 1}, {gp::EXP_MD_PERD, 1}}, "exposure timers 0"},
    UndrawableCase{"everything 0",
                   {{gp::PCK_FREQ, 0}, {gp::VDT_HSYNC, 0}, {gp::VDT_HBPORCH, 0}, {gp::VDT_HACTIVE, 0},
                    {gp::VDT_HFPORCH, 0}, {gp::VDT_VSYNC, 0}, {gp::VDT_VBPORCH, 0}, {gp::VDT_VACTIVE, 0},
                    {gp::VDT_VFPORCH, 0}, {gp::EXP_ASY_CLK, 1}, {gp::EXP_MD_W_TRG, 1}, {gp::GRB_MD_W_TRG, 1}},
                   "pixel clock 0 Hz"},
    UndrawableCase{"the largest counts",
                   {{gp::VDT_HSYNC, MOST}, {gp::VDT_HBPORCH, MOST}, {gp::VDT_HACTIVE, MOST}, {gp::VDT_HFPORCH, MOST},
                    {gp::VDT_VSYNC, MOST}, {gp::VDT_VBPORCH, MOST}, {gp::VDT_VACTIVE, MOST}, {gp::VDT_VFPORCH, MOST},
                    {gp::PCK_FREQ, 1}, {gp::EXP_SYN_CLK, 1}, {gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_T0, MOST},
                    {gp::EXP_OUT_T1, MOST}},
                   "VDT_HTOTAL is 650 but the segments add up to 17179869180"}));

struct SyncCase {
    const char* name;
    Settings settings;
    const char* row;      // the row's name
    const char* detail;
    PulseLevel level;
    bool on_frame;        // timed on the frame (vsync), else on the line
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class SyncRows : public ::testing::TestWithParam<SyncCase> {};

// A case must give exactly one row on its own axis and none on the other, so a signal filed under
// the wrong axis fails even if its texts are right.
TEST_P(SyncRows, ShowDirectionFormatAndPolarityAsThePulsesLevel) {
    const SyncCase& c = GetParam();
    const PictureFacts facts = picture_facts(described(c.settings), "cam.dcf");
    // The vertical part is optional and is dereferenced below, also for the cases on the line,
    // where its list must be empty.
    ASSERT_TRUE(facts.vertical);
    const auto& rows = c.on_frame ? facts.vertical->signals : facts.horizontal.signals;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, c.row);
    EXPECT_EQ(rows[0].detail, c.detail);
    EXPECT_EQ(rows[0].level, c.level);
    EXPECT_EQ((c.on_frame ? facts.horizontal.signals : facts.vertical->signals).size(), 0u);
    const std::string text = all_label_text(scene_of(facts));
    EXPECT_NE(text.find(std::string(c.row) + "\n" + c.detail + "\n"), std::string::npos) << text;
}

// The digital cases switch the analog sync off first, because the base description would otherwise
// show it. The csync case sets neither polarity, which gives the word unknown and an unknown
// level, not a guess at high or low.
INSTANTIATE_TEST_SUITE_P(Cases, SyncRows, ::testing::Values(
    SyncCase{"hsync input, positive",
             {{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HSYN, 1}, {gp::SYC_H_IN, 1},
              {gp::SYC_H_I422, 1}, {gp::SYC_H_IPOS, 1}},
             "hsync input", "RS-422, pos. edge trig", PulseLevel::high, false},
    SyncCase{"vsync output, negative",
             {{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_VSYN, 1}, {gp::SYC_V_OUT, 1},
              {gp::SYC_V_OTTL, 1}, {gp::SYC_V_ONEG, 1}},
             "vsync output", "TTL, neg. edge trig", PulseLevel::low, true},
    SyncCase{"csync output, polarity not set",
             {{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}, {gp::SYC_C_OUT, 1}, {gp::SYC_C_OTTL, 1}, {gp::VDT_SER, 1}},
             "csync output", "TTL, unknown, serration", PulseLevel::unknown, false},
    SyncCase{"analog separate sync", {{gp::SYC_COMP, 0}, {gp::SYC_SEP, 1}}, "analog sync", "separate from the video",
             PulseLevel::low, false}));

TEST(PictureFacts, ASyncSignalTheModeUsesWithoutADirectionIsNoted) {
    const PictureFacts facts =
        picture_facts(described({{gp::SYC_DIG, 1}, {gp::SYC_ANA, 0}, {gp::SYC_MD_CSYN, 0}, {gp::SYC_MD_HVSY, 1},
                                 {gp::SYC_H_IN, 1}}),
                      "cam.dcf");
    // The whole list is compared, so this must be the sole note: the hsync has a direction and
    // draws none, even though its format and polarity are not set.
    EXPECT_EQ(facts.notes, std::vector<std::string>{"vsync is used by the sync mode but is neither an input nor an output"});
}

struct ExposureCase {
    const char* name;
    Settings settings;
    std::vector<std::string> timers;  // the labels, T0's first when it applies
    bool triggered;
};

void PrintTo(const ExposureCase& c, std::ostream* os) { *os << c.name; }

class ExposureTimers : public ::testing::TestWithParam<ExposureCase> {};

// The timers are named as the exposure form names them, in seconds of the
// exposure clock (10 MHz, divided by 4 here) and in its periods.
TEST_P(ExposureTimers, AreNamedAndTimedAsTheFormShowsThem) {
    const ExposureCase& c = GetParam();
    // The case's settings are laid over these common ones. A factor field of 2 shows as divided by
    // 4, so the clock is 10 MHz / 4 = 2.5 MHz; 2500 periods then last 0.001 s and 5000 last 0.002
    // s.
    ProductModel model = described({{gp::EXP_SYN_CLK, 1}, {gp::EXP_CLK_DVED, 1}, {gp::EXP_CLK_DIVF, 2},
                                    {gp::EXP_OUT_T0, 2500}, {gp::EXP_OUT_T1, 5000}});
    for (const auto& [index, value] : c.settings) model.general_parameters[index].value = value;
    const PictureFacts facts = picture_facts(model, "cam.dcf");
    ASSERT_TRUE(facts.exposure);
    EXPECT_EQ(facts.exposure->triggered, c.triggered);
    EXPECT_EQ(facts.exposure->trigger.has_value(), c.triggered);
    // A timer that does not apply has an empty label and is left out here. A trigger without delay
    // therefore expects the label of T1 alone, although T0 still holds 2500.
    std::vector<std::string> labels;
    for (const ExposureTimer& timer : facts.exposure->timers)
        if (!timer.label.empty()) labels.push_back(timer.label);
    EXPECT_EQ(labels, c.timers);
    const std::string text = all_label_text(scene_of(facts));
    EXPECT_NE(text.find("Exposure: " + std::string(c.triggered ? "on trigger event" : "periodic") +
                        ", clock 2.5000 MHz (synchr. to pixel clk, divided by 4)"),
              std::string::npos)
        << text;
    for (const std::string& label : c.timers) EXPECT_NE(text.find(label), std::string::npos) << label;
}

// The polarity swaps the words low and high, not the times: the first timer keeps 0.001 s and the
// second 0.002 s in both periodic cases.
INSTANTIATE_TEST_SUITE_P(Cases, ExposureTimers, ::testing::Values(
    ExposureCase{"periodic, positive", {{gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_POS, 1}},
                 {"T low: 0.001 s, 2500 clk", "T high: 0.002 s, 5000 clk"}, false},
    ExposureCase{"periodic, negative", {{gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_NEG, 1}},
                 {"T high: 0.001 s, 2500 clk", "T low: 0.002 s, 5000 clk"}, false},
    ExposureCase{"on trigger, delayed", {{gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_SW, 1}, {gp::EXP_OUT_DLYD, 1}},
                 {"T delay: 0.001 s, 2500 clk", "T pulse width: 0.002 s, 5000 clk"}, true},
    ExposureCase{"on trigger, not delayed", {{gp::EXP_MD_W_TRG, 1}, {gp::EXP_MD_SW, 1}},
                 {"T pulse width: 0.002 s, 5000 clk"}, true}));

TEST(PictureFacts, TextsFromFilesAreMadePrintable) {
    ProductModel model = described({});
    // Control characters come out in caret form, 0x01 as ^A and 0x1b as ^[, and bytes that are not
    // valid UTF-8 as \xff. The markup characters stay as they are. When changing the literals,
    // note that a hex escape takes in every hex digit after it, so the character that follows must
    // not be one.
    model.dcf_comment = "a <b> & c\x01\x1b]2;x\x07 \xff\xfe end";
    model.product_name = "BOARD\x1b[2J";
    const PictureFacts facts = picture_facts(model, "cam\x7f.dcf");
    EXPECT_EQ(facts.title_lines[0], "DCF: cam^?.dcf");
    EXPECT_EQ(facts.title_lines[1], "Comment: a <b> & c^A^[]2;x^G \\xff\\xfe end");
    EXPECT_EQ(facts.title, "BOARD^[[2J  (TEST-BOARD rev A)");
    // The bytes are read as unsigned because those of a character such as µ are 0x80 or more, and
    // as negative chars they would fail the comparison with 0x20.
    for (const Label& label : scene_of(facts).labels)
        for (unsigned char c : label.text) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << label.text;
}

TEST(PictureFacts, TheProductsDefaultsNameNoDcf) {
    EXPECT_EQ(picture_facts(described({}), std::nullopt).title_lines[0], "DCF: none, the product's defaults");
}

// No two texts of a picture cover each other, however narrow its segments:
// the labels of the sample descriptions' axes, at the narrowest page.
TEST(PictureLayout, NoLabelCoversAnother) {
    // In the last sample the sync is 1 of 100003 pixels, about a hundredth of a unit on a page
    // 1000 wide, so its label cannot fit inside its segment. The stated totals are not adjusted,
    // so the notes about them are among the labels checked.
    const Settings samples[] = {
        {{gp::VDT_HSYNC, 56}, {gp::VDT_HBPORCH, 68}, {gp::VDT_HACTIVE, 640}, {gp::VDT_HFPORCH, 16}},
        {{gp::VDT_HSYNC, 8}, {gp::VDT_HBPORCH, 16}, {gp::VDT_HACTIVE, 2048}, {gp::VDT_HFPORCH, 8}},
        {{gp::VDT_HSYNC, 1}, {gp::VDT_HBPORCH, 1}, {gp::VDT_HACTIVE, 100000}, {gp::VDT_HFPORCH, 1},
         {gp::VDT_VSYNC, 1}, {gp::VDT_VBPORCH, 1}, {gp::VDT_VFPORCH, 1}},
    };
    for (const Settings& settings : samples) {
        for (double width : {400.0, 1000.0}) {
            const Scene scene = scene_of(picture_facts(described(settings), "cam.dcf"), width);
            struct Area {
                double left, right, top, bottom;
                const std::string* text;
            };
            std::vector<Area> areas;
            for (const Label& label : scene.labels) {
                const double w = fixed_width(label.text, label.size, label.bold);
                // x is the anchor that the alignment refers to. A text 60 wide at x = 100 covers
                // 70 to 130 when centred, 40 to 100 when right aligned and 100 to 160 otherwise.
                const double left = label.x - (label.align == Align::centre ? w / 2 : label.align == Align::right ? w : 0);
                areas.push_back({left, left + w, label.y - label.size * 0.8, label.y + label.size * 0.2, &label.text});
                EXPECT_GE(left, 0) << label.text;
                EXPECT_LE(left + w, width) << label.text;
            }
            for (std::size_t i = 0; i < areas.size(); ++i)
                for (std::size_t j = i + 1; j < areas.size(); ++j) {
                    const Area &a = areas[i], &b = areas[j];
                    // The comparisons are strict, so two areas that merely share an edge do not
                    // count as covering each other.
                    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                        << *a.text << " covers " << *b.text << " at width " << width;
                }
        }
    }
}

// Two texts on one row stand at least an em apart, so that neighbouring
// labels never read as one: the timers of a periodic exposure whose short
// first timer's label is wider than its dimension, and the segments of a
// line with a short sync.
TEST(PictureLayout, TextsOnOneRowStandAnEmApart) {
    // The second sample sets the largest timer against a timer of 1, which leaves the second phase
    // next to no width for its label.
    const Settings samples[] = {
        {{gp::PCK_FREQ, 12272727}, {gp::EXP_SYN_CLK, 1}, {gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_NEG, 1},
         {gp::EXP_OUT_T0, 1000}, {gp::EXP_OUT_T1, 5000}},
        {{gp::EXP_SYN_CLK, 1}, {gp::EXP_MD_PERD, 1}, {gp::EXP_OUT_T0, MOST}, {gp::EXP_OUT_T1, 1}},
        {{gp::VDT_HSYNC, 8}, {gp::VDT_HBPORCH, 16}, {gp::VDT_HACTIVE, 2048}, {gp::VDT_HFPORCH, 8}},
    };
    for (const Settings& settings : samples) {
        for (double width : {400.0, 1000.0, 4000.0}) {
            const Scene scene = scene_of(picture_facts(described(settings), "cam.dcf"), width);
            for (const Label& a : scene.labels)
                for (const Label& b : scene.labels) {
                    const double em = std::min(a.size, b.size);
                    // Both orders of a pair come up, and the one with b to the left of a is
                    // dropped. Labels whose y differs by less than the smaller text size count as
                    // one row, so slightly shifted neighbours are checked too.
                    if (&a == &b || b.x < a.x || std::abs(a.y - b.y) >= em) continue;
                    const double a_width = fixed_width(a.text, a.size, a.bold);
                    const double b_width = fixed_width(b.text, b.size, b.bold);
                    const double a_right =
                        a.x + (a.align == Align::centre ? a_width / 2 : a.align == Align::left ? a_width : 0);
                    const double b_left =
                        b.x - (b.align == Align::centre ? b_width / 2 : b.align == Align::right ? b_width : 0);
                    // The gap runs from the right edge of a to the left edge of b, and the tiny
                    // allowance absorbs rounding when a label is placed at exactly one em.
                    EXPECT_GE(b_left - a_right, em - 1e-9) << a.text << " | " << b.text << " at width " << width;
                }
        }
    }
}

}  // namespace
}  // namespace dcftool
