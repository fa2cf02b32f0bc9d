// Painting a scene with cairo into the bytes of an SVG or a PNG file.
#pragma once

#include <string>
#include <string_view>

#include "picture/layout.hpp"

namespace dcftool {

enum class PictureFormat { svg, png };

// Text widths as draw_scene sets the texts.
TextWidth cairo_text_width();

// What an SVG says of itself in its <title> and <desc> elements, which
// cairo does not write: it draws every text as glyph outlines.
struct PictureDescription {
    std::string title;
    std::string text;
};

// The file's bytes in `bytes`; false (with `problem` set) when cairo fails.
bool draw_scene(const Scene& scene, PictureFormat format, const PictureDescription& description,
                std::string& bytes, std::string& problem);

// Frees what cairo and the font library keep for the rest of a run (font
// caches and configuration), once nothing drawn or measured is alive.
void release_drawing_caches();

// `text` as XML character data: "&", "<", ">" and quotes as references, and
// what XML 1.0 allows in no document (control characters other than tab and
// line end, U+FFFE, U+FFFF, bytes that are not UTF-8) as U+FFFD.
std::string xml_escaped(std::string_view text);

// `svg` with <title> and <desc> elements (their texts escaped) as the first
// children of its root element; unchanged when it has no root element.
std::string with_svg_description(std::string svg, const PictureDescription& description);

}  // namespace dcftool
