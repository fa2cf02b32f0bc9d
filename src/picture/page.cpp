/*
 * Collects boxes, strokes and labels into the page's scene and gives the layout its larger pieces:
 * headings, text cut or wrapped to a room, label blocks and pulse rows. Text is sized by the
 * page's measure function, so the breaks and cuts follow the font that function knows. heading and
 * pulse_row start at the cursor y and move it past what they drew, while place_label_blocks takes
 * its top as an argument and returns the bottom, leaving the cursor to the caller.
 */
#include "picture/page.hpp"

#include <algorithm>

namespace dcftool {

namespace {

constexpr double GUTTER = 120;      // the rows' names left of the axes
// Once this many tiers are in use, further blocks go into an existing one.
constexpr int MOST_TIERS = 4;
constexpr double MOST_SHIFT = 100;  // a label block moved along beside its neighbour
constexpr double ROW_HEIGHT = 44;   // a pulse row
constexpr double PULSE_TOP = 18;    // its high level, from the row's top
constexpr double PULSE_BOTTOM = 34; // its low level

// The last character of a UTF-8 text, continuation bytes and lead byte.
void drop_last_character(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

// A page 1000 wide has scale 1, margin 24 and an axis from 144 to 976. Members are initialised in
// the order of their declaration in the class, so scale must be declared before margin, and margin
// before the two axis ends.
Page::Page(double width, const TextWidth& text_width)
    : measure(text_width), scale(width / 1000), margin(24 * scale), axis_left(margin + GUTTER * scale),
      axis_right(width - margin) {
    scene.width = width;
}

void Page::label(std::string text, double x, double baseline, double size, Ink ink, Align align, bool bold) {
    scene.labels.push_back({std::move(text), x, baseline, size, ink, align, bold});
}

void Page::box(double x, double top, double width, double height, Ink fill) {
    scene.boxes.push_back({x, top, width, height, fill});
}

void Page::stroke(std::vector<Point> points, Ink ink, double width, bool dashed) {
    scene.strokes.push_back({std::move(points), ink, width, dashed});
}

void Page::heading(const std::string& text) {
    const double size = u(HEADING_SIZE);
    // The cursor goes down by the text size first, since the label is placed by its baseline.
    y += size;
    label(fitted(*this, text, size, true, content_width()), margin, y, size, Ink::text, Align::left, true);
    y += u(10);
}

// Cuts whole characters from the end until the rest and an ellipsis fit. If not even the ellipsis
// fits, it is returned alone, so the result may then be wider than the room.
std::string fitted(const Page& page, std::string text, double size, bool bold, double room) {
    if (page.measure(text, size, bold) <= room) return text;
    const std::string ellipsis = "\u2026";
    while (!text.empty() && page.measure(text + ellipsis, size, bold) > room) drop_last_character(text);
    return text + ellipsis;
}

// Fills each line with as many words as fit, measured in the regular weight; the result has at
// least one line, which is empty for an empty text.
std::vector<std::string> wrapped(const Page& page, const std::string& text, double size, double room) {
    std::vector<std::string> lines;
    std::string line;
    // The bound includes the text's size, so an empty text or a trailing space yields one last
    // empty word; start then passes the size and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The first word of a line is taken even when it is too wide, or the loop could never
        // place it; fitted shortens it when the line is stored.
        if (line.empty() || page.measure(longer, size, false) <= room) {
            line = longer;
            continue;
        }
        lines.push_back(fitted(page, line, size, false, room));
        line = word;
    }
    lines.push_back(fitted(page, line, size, false, room));
    return lines;
}

// Puts each block centred under its mark, or moves it right or down when an earlier one is in the
// way. The blocks should come from left to right, as only the right edge of the last block is kept
// for each tier. With no blocks it returns `top`.
double place_label_blocks(Page& page, const std::vector<LabelBlock>& blocks, double top) {
    const double size = page.u(SMALL_SIZE);
    const double line_height = size * LINE_SPACING;
    const double gap = size;  // an em between blocks on one tier: two never read as one
    const double tier_gap = page.u(8);
    const double most_shift = page.u(MOST_SHIFT);
    std::vector<double> tier_ends;  // the right edge of the last block of each tier
    double bottom = top;
    for (const LabelBlock& block : blocks) {
        double width = 0;
        for (std::size_t i = 0; i < block.lines.size(); ++i)
            width = std::max(width, page.measure(block.lines[i], size, i == 0));
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a block wider than the axis starts at its left end.
        double left = std::clamp(block.centre - width / 2, page.axis_left,
                                 std::max(page.axis_left, page.axis_right - width));
        // The first tier with room near the mark; a new tier when none has;
        // the emptiest when there are no more.
        std::size_t tier = 0;
        for (; tier < tier_ends.size(); ++tier) {
            // With a gap of 12, a block wanting to start at 300 beside one ending at 340 moves to
            // 352, a shift of 52. Beside one ending at 420 it would have to move 132, more than
            // the 100 allowed at scale 1, so the next tier is tried.
            const double moved = std::max(left, tier_ends[tier] + gap);
            if (moved - left <= most_shift && moved + width <= page.axis_right) break;
        }
        // Here the limits on shift and right edge no longer count: the block goes behind whichever
        // tier ends furthest left.
        if (tier == tier_ends.size() && tier_ends.size() == MOST_TIERS)
            tier = static_cast<std::size_t>(std::min_element(tier_ends.begin(), tier_ends.end()) - tier_ends.begin());
        // A new tier ends one gap before the axis, so that adding the gap below gives the axis's
        // left end and the block keeps its place.
        if (tier == tier_ends.size()) tier_ends.push_back(page.axis_left - gap);
        left = std::max(left, tier_ends[tier] + gap);
        tier_ends[tier] = left + width;
        const double block_height = line_height * static_cast<double>(block.lines.size());
        const double block_top = top + static_cast<double>(tier) * (block_height + tier_gap);
        const double middle = left + width / 2;
        // A block on the first tier that still lies under its mark needs no connector; the others
        // get a line down from the mark and across to their middle.
        if (tier > 0 || block.centre < left || block.centre > left + width) {
            const double elbow = block_top - page.u(2);
            page.stroke({{block.centre, block.mark_bottom}, {block.centre, elbow}, {middle, elbow}}, Ink::rule,
                        page.u(0.8));
        }
        for (std::size_t i = 0; i < block.lines.size(); ++i)
            page.label(block.lines[i], middle, block_top + size + static_cast<double>(i) * line_height, size,
                       i == 0 ? Ink::text : Ink::faint_text, Align::centre, i == 0);
        bottom = std::max(bottom, block_top + block_height);
    }
    return bottom;
}

// Draws one signal in a row of fixed height, its name left of the axis and its detail above the
// high level. The pulses must be in ascending order without overlap, since a signal of known level
// is drawn as a single line through all of them.
void pulse_row(Page& page, const SignalRow& row, const std::vector<Interval>& pulses) {
    const double top = page.y;
    const double high = top + page.u(PULSE_TOP), low = top + page.u(PULSE_BOTTOM);
    const double size = page.u(SMALL_SIZE);
    page.label(fitted(page, row.name, size, true, page.axis_left - page.margin - page.u(6)), page.margin,
               (high + low) / 2 + size / 3, size, Ink::text, Align::left, true);
    const double first = pulses.empty() ? page.axis_left : pulses.front().from;
    const double detail_width = page.measure(row.detail, size, false);
    // The detail starts over the first pulse, but moves left when it would run past the axis's
    // right end; one longer than the whole axis starts at its left end and is cut.
    const double detail_x = std::clamp(first, page.axis_left, std::max(page.axis_left, page.axis_right - detail_width));
    page.label(fitted(page, row.detail, size, false, page.axis_right - detail_x), detail_x, high - page.u(5), size,
               Ink::faint_text);
    const double line = page.u(1.6);
    // With no known idle level the line stays half-way, and each pulse is a dashed rectangle that
    // reaches both levels.
    if (row.level == PulseLevel::unknown) {
        const double middle = (high + low) / 2;
        page.stroke({{page.axis_left, middle}, {page.axis_right, middle}}, Ink::signal, line);
        for (const Interval& pulse : pulses)
            page.stroke({{pulse.from, high}, {pulse.to, high}, {pulse.to, low}, {pulse.from, low}, {pulse.from, high}},
                        Ink::signal, line, true);
    } else {
        // Idle and pulsed levels swap with the polarity, so one loop draws both kinds.
        const double idle = row.level == PulseLevel::high ? low : high;
        const double pulsed = row.level == PulseLevel::high ? high : low;
        std::vector<Point> points{{page.axis_left, idle}};
        for (const Interval& pulse : pulses) {
            points.insert(points.end(), {{pulse.from, idle}, {pulse.from, pulsed}, {pulse.to, pulsed}, {pulse.to, idle}});
        }
        points.push_back({page.axis_right, idle});
        page.stroke(std::move(points), Ink::signal, line);
    }
    // Counted from the row's top, so rows stay evenly spaced whatever they hold.
    page.y = top + page.u(ROW_HEIGHT);
}

}  // namespace dcftool
