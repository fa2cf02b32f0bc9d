/*
 * Builds the scene from top to bottom with one cursor, page.y: each section starts drawing there
 * and leaves it where the next may begin. picture_scene fixes the order of the sections and closes
 * with the height and the background, which need the final cursor. Time axes get their positions
 * from segment_spans, so the waveform, the segment boxes and the sync pulses below them share the
 * same edges. Because a scene paints boxes before strokes and labels, a section may add a box
 * after the text that lies on it.
 */
#include "picture/layout.hpp"

#include <algorithm>
#include <cmath>

#include "picture/page.hpp"

namespace dcftool {

namespace {

constexpr double SECTION_GAP = 18;
constexpr double PANEL_PADDING = 12;
constexpr double BAND_HEIGHT = 16;
constexpr double WINDOW_MOST_HEIGHT = 280;
// Indexed by segment, so the order must match that of SegmentCounts: sync, back porch, active,
// front porch.
constexpr Ink SEGMENT_INKS[SEGMENT_COUNT] = {Ink::sync, Ink::back_porch, Ink::active, Ink::front_porch};

// A panel of text lines on a tinted box across the page: the first line
// bold and `first_size`, the others wrapped.
void text_panel(Page& page, const std::string& first, double first_size, const std::vector<std::string>& lines,
                Ink fill) {
    const double pad = page.u(PANEL_PADDING);
    const double room = page.content_width() - 2 * pad;
    const double size = page.u(TEXT_SIZE);
    const double top = page.y;
    // A label's y is its baseline, so the first line sits its own size below the padding; each
    // later one goes down by the body size times LINE_SPACING.
    double baseline = top + pad + first_size;
    page.label(fitted(page, first, first_size, true, room), page.margin + pad, baseline, first_size, Ink::text,
               Align::left, true);
    // Each entry starts on a new line of its own, and wrapped splits it further where it exceeds
    // the room.
    for (const std::string& line : lines)
        for (const std::string& part : wrapped(page, line, size, room)) {
            baseline += size * LINE_SPACING;
            page.label(part, page.margin + pad, baseline, size);
        }
    // The box can only be added now, since its height depends on how many lines the wrapping gave.
    const double bottom = baseline + pad;
    page.box(page.margin, top, page.content_width(), bottom - top, fill);
    page.y = bottom + page.u(SECTION_GAP);
}

// One faint line that is cut with an ellipsis rather than wrapped, so it takes the same height
// whatever the text.
void text_line(Page& page, const std::string& text) {
    const double size = page.u(TEXT_SIZE);
    page.y += size;
    page.label(fitted(page, text, size, false, page.content_width()), page.margin, page.y, size, Ink::faint_text);
    page.y += page.u(8);
}

// The video over one axis, as a data sheet draws it: the sync tip below the
// blanking level when the sync rides on the video, the porches at blanking
// level, and the active part as a grey staircase (analog video, along a
// line), a block of video lines (along a frame), or a bus of pixel data
// (digital video).
void video_waveform(Page& page, const std::array<Span, SEGMENT_COUNT>& spans, bool sync_tip, bool digital,
                    bool frame) {
    const double top = page.y + page.u(6);
    // y grows downwards: white is the top level, blanking lies 30 units below it and the sync tip
    // 14 below that.
    const double white = top, blank = top + page.u(30), tip = top + page.u(44);
    const double line = page.u(1.6);
    const double size = page.u(SMALL_SIZE);
    page.label(digital ? "pixel data" : "video", page.margin, blank - page.u(4), size, Ink::text, Align::left, true);
    const double sync_end = spans[0].x + spans[0].width;
    const double active = spans[2].x, active_end = spans[2].x + spans[2].width;
    // The line rests at blanking level for analog video, and half-way between the two levels for
    // the digital bus, so that the bus can open to both sides.
    const double rest = digital ? (white + blank) / 2 : blank;
    std::vector<Point> points{{spans[0].x, rest}};
    // The dip goes down at the start of the sync segment and returns to the resting level at its
    // end; without it the line runs flat up to the active part.
    if (sync_tip) points.insert(points.end(), {{spans[0].x, tip}, {sync_end, tip}, {sync_end, rest}});
    points.push_back({active, rest});
    if (digital) {
        // The slope at each end of the bus takes at most a quarter of the active width, so the two
        // never cross: an active part 8 wide gets slopes of at most 2 and keeps at least 4 of flat
        // top.
        const double edge = std::min(page.u(4), spans[2].width / 4);
        // One polyline goes along the top of the bus, back along its bottom to the start, and then
        // through the middle to the right end, where the front porch carries on.
        points.insert(points.end(), {{active + edge, white}, {active_end - edge, white}, {active_end, rest},
                                     {active_end - edge, blank}, {active + edge, blank}, {active, rest},
                                     {active_end, rest}});
    } else if (frame) {
        points.insert(points.end(), {{active, white}, {active_end, white}, {active_end, rest}});
        // The fill lies under the outline although it is added first to another list, as strokes
        // are painted over boxes.
        page.box(active, white, spans[2].width, blank - white, Ink::panel);
    } else {
        constexpr int steps = 5;
        for (int k = 0; k < steps; ++k) {
            // Five equal steps: with 30 units between blanking and white the levels lie 6, 12, 18,
            // 24 and 30 above blanking, so the last step reaches white.
            const double level = blank - (blank - white) * (k + 1) / steps;
            const double x = active + spans[2].width * k / steps;
            // The first point rises from the level of the last point so far, which makes the
            // vertical edge of the step; the flat part comes from the next step's first point, or
            // after the loop from the one at active_end.
            points.insert(points.end(), {{x, points.back().y}, {x, level}});
        }
        points.insert(points.end(), {{active_end, white}, {active_end, rest}});
    }
    points.push_back({spans[3].x + spans[3].width, rest});
    page.stroke(std::move(points), Ink::signal, line);
    // The room for the sync tip is taken even when none is drawn, so the segment boxes keep their
    // distance from the waveform.
    page.y = tip + page.u(10);
}

// The axis's segments as boxes to scale, and under them each segment's
// name and duration.
void segment_band(Page& page, const TimingAxis& axis, const std::array<Span, SEGMENT_COUNT>& spans) {
    const double top = page.y, bottom = top + page.u(BAND_HEIGHT);
    std::vector<LabelBlock> blocks;
    for (int s = 0; s < SEGMENT_COUNT; ++s) {
        // A segment without counts has no width, so it gets neither a box nor a label.
        if (axis.counts[s] == 0) continue;
        page.box(spans[s].x, top, spans[s].width, bottom - top, SEGMENT_INKS[s]);
        blocks.push_back({axis.labels[s], spans[s].x + spans[s].width / 2, bottom});
    }
    // place_label_blocks returns the lower edge of the labels and leaves the cursor alone, so it
    // is moved here.
    page.y = place_label_blocks(page, blocks, bottom + page.u(6)) + page.u(8);
}

// `frame` tells the vertical axis from the horizontal one: it selects the block of lines in the
// waveform and leaves out the sync text, which stands under the line's heading only.
void timing_section(Page& page, const TimingAxis& axis, const PictureFacts& facts, bool frame) {
    page.heading(axis.heading);
    if (!frame) text_line(page, facts.sync_line);
    // Without counts there is nothing to scale, so only the heading and the text remain.
    if (axis.total == 0) {
        page.y += page.u(SECTION_GAP);
        return;
    }
    const auto spans = segment_spans(axis.counts, page.axis_left, page.axis_width());
    video_waveform(page, spans, facts.sync_on_video, facts.digital_video, frame);
    segment_band(page, axis, spans);
    // Every sync signal is drawn with one pulse exactly over the sync segment.
    for (const SignalRow& row : axis.signals) pulse_row(page, row, {{spans[0].x, spans[0].x + spans[0].width}});
    page.y += page.u(SECTION_GAP);
}

// A timer's length as a dimension line with end ticks.
void dimension(Page& page, double from, double to, double y) {
    const double tick = page.u(4);
    page.stroke({{from, y - tick}, {from, y + tick}}, Ink::rule, page.u(1));
    page.stroke({{to, y - tick}, {to, y + tick}}, Ink::rule, page.u(1));
    page.stroke({{from, y}, {to, y}}, Ink::rule, page.u(1));
}

// The exposure on its own time axis: from the trigger's edge (drawn as a
// short pulse, an event without a duration of its own) through the delay
// and the pulse; a periodic signal over two periods.
void exposure_section(Page& page, const PictureFacts& facts) {
    const double start = page.axis_left + 0.08 * page.axis_width();
    // The trigger's edge lies 8% into the axis and is 1.5% of it wide, whatever the timers'
    // lengths.
    const Interval edge{start, start + 0.015 * page.axis_width()};
    // Here the grab trigger must be set, as it is read unchecked; picture_scene calls this only
    // when at least one of the two is.
    if (!facts.exposure) {
        page.heading("Grab: on trigger");
        pulse_row(page, *facts.grab_trigger, {edge});
        page.y += page.u(SECTION_GAP);
        return;
    }
    const ExposureFacts& exposure = *facts.exposure;
    page.heading(exposure.heading);
    // The periods become doubles before they are added, so the sum of two large 32-bit counts
    // cannot wrap.
    const double t0 = exposure.timers[0].periods, t1 = exposure.timers[1].periods, period = t0 + t1;
    std::vector<Interval> pulses, timers;
    if (exposure.triggered) {
        // Delay and pulse together take 84% of the axis after the 8% lead, leaving 8% of idle
        // line. On an axis 800 wide, 1000 and 3000 periods give k = 0.168: the delay runs from 64
        // to 232 and the pulse from 232 to 736.
        const double k = period > 0 ? 0.84 * page.axis_width() / period : 0;
        if (exposure.trigger) pulse_row(page, *exposure.trigger, {edge});
        timers = {{start, start + t0 * k}, {start + t0 * k, start + period * k}};
        // When both timers are zero k is 0 as well, the intervals shrink to a point and the output
        // is drawn idle.
        if (period > 0) pulses.push_back(timers[1]);
    } else {
        // Two periods fill the whole axis. With T0 = 100, T1 = 300 and an axis 800 wide, k is 1
        // and the pulses lie at 100 to 400 and 500 to 800 from its left; only the first period
        // gets dimension lines.
        const double k = period > 0 ? page.axis_width() / (2 * period) : 0;
        const double left = page.axis_left;
        timers = {{left, left + t0 * k}, {left + t0 * k, left + period * k}};
        if (period > 0) pulses = {timers[1], {left + (period + t0) * k, left + 2 * period * k}};
    }
    pulse_row(page, exposure.output, pulses);
    std::vector<LabelBlock> blocks;
    // Taken after the output's row has moved the cursor, so the dimension lines lie beneath that
    // row.
    const double y = page.y;
    for (int t = 0; t < 2; ++t) {
        if (exposure.timers[t].label.empty()) continue;
        dimension(page, timers[t].from, timers[t].to, y);
        blocks.push_back({{exposure.timers[t].label}, (timers[t].from + timers[t].to) / 2, y});
    }
    page.y = place_label_blocks(page, blocks, y + page.u(6)) + page.u(8);
    if (facts.grab_trigger) pulse_row(page, *facts.grab_trigger, {edge});
    page.y += page.u(SECTION_GAP);
}

// The frame as a box to its aspect (a pixel clock as wide as a line is
// high), the active window inside it where its offset puts it.
void window_section(Page& page, const WindowFacts& window) {
    page.heading(window.heading);
    if (window.frame_width == 0 || window.frame_height == 0) return;
    // The smaller ratio fits the frame both ways and keeps its aspect: 780 x 525 in a room of 952
    // x 280 gives min(1.22, 0.533), a box of about 416 x 280.
    const double scale = std::min(page.content_width() / static_cast<double>(window.frame_width),
                                  page.u(WINDOW_MOST_HEIGHT) / static_cast<double>(window.frame_height));
    const double width = static_cast<double>(window.frame_width) * scale;
    const double height = static_cast<double>(window.frame_height) * scale;
    // Boxes are painted in the order they are added, so the frame has to come before the window.
    page.box(page.margin, page.y, width, height, Ink::frame);
    if (window.width > 0 && window.height > 0) {
        const double x = page.margin + static_cast<double>(window.left) * scale;
        const double y = page.y + static_cast<double>(window.top) * scale;
        const double w = window.width * scale, h = window.height * scale;
        page.box(x, y, w, h, Ink::window);
        const double size = page.u(SMALL_SIZE);
        const std::string text = std::to_string(window.width) + " x " + std::to_string(window.height);
        // The size is written inside only where it fits, so that it does not spill over a small
        // window; a third of the text size below the middle puts the baseline where the digits
        // look centred.
        if (page.measure(text, size, false) < w && size < h)
            page.label(text, x + w / 2, y + h / 2 + size / 3, size, Ink::text, Align::centre);
    }
    page.y += height;
}

}  // namespace

// Both edges of a segment come from the running count rather than from adding up widths, so
// rounding does not build up along the axis. Counts of 56, 59, 640 and 25 over a width of 780
// start at 0, 56, 115 and 755.
std::array<Span, SEGMENT_COUNT> segment_spans(const SegmentCounts& counts, double left, double width) {
    std::array<Span, SEGMENT_COUNT> spans{};
    std::uint64_t total = 0;
    // Summed in 64 bits, which four 32-bit counts cannot overflow.
    for (std::uint32_t count : counts) total += count;
    std::uint64_t before = 0;
    for (int s = 0; s < SEGMENT_COUNT; ++s) {
        const double from = total ? width * static_cast<double>(before) / static_cast<double>(total) : 0;
        before += counts[s];
        const double to = total ? width * static_cast<double>(before) / static_cast<double>(total) : 0;
        spans[s] = {left + from, to - from};
    }
    return spans;
}

Scene picture_scene(const PictureFacts& facts, double width, const TextWidth& text_width) {
    Page page(width, text_width);
    page.y = page.margin;
    text_panel(page, facts.title, page.u(TITLE_SIZE), facts.title_lines, Ink::panel);
    if (!facts.notes.empty()) text_panel(page, "Not drawn as described", page.u(TEXT_SIZE), facts.notes, Ink::note_panel);
    timing_section(page, facts.horizontal, facts, false);
    if (facts.vertical) {
        timing_section(page, *facts.vertical, facts, true);
    } else {
        page.heading(facts.no_vertical_text);
        page.y += page.u(SECTION_GAP);
    }
    // One section serves both signals, so either of them is enough to call for it.
    if (facts.exposure || facts.grab_trigger) exposure_section(page, facts);
    window_section(page, facts.window);
    Scene scene = std::move(page.scene);
    // Rounded up to a whole number, so the bottom margin is never cut short; the cursor remains
    // usable after the scene is moved out.
    scene.height = std::ceil(page.y + page.margin);
    // The background needs the final height, so it is made last but put in front of the other
    // boxes, or it would cover them.
    scene.boxes.insert(scene.boxes.begin(), Box{0, 0, scene.width, scene.height, Ink::paper});
    return scene;
}

}  // namespace dcftool
