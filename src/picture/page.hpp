// The page a scene is laid out on while it is built: the scene so far, the
// sizes of a page of the given width, and the pieces every section uses
// (texts fitted to the room they have, label blocks that keep out of each
// other's way, pulse rows).
#pragma once

#include <string>
#include <vector>

#include "picture/layout.hpp"

namespace dcftool {

// Sizes are those of a page 1000 pixels wide, scaled to the page.
inline constexpr double TITLE_SIZE = 20;
inline constexpr double HEADING_SIZE = 15;
inline constexpr double TEXT_SIZE = 12.5;
inline constexpr double SMALL_SIZE = 11;
inline constexpr double LINE_SPACING = 1.35;  // baseline to baseline, in sizes

struct Page {
    Page(double width, const TextWidth& text_width);

    Scene scene;
    const TextWidth& measure;
    double scale;            // page width / 1000
    double margin;
    double axis_left;        // the time axes span axis_left to axis_right; the
    double axis_right;       // gutter left of them names the rows
    double y = 0;            // the top of what comes next

    double u(double size) const { return size * scale; }
    double axis_width() const { return axis_right - axis_left; }
    double content_width() const { return scene.width - 2 * margin; }

    void label(std::string text, double x, double baseline, double size, Ink ink = Ink::text,
               Align align = Align::left, bool bold = false);
    void box(double x, double top, double width, double height, Ink fill);
    void stroke(std::vector<Point> points, Ink ink, double width, bool dashed = false);
    // A bold heading across the page, then its gap.
    void heading(const std::string& text);
};

// `text` as it fits into `room`: whole, or cut at a character and ended
// with an ellipsis.
std::string fitted(const Page& page, std::string text, double size, bool bold, double room);
// `text` broken at blanks into lines that fit into `room`.
std::vector<std::string> wrapped(const Page& page, const std::string& text, double size, double room);

// A block of label lines under a mark at `centre` on an axis.
struct LabelBlock {
    std::vector<std::string> lines;
    double centre = 0;
    double mark_bottom = 0;  // where a leader line from the mark starts
};
// Sets the blocks below `top` from left to right, centred under their
// marks inside the axis; a block that would run into one already set moves
// along beside it, or down a tier when that takes it too far from its mark,
// with a leader line up to the mark. Returns the bottom of the lowest block.
double place_label_blocks(Page& page, const std::vector<LabelBlock>& blocks, double top);

// A signal drawn over the whole axis: its idle level and a pulse over each
// interval; the name in the gutter, the detail above the pulses. A signal
// whose polarity is not set pulses both ways, dashed.
struct Interval {
    double from = 0, to = 0;
};
void pulse_row(Page& page, const SignalRow& row, const std::vector<Interval>& pulses);

}  // namespace dcftool
