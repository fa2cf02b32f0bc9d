// dcftool picture, run as a script would: every shipped sample as SVG and
// PNG, read back with expat and libpng (not with the library that drew
// them), the segments to scale from the SVG's own coordinates, what cannot
// be drawn noted, texts from the DCF escaped, and the output name refused
// where a DCF save would refuse it.
#include <expat.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "dcf_text.hpp"
#include "dcftool_run.hpp"

namespace grabtune::harness {
namespace {

namespace fs = std::filesystem;

const std::string kData = GRABTUNE_DATA_DIR "/";
const std::string kMono = kData + "kestrel_m.inf";
const std::string kColour = kData + "kestrel_cx.inf";
const std::string kRs170 = kData + "kestrel_m_rs170.dcf";

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the tests read from an SVG: its filled paths, its title and its
// description, as an XML parser gives them.
struct Svg {
    std::vector<std::string> fills;  // the `d` of every path filled without a stroke
    std::string title, desc;
};

struct SvgReader {
    Svg svg;
    std::string* text = nullptr;  // the element whose characters are collected
};

void XMLCALL start_element(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& reader = *static_cast<SvgReader*>(data);
    const std::string element = name;
    if (element == "title") reader.text = &reader.svg.title;
    if (element == "desc") reader.text = &reader.svg.desc;
    if (element != "path") return;
    std::map<std::string, std::string> attribute;
    for (int i = 0; attributes[i] != nullptr; i += 2) attribute[attributes[i]] = attributes[i + 1];
    if (attribute["style"].find("stroke:none;fill-rule") != std::string::npos) reader.svg.fills.push_back(attribute["d"]);
}

void XMLCALL end_element(void* data, const XML_Char*) { static_cast<SvgReader*>(data)->text = nullptr; }

void XMLCALL characters(void* data, const XML_Char* text, int length) {
    auto& reader = *static_cast<SvgReader*>(data);
    if (reader.text != nullptr) reader.text->append(text, static_cast<std::size_t>(length));
}

// The SVG when the text is well-formed XML; none, with the parser's words
// recorded as a failure, otherwise.
std::optional<Svg> parse_svg(const std::string& text) {
    SvgReader reader;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, start_element, end_element);
    XML_SetCharacterDataHandler(parser, characters);
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!parsed)
        ADD_FAILURE() << "not XML: " << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                      << XML_GetCurrentLineNumber(parser);
    XML_ParserFree(parser);
    if (!parsed) return std::nullopt;
    return reader.svg;
}

struct Rect {
    double x, y, width, height;
};

// The filled rectangles among the paths: cairo writes a rectangle as its
// four corners, clockwise from the top left.
std::vector<Rect> rectangles(const Svg& svg) {
    static const std::regex corners(
        R"(M ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) \2 L \3 ([-0-9.]+) L \1 \4 Z M \1 \2 ?)");
    std::vector<Rect> rects;
    for (const std::string& d : svg.fills) {
        std::smatch m;
        if (!std::regex_match(d, m, corners)) continue;
        const double x = std::stod(m[1]), y = std::stod(m[2]);
        rects.push_back({x, y, std::stod(m[3]) - x, std::stod(m[4]) - y});
    }
    return rects;
}

// Cairo keeps coordinates to 1/256 of a pixel.
constexpr double kCairoStep = 1.0 / 256;

// The time axes' segment bands, top to bottom: four rectangles on one row,
// each starting where the one before it ends. No other rectangle of the
// picture has neighbours like that.
std::vector<std::vector<Rect>> bands(const Svg& svg) {
    std::vector<Rect> rects = rectangles(svg);
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<std::vector<Rect>> runs;
    for (const Rect& r : rects) {
        const bool joins = !runs.empty() && runs.back().back().y == r.y && runs.back().back().height == r.height &&
                           std::abs(runs.back().back().x + runs.back().back().width - r.x) <= 2 * kCairoStep;
        if (joins) runs.back().push_back(r);
        else runs.push_back({r});
    }
    std::erase_if(runs, [](const std::vector<Rect>& run) { return run.size() < 4; });
    return runs;
}

// A general parameter's value in a DCF text ("VDT_HSYNC   0x38").
std::uint32_t parameter(const std::string& dcf, const std::string& name) {
    std::smatch m;
    const std::regex line("\r\n" + name + " +0x([0-9a-f]+)\r\n");
    if (!std::regex_search(dcf, m, line)) ADD_FAILURE() << "no " << name;
    return m.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(m[1], nullptr, 16));
}

// Each rectangle as wide as its parameter's share of their sum.
void expect_to_scale(const std::vector<Rect>& band, const std::string& dcf, const std::array<const char*, 4>& names) {
    ASSERT_EQ(band.size(), 4u);
    double width = 0, count = 0;
    for (int s = 0; s < 4; ++s) width += band[s].width, count += parameter(dcf, names[s]);
    for (int s = 0; s < 4; ++s)
        EXPECT_NEAR(band[s].width, width * parameter(dcf, names[s]) / count, 2 * kCairoStep) << names[s];
}

constexpr std::array<const char*, 4> kLine = {"VDT_HSYNC", "VDT_HBPORCH", "VDT_HACTIVE", "VDT_HFPORCH"};
constexpr std::array<const char*, 4> kFrame = {"VDT_VSYNC", "VDT_VBPORCH", "VDT_VACTIVE", "VDT_VFPORCH"};

struct Png {
    std::uint32_t width = 0, height = 0;
    double inked = 0;  // the share of pixels that are not white
};

// The PNG as libpng decodes it, every pixel; none when it does not decode.
std::optional<Png> decode_png(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
    const auto inked = std::count_if(pixels.begin(), pixels.end(), [](png_byte v) { return v < 250; });
    return Png{image.width, image.height, static_cast<double>(inked) / static_cast<double>(pixels.size())};
}

class DcftoolPicture : public ::testing::Test {
protected:
    // The picture of `dcf` (a file or "-") as FILE in the scratch folder.
    RunResult picture(const std::string& product, const std::string& dcf, const std::string& name,
                      std::vector<std::string> more = {}) {
        std::vector<std::string> args{"picture", product, dcf, "-o", dir.file(name)};
        args.insert(args.end(), more.begin(), more.end());
        return dcftool(args);
    }
    std::string dcf_with(const std::string& name, const std::string& value) {
        return with_parameter(file_contents(kRs170), name, value);
    }
    ScratchDir dir;
};

TEST_F(DcftoolPicture, EveryShippedSampleDrawsAsSvgAndAsPng) {
    const struct {
        std::string product, dcf;
    } samples[] = {
        {kMono, kRs170}, {kMono, kData + "kestrel_m_ccir.dcf"}, {kMono, "-"},
        {kColour, kData + "kestrel_cx_pal.dcf"}, {kColour, kData + "kestrel_cx_linescan.dcf"}, {kColour, "-"},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.dcf);
        for (const char* name : {"pic.svg", "pic.png"}) {
            const RunResult r = picture(sample.product, sample.dcf, name);
            EXPECT_EQ(r.exit_status, 0) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "");
        }
        const std::optional<Svg> svg = parse_svg(dir.read_file("pic.svg"));
        ASSERT_TRUE(svg);
        EXPECT_TRUE(svg->title.starts_with("Timing diagram: KESTREL-")) << svg->title;
        EXPECT_FALSE(bands(*svg).empty());
        const std::optional<Png> png = decode_png(dir.read_file("pic.png"));
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width, 1000u);
        EXPECT_GT(png->inked, 0.05);
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"pic.png", "pic.svg"}));
    }
}

// The line and the frame are drawn to scale in the SVG's coordinates, for
// two standards whose proportions differ.
TEST_F(DcftoolPicture, TheSegmentsAreAsWideAsTheirDurations) {
    for (const char* sample : {"kestrel_m_rs170.dcf", "kestrel_m_ccir.dcf"}) {
        SCOPED_TRACE(sample);
        ASSERT_EQ(picture(kMono, kData + sample, "pic.svg").exit_status, 0);
        const std::optional<Svg> svg = parse_svg(dir.read_file("pic.svg"));
        ASSERT_TRUE(svg);
        const auto axes = bands(*svg);
        ASSERT_EQ(axes.size(), 2u);
        const std::string dcf = file_contents(kData + sample);
        expect_to_scale(axes[0], dcf, kLine);
        expect_to_scale(axes[1], dcf, kFrame);
        EXPECT_NE(svg->desc.find("Comment: " + dcf.substr(dcf.find("2026\r\n") + 6, 20)), std::string::npos)
            << svg->desc;
    }
}

TEST_F(DcftoolPicture, APngHasTheRequestedWidth) {
    for (int width : {400, 641, 1777}) {
        SCOPED_TRACE(width);
        ASSERT_EQ(picture(kMono, kRs170, "pic.png", {"--width", std::to_string(width)}).exit_status, 0);
        const std::optional<Png> png = decode_png(dir.read_file("pic.png"));
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width, static_cast<std::uint32_t>(width));
        EXPECT_GT(png->height, png->width / 2);
    }
}

TEST_F(DcftoolPicture, ALineScanCameraHasNoFrameAxisAndThePictureSaysSo) {
    const std::string sample = kData + "kestrel_cx_linescan.dcf";
    ASSERT_EQ(picture(kColour, sample, "pic.svg").exit_status, 0);
    const std::optional<Svg> svg = parse_svg(dir.read_file("pic.svg"));
    ASSERT_TRUE(svg);
    const auto axes = bands(*svg);
    ASSERT_EQ(axes.size(), 1u);
    expect_to_scale(axes[0], file_contents(sample), kLine);
    EXPECT_NE(svg->desc.find("\nVertical frame: no vertical, no frame axis\n"), std::string::npos) << svg->desc;
}

TEST_F(DcftoolPicture, APixelClockOf0IsDrawnInPixelClocksWithANote) {
    const std::string dcf = dcf_with("PCK_FREQ", "0x0");
    ASSERT_TRUE(dir.write_file("cam.dcf", dcf));
    const char note[] = "pixel clock 0 Hz: no durations in \u00b5s and no frequencies; the line is drawn in pixel clocks";
    for (const char* name : {"pic.svg", "pic.png"}) {
        const RunResult r = picture(kMono, dir.file("cam.dcf"), name);
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.out, "note: " + std::string(note) + "\n");
    }
    EXPECT_TRUE(decode_png(dir.read_file("pic.png")));
    const std::optional<Svg> svg = parse_svg(dir.read_file("pic.svg"));
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->desc.find("Not drawn as described: " + std::string(note)), std::string::npos) << svg->desc;
    EXPECT_NE(svg->desc.find("\nHorizontal line: 780 pclk\n"), std::string::npos) << svg->desc;
    const auto axes = bands(*svg);
    ASSERT_EQ(axes.size(), 2u);
    expect_to_scale(axes[0], dcf, kLine);
}

// Markup, control characters (an escape sequence that would retitle a
// terminal) and bytes that are not UTF-8: the SVG stays XML, says what the
// comment says in the caret notation, and the drawing after the comment is
// all there.
TEST_F(DcftoolPicture, TheCommentIsEscaped) {
    std::string dcf = file_contents(kRs170);
    const std::size_t comment = dcf.find("RS-170 monochrome camera");
    dcf.replace(comment, dcf.find("\r\n", comment) - comment, "<b>&amp; \"q\" 'a' </desc>\x01\x1b]2;x\x07 \xff\xc3 end");
    ASSERT_TRUE(dir.write_file("cam.dcf", dcf));
    for (const char* name : {"pic.svg", "pic.png"}) EXPECT_EQ(picture(kMono, dir.file("cam.dcf"), name).exit_status, 0);
    EXPECT_TRUE(decode_png(dir.read_file("pic.png")));
    const std::string text = dir.read_file("pic.svg");
    for (unsigned char c : text) ASSERT_TRUE(c >= 0x20 || c == '\n') << static_cast<int>(c);
    const std::optional<Svg> svg = parse_svg(text);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->desc.find("\nComment: <b>&amp; \"q\" 'a' </desc>^A^[]2;x^G \\xff\\xc3 end\n"), std::string::npos)
        << svg->desc;
    EXPECT_EQ(bands(*svg).size(), 2u);
}

TEST_F(DcftoolPicture, AnOutputNameThatIsNoPictureIsAUsageError) {
    const std::vector<std::string> runs[] = {
        {"picture", kMono, kRs170, "-o", dir.file("pic.jpg")},
        {"picture", kMono, kRs170, "-o", dir.file("pic")},
        {"picture", kMono, kRs170, "-o", dir.file("pic.SVG")},
        {"picture", kMono, kRs170},
        {"picture", kMono, kRs170, "-o"},
        {"picture", kMono, "-o", dir.file("pic.svg")},
        {"picture", kMono, kRs170, kRs170, "-o", dir.file("pic.svg")},
        {"picture", kMono, kRs170, "-o", dir.file("pic.svg"), "--width", "399"},
        {"picture", kMono, kRs170, "-o", dir.file("pic.svg"), "--width", "4001"},
        {"picture", kMono, kRs170, "-o", dir.file("pic.svg"), "--width", "12a"},
        {"picture", kMono, kRs170, "-o", dir.file("pic.svg"), "--width"},
    };
    for (const auto& args : runs) {
        const RunResult r = dcftool(args);
        EXPECT_EQ(r.exit_status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: dcftool"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(entries(dir.path()).empty());
}

// As a DCF save would: a folder, a FIFO, a device or a read-only file under
// the name is left as it is (a FIFO without being opened), a link stays a
// link to the new picture, and no temporary file is left.
TEST_F(DcftoolPicture, TheOutputIsReplacedOnlyWhereADcfSaveWouldReplaceIt) {
    fs::create_directory(dir.file("folder.svg"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0600), 0);
    ASSERT_TRUE(dir.write_file("read_only.svg", "kept"));
    ASSERT_EQ(::chmod(dir.file("read_only.svg").c_str(), 0444), 0);
    struct Case {
        std::string name, problem;
    };
    std::vector<Case> refused{{"folder.svg", "a folder"},
                              {"fifo.png", "not a regular file"},
                              {"read_only.svg", "not writable by this user"},
                              {"no/such/folder/pic.svg", "No such file or directory"}};
    if (::mknod(dir.file("device.png").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        refused.push_back({"device.png", "not a regular file"});
    const auto before = entries(dir.path());
    for (const Case& c : refused) {
        const RunResult r = picture(kMono, kRs170, c.name);
        EXPECT_EQ(r.exit_status, 1) << c.name;
        EXPECT_FALSE(r.timed_out) << c.name;
        EXPECT_EQ(r.err, "dcftool: " + dir.file(c.name) + " not written: " + c.problem + "\n");
    }
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_TRUE(fs::is_directory(dir.file("folder.svg")));
    EXPECT_TRUE(fs::is_fifo(dir.file("fifo.png")));
    EXPECT_EQ(dir.read_file("read_only.svg"), "kept");

    ASSERT_TRUE(dir.write_file("old.svg", "an older picture"));
    fs::create_symlink("old.svg", dir.file("link.svg"));
    EXPECT_EQ(picture(kMono, kRs170, "link.svg").exit_status, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.svg")));
    EXPECT_TRUE(parse_svg(dir.read_file("old.svg")));
    auto after = before;
    after.insert(after.end(), {"link.svg", "old.svg"});
    std::sort(after.begin(), after.end());
    EXPECT_EQ(entries(dir.path()), after);
}

// A name made to retitle the terminal is told in caret notation, whether it
// is refused as a name or as a place to write.
TEST_F(DcftoolPicture, TheOutputNameIsToldWithItsControlCharactersShown) {
    const std::string name = "\x1b]2;x\x07";
    RunResult r = picture(kMono, kRs170, name + ".jpg");
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_TRUE(r.err.starts_with("dcftool: " + dir.file("^[]2;x^G.jpg") + ": the picture's name ends in")) << r.err;
    r = picture(kMono, kRs170, name + "/pic.svg");
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "dcftool: " + dir.file("^[]2;x^G/pic.svg") + " not written: No such file or directory\n");
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(DcftoolPicture, ADcfThatCannotBeLoadedGivesNoPicture) {
    ASSERT_TRUE(dir.write_file("bad.dcf", "[CONFIG]\r\n"));
    const struct {
        std::string dcf, out;
    } cases[] = {
        {dir.file("bad.dcf"),
         "cannot load " + dir.file("bad.dcf") + ": line 1: not the expected header line\nline 1, status = 0x411\n"},
        {dir.path(), "cannot open " + dir.path() + ": Is a directory\nline 0, status = 0x41\n"}};
    for (const auto& c : cases) {
        const RunResult r = picture(kMono, c.dcf, "pic.svg");
        EXPECT_EQ(r.exit_status, 1) << c.dcf;
        EXPECT_EQ(r.out, c.out) << c.dcf;
    }
    EXPECT_FALSE(dir.exists("pic.svg"));
}

// dcftool leaves the picture to the drawing program beside it (installed: in
// libexec); a dcftool without one says where it looked, draws nothing, and
// runs its other commands all the same.
TEST_F(DcftoolPicture, ADcftoolWithoutItsDrawingProgramSaysSo) {
    fs::create_directory(dir.file("bin"));
    const std::string lonely = dir.file("bin/dcftool");
    fs::copy_file(kDcftool, lonely);
    RunResult r = run_program({.argv = {lonely, "picture", kMono, "-", "-o", dir.file("pic.svg")}});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.err, "dcftool: " + dir.file("bin/dcftool-picture") + ": No such file or directory\n");
    EXPECT_FALSE(dir.exists("pic.svg"));
    r = run_program({.argv = {lonely, "info", kMono}});
    EXPECT_EQ(r.exit_status, 0) << r.err;
}

}  // namespace
}  // namespace grabtune::harness
