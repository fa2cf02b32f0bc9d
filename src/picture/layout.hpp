// The timing diagram as a scene: boxes, strokes and labels at their places
// on a page of a given width, each time axis to scale. Plain arithmetic, so
// that tests check the geometry without a graphics library; picture_draw
// paints a scene.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/facts.hpp"

namespace dcftool {

struct Point {
    double x = 0, y = 0;
};

// The colours of the picture, by what they mark. The four segment inks fill
// the boxes of the time axes' segments and nothing else.
enum class Ink {
    paper, text, faint_text, rule, panel, note_panel, signal,
    sync, back_porch, active, front_porch,
    frame, window,
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    Ink fill = Ink::panel;
};

struct Stroke {
    std::vector<Point> points;  // a polyline
    Ink ink = Ink::signal;
    double width = 1;
    bool dashed = false;
};

enum class Align { left, centre, right };

struct Label {
    std::string text;  // UTF-8, printable
    double x = 0, y = 0;  // y is the baseline
    double size = 12;
    Ink ink = Ink::text;
    Align align = Align::left;
    bool bold = false;
};

struct Scene {
    double width = 0, height = 0;
    std::vector<Box> boxes;      // painted first, in order
    std::vector<Stroke> strokes;
    std::vector<Label> labels;   // painted last
};

// The width a text takes at `size` as the drawing sets it.
using TextWidth = std::function<double(std::string_view text, double size, bool bold)>;

// Where a segment of an axis lies: its left edge and its width.
struct Span {
    double x = 0, width = 0;
};

// The segments of an axis spanning `width` from `left`, each as wide as its
// share of the counts' total; all of width 0 at `left` when the total is 0.
std::array<Span, SEGMENT_COUNT> segment_spans(const SegmentCounts& counts, double left, double width);

// The narrowest and widest pages the layout is made for, in pixels.
inline constexpr int PICTURE_MIN_WIDTH = 400;
inline constexpr int PICTURE_MAX_WIDTH = 4000;
inline constexpr int PICTURE_DEFAULT_WIDTH = 1000;

// The scene of `facts` on a page `width` wide (PICTURE_MIN_WIDTH to
// PICTURE_MAX_WIDTH); its height follows from what it holds.
Scene picture_scene(const PictureFacts& facts, double width, const TextWidth& text_width);

}  // namespace dcftool
