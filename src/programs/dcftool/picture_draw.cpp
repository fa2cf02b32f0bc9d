/*
 * Turns a laid-out Scene into file bytes with cairo. draw_scene chooses draw_png or draw_svg; both
 * run the same paint over a different surface and collect the output through append_bytes, and the
 * SVG then gets its title and description inserted as text. cairo_text_width measures through the
 * same set_font and advance that paint uses, so a layout made with it fits what is drawn. Errors
 * stay in the cairo context and surface and are checked after the painting, not after each call.
 */
#include "programs/dcftool/picture_draw.hpp"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>

#include "ui/text.hpp"

namespace dcftool {

namespace {

constexpr const char* FONT = "DejaVu Sans";

struct Colour {
    double red, green, blue;
};

// The switch has no default, so a compiler can warn when an Ink is added without a colour; the
// black after it serves values outside the enumeration.
Colour colour_of(Ink ink) {
    switch (ink) {
    case Ink::paper: return {1, 1, 1};
    case Ink::text: return {0.12, 0.14, 0.16};
    case Ink::faint_text: return {0.34, 0.38, 0.42};
    case Ink::rule: return {0.55, 0.58, 0.62};
    case Ink::panel: return {0.95, 0.96, 0.97};
    case Ink::note_panel: return {1.0, 0.96, 0.84};
    case Ink::signal: return {0.14, 0.16, 0.18};
    case Ink::sync: return {0.82, 0.29, 0.36};
    case Ink::back_porch: return {0.93, 0.68, 0.29};
    case Ink::active: return {0.40, 0.63, 0.51};
    case Ink::front_porch: return {0.0, 0.47, 0.55};
    case Ink::frame: return {0.86, 0.88, 0.91};
    case Ink::window: return {0.72, 0.85, 0.78};
    }
    return {0, 0, 0};
}

void set_ink(cairo_t* cr, Ink ink) {
    const Colour c = colour_of(ink);
    cairo_set_source_rgb(cr, c.red, c.green, c.blue);
}

// The same font and metrics for measuring and for drawing: hinted metrics
// would make the texts of a PNG wider than those of an SVG.
void set_font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, FONT, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Order is depth: boxes first, then strokes, then labels, and within each list a later element
// covers an earlier one.
void paint(cairo_t* cr, const Scene& scene) {
    for (const Box& box : scene.boxes) {
        set_ink(cr, box.fill);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (const Stroke& stroke : scene.strokes) {
        if (stroke.points.empty()) continue;
        set_ink(cr, stroke.ink);
        cairo_set_line_width(cr, stroke.width);
        // Dashes scale with the line: a width of 2 gives 8 drawn and 6 blank.
        const double dashes[] = {4 * stroke.width, 3 * stroke.width};
        // The dash pattern stays in the context between strokes, so a solid stroke must set a
        // count of 0 to clear the one before it.
        cairo_set_dash(cr, dashes, stroke.dashed ? 2 : 0, 0);
        cairo_move_to(cr, stroke.points[0].x, stroke.points[0].y);
        for (std::size_t i = 1; i < stroke.points.size(); ++i) cairo_line_to(cr, stroke.points[i].x, stroke.points[i].y);
        cairo_stroke(cr);
    }
    for (const Label& label : scene.labels) {
        set_ink(cr, label.ink);
        set_font(cr, label.size, label.bold);
        double x = label.x;
        // cairo starts a text at its left end, so the anchor is moved back by the whole advance or
        // half of it: a text 40 wide anchored at 100 starts at 80 when centred and at 60 when
        // aligned right.
        if (label.align != Align::left) x -= advance(cr, label.text) / (label.align == Align::centre ? 2 : 1);
        cairo_move_to(cr, x, label.y);
        cairo_show_text(cr, label.text.c_str());
    }
}

// cairo may hand over the output in many pieces; the closure is the std::string that gathers them,
// and it must outlive the writing.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool failed(cairo_status_t status, std::string& problem) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    problem = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
    return true;
}

bool draw_png(const Scene& scene, std::string& bytes, std::string& problem) {
    // One scene unit is one pixel, and a fractional size is rounded to the nearest. The surface
    // has no transparency and starts black, so the scene's own boxes have to supply the
    // background.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(scene.width)),
                                               static_cast<int>(std::lround(scene.height))));
    Context cr(cairo_create(surface.get()));
    paint(cr.get(), scene);
    // cairo_create gives a context in an error state instead of null, and a context keeps its
    // first error, so this one check also covers a surface that could not be made.
    if (failed(cairo_status(cr.get()), problem)) return false;
    cairo_surface_flush(surface.get());
    return !failed(cairo_surface_write_to_png_stream(surface.get(), append_bytes, &bytes), problem);
}

bool draw_svg(const Scene& scene, const PictureDescription& description, std::string& bytes, std::string& problem) {
    std::string svg;
    {
        Surface surface(cairo_svg_surface_create_for_stream(append_bytes, &svg, scene.width, scene.height));
        // Sizes are stated in px, so a scene 800 wide is 800 px here and 800 pixels as a PNG.
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
        Context cr(cairo_create(surface.get()));
        paint(cr.get(), scene);
        if (failed(cairo_status(cr.get()), problem)) return false;
        cr.reset();
        // Finishing writes out the rest of the document, so the surface's status is final only
        // after it; svg is incomplete until then.
        cairo_surface_finish(surface.get());
        if (failed(cairo_surface_status(surface.get()), problem)) return false;
    }
    bytes = with_svg_description(std::move(svg), description);
    return true;
}

}  // namespace

TextWidth cairo_text_width() {
    // Nothing is drawn on this surface, so one pixel is enough to carry a context for measuring.
    // The returned function and its copies share the context and keep it alive, so all of them
    // must be gone before release_drawing_caches.
    auto surface = std::shared_ptr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), SurfaceDeleter{});
    auto cr = std::shared_ptr<cairo_t>(cairo_create(surface.get()), ContextDeleter{});
    return [surface, cr](std::string_view text, double size, bool bold) {
        set_font(cr.get(), size, bold);
        return advance(cr.get(), std::string(text));
    };
}

bool draw_scene(const Scene& scene, PictureFormat format, const PictureDescription& description,
                std::string& bytes, std::string& problem) {
    bytes.clear();
    return format == PictureFormat::png ? draw_png(scene, bytes, problem) : draw_svg(scene, description, bytes, problem);
}

void release_drawing_caches() {
    // cairo's font caches can hold fontconfig objects, so they are emptied before fontconfig
    // itself is shut down.
    cairo_debug_reset_static_data();
    FcFini();
}

std::string xml_escaped(std::string_view text) {
    std::u32string escaped;
    // Works on code points, so that the checks below see whole characters and not the bytes of
    // one. "a<b" becomes "a&lt;b"; each continue goes to the next character, past the check for
    // forbidden ones.
    for (char32_t code : grabtune::ui::utf8_to_u32(text)) {
        switch (code) {
        case U'&': escaped += U"&amp;"; continue;
        case U'<': escaped += U"&lt;"; continue;
        case U'>': escaped += U"&gt;"; continue;
        case U'"': escaped += U"&quot;"; continue;
        case U'\'': escaped += U"&apos;"; continue;
        default: break;
        }
        const bool allowed = code >= 0x20 || code == U'\t' || code == U'\n' || code == U'\r';
        escaped += allowed && code != 0xFFFE && code != 0xFFFF ? code : U'\uFFFD';
    }
    return grabtune::ui::u32_to_utf8(escaped);
}

std::string with_svg_description(std::string svg, const PictureDescription& description) {
    const std::size_t root = svg.find("<svg");
    // Looking for "<svg" first skips the XML declaration, whose own ">" comes earlier. A missing
    // root carries npos on into end, so one test covers both failures.
    const std::size_t end = root == std::string::npos ? root : svg.find('>', root);
    if (end == std::string::npos) return svg;
    svg.insert(end + 1, "\n<title>" + xml_escaped(description.title) + "</title>\n<desc>" +
                            xml_escaped(description.text) + "</desc>");
    return svg;
}

}  // namespace dcftool
