/*
 * Turns a camera description into the texts and numbers a picture is drawn from: title lines, a
 * horizontal and an optional vertical axis, signal rows, exposure timers, grab trigger and active
 * window. picture_facts runs the helpers over one ValueSet that they only read, and they append to
 * a shared list of notes what cannot be drawn or does not add up. The order counts: the horizontal
 * total gives the line duration for the vertical axis, and both axes must stand before the sync
 * signals and the window are worked out. Choice texts come from value_texts, so relabelled
 * variants appear under the product's names.
 */
#include "picture/facts.hpp"

#include <cstdio>
#include <initializer_list>

#include "camera/rule_helpers.hpp"
#include "editor/exposure_timers.hpp"
#include "editor/pixel_clock_form.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/sync_common.hpp"
#include "editor/timing_arithmetic.hpp"
#include "editor/value_text_slots.hpp"
#include "model/value_texts.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

constexpr const char* SEPARATOR = " \u00b7 ";  // a middle dot between facts
constexpr std::size_t SECONDS_WIDTH = 13;    // as the exposure form shows seconds

// The form's text of the first flag of a group that is 1, or of `otherwise`.
std::string first_set(const ValueSet& values, std::initializer_list<ChoicePair> flags, int otherwise = vt::UNKNOWN) {
    // The span looks into the initializer list's own storage, which lasts for this call. Trimming
    // as text_of does lets video_line compare the two results.
    return ui::trim_right(flag_text(values, std::span<const ChoicePair>(flags.begin(), flags.size()), otherwise));
}

std::string text_of(int slot) { return ui::trim_right(value_texts[slot]); }

// The positive flag is asked first, so it wins when both are set; with neither the level stays
// unknown.
PulseLevel level_of(const ValueSet& values, int positive, int negative) {
    if (flag_set(values, positive)) return PulseLevel::high;
    if (flag_set(values, negative)) return PulseLevel::low;
    return PulseLevel::unknown;
}

// Format first, then polarity; each half falls back to the UNKNOWN text independently of the
// other.
std::string format_and_polarity(const ValueSet& values, int ttl, int rs422, int positive, int negative) {
    return first_set(values, {{ttl, vt::TTL}, {rs422, vt::RS_422}}) + ", " +
           first_set(values, {{positive, vt::POS_EDGE_TRIG}, {negative, vt::NEG_EDGE_TRIG}});
}

std::string fixed(double number, int decimals) {
    char text[48];
    // The number of decimals is passed through the "*": 63.556 with 2 decimals becomes "63.56". A
    // longer result is cut to the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, number);
    return text;
}

// The first of ten product-specific flags that is 1, by its relabelled text.
std::optional<std::string> first_variant(const ValueSet& values, int first_flag, int first_slot) {
    // One k picks both flag and text, so the ten flags and the ten slots must each be numbered
    // without gaps and in the same order. An empty result leaves the fallback to the caller.
    for (int k = 0; k < 10; ++k)
        if (flag_set(values, first_flag + k)) return text_of(first_slot + k);
    return std::nullopt;
}

std::string camera_line(const ValueSet& v) {
    const std::string type = first_set(v, {{gp::CT_AS, vt::AREA_SCAN}, {gp::CT_LS, vt::LINE_SCAN},
                                           {gp::CT_FS, vt::FRAME_SCAN}, {gp::CT_OT, vt::NON_STANDARD_TYPE}});
    // No standard flag at all is read as a non-standard camera, not as an unknown one, hence the
    // fallback of its own.
    const std::string standard = first_set(v, {{gp::VDT_STD_170, vt::RS170A}, {gp::VDT_STD_330, vt::RS330},
                                               {gp::VDT_STD_CCIR, vt::CCIR}, {gp::VDT_STD_NTSC, vt::NTSC},
                                               {gp::VDT_STD_PAL, vt::PAL}},
                                           vt::NON_STANDARD);
    const std::string vertical = first_set(v, {{gp::VDT_NOVERT, vt::NO_VERTICAL}, {gp::VDT_INTERL, vt::INTERLACED},
                                               {gp::VDT_NINTRL, vt::NON_INTERLACED}});
    return "Camera: " + type + SEPARATOR + standard + ", " + vertical;
}

std::string video_line(const ValueSet& v) {
    if (flag_set(v, gp::VDC_DIG)) {
        std::string width = first_set(v, {{gp::VDC_D_WD0, vt::BITS_8}, {gp::VDC_D_WD1, vt::BITS_16},
                                          {gp::VDC_D_WD2, vt::BITS_24}, {gp::VDC_D_WD3, vt::BITS_32},
                                          {gp::VDC_D_WD4, vt::BITS_64}},
                                      vt::UNUSED);
        // UNUSED marks that none of the five fixed widths is set. Only then are the ten
        // product-specific widths asked, and UNKNOWN is what remains when they are all 0 too.
        if (width == text_of(vt::UNUSED))
            width = first_variant(v, gp::VDC_D_WD5, vt::BITS_OTHER_A).value_or(text_of(vt::UNKNOWN));
        return "Video signal: " + text_of(vt::DIGITAL_VIDEO) + ", " +
               first_set(v, {{gp::VDC_TTL, vt::TTL}, {gp::VDC_422, vt::RS_422}}) + ", " + width;
    }
    // The input channel is named only for analog video; the digital branch has returned before
    // this.
    return "Video signal: " +
           first_set(v, {{gp::VDC_MONO, vt::MONOCHROME}, {gp::VDC_C_COLOR, vt::COMPOSITE_COLOR},
                         {gp::VDC_RGB_COL, vt::RGB_COLOR}, {gp::VDC_SVID, vt::SVHS}, {gp::VDC_YUVVID, vt::YUV}}) +
           " on input " + std::to_string(v[gp::VDC_IN_CH].value);
}

// Who makes the pixel clock, in the pixel clock form's words; with no clock
// exchanged and the camera's sync, the digitizer's PLL makes it.
std::string pixel_clock_line(const ValueSet& v) {
    std::string source = clock_source_text(v);
    // The remark needs both conditions: with another clock source, or with the digitizer making
    // the sync, the source text stands alone.
    if (source == CLOCK_SOURCES[0].text && camera_generates_sync(v)) source += " (digitizer PLL on the camera's sync)";
    return "Pixel clock: " + frequency_text(v[gp::PCK_FREQ].value) + ", external clock signal " + source;
}

std::string sync_line(const ValueSet& v) {
    std::string text = "Synchronisation: " + first_set(v, {{gp::SYC_DIG, vt::DIGITAL}, {gp::SYC_ANA, vt::ANALOG}}) +
                       ", " +
                       first_set(v, {{gp::SYC_MD_CSYN, vt::CSYNC}, {gp::SYC_MD_HVSY, vt::HSYNC_AND_VSYNC},
                                     {gp::SYC_MD_HSYN, vt::HSYNC_ONLY}, {gp::SYC_MD_VSYN, vt::VSYNC_ONLY}});
    // Composite or separate is a property of analog sync only, so digital sync leaves it out even
    // if one of the flags is set.
    if (flag_set(v, gp::SYC_ANA)) text += ", " + first_set(v, {{gp::SYC_COMP, vt::COMPOSITE}, {gp::SYC_SEP, vt::SEPARATE}});
    if (flag_set(v, gp::SYC_EXT_VSY)) text += ", external vsync";
    if (flag_set(v, gp::SYC_BLK)) text += ", block sync";
    // With the camera's sync the line ends here; the latency is stated only when the digitizer
    // makes the sync and the camera answers to it.
    if (camera_generates_sync(v)) return text + ", source " + text_of(vt::CAMERA);
    return text + ", source " + text_of(vt::DIGITIZER) + ", camera latency " +
           std::to_string(v[gp::SYC_CAM_LATENCY].value) + " pclk";
}

// Reads the counts, so they must be filled in first. Each segment gets its name, its duration and
// its count, in that order; a rate of 0 leaves the duration out, which is how the vertical axis
// gets labels in lines only.
void timing_labels(TimingAxis& axis, const char* unit, long double per_usec) {
    constexpr const char* names[SEGMENT_COUNT] = {"sync", "back porch", "active", "front porch"};
    for (int s = 0; s < SEGMENT_COUNT; ++s) {
        axis.labels[s] = {names[s]};
        if (per_usec > 0) axis.labels[s].push_back(fixed(duration_usec(axis.counts[s], per_usec), 2) + " \u00b5s");
        axis.labels[s].push_back(std::to_string(axis.counts[s]) + " " + unit);
    }
}

// A stated total the segments do not add up to: the axis follows the
// segments.
void check_total(const TimingAxis& axis, const ValueSet& v, int stated, std::vector<std::string>& notes) {
    // Nothing is corrected, only noted. A stated total of 800 with segments 64, 80, 640 and 0
    // gives a note naming 800 and 784, and the axis keeps 784.
    if (v[stated].value == axis.total) return;
    notes.push_back(std::string(general_parameter_name(stated)) + " is " + std::to_string(v[stated].value) +
                    " but the segments add up to " + std::to_string(axis.total) + ": drawn from the segments");
}

TimingAxis horizontal_axis(const ValueSet& v, std::vector<std::string>& notes) {
    TimingAxis axis;
    // This order must match the segment names in timing_labels and the positions 0 to 2 that
    // window_facts reads as sync, back porch and active.
    axis.counts = {v[gp::VDT_HSYNC].value, v[gp::VDT_HBPORCH].value, v[gp::VDT_HACTIVE].value,
                   v[gp::VDT_HFPORCH].value};
    axis.total = count_total(axis.counts);
    const long double per_usec = pixels_per_usec(v[gp::PCK_FREQ].value);
    timing_labels(axis, "pclk", per_usec);
    axis.heading = "Horizontal line: " + std::to_string(axis.total) + " pclk";
    // The rate is the divisor below, and a line of length 0 has no frequency, so both must be
    // above 0. For example, 800 pclk at 12.5 per microsecond last 64.00 µs.
    if (per_usec > 0 && axis.total > 0) {
        const double usec = static_cast<double>(axis.total / per_usec);
        axis.heading += ", " + fixed(usec, 2) + " \u00b5s, " + frequency_text(line_frequency_hz(usec));
    }
    if (per_usec <= 0)
        notes.push_back(std::string("pixel clock 0 Hz: no durations in \u00b5s and no frequencies") +
                        (axis.total > 0 ? "; the line is drawn in pixel clocks" : ""));
    // A total of 0 gets this one note and is not compared with the stated total as well.
    if (axis.total == 0) notes.push_back("horizontal total 0: no line period to draw");
    else check_total(axis, v, gp::VDT_HTOTAL, notes);
    return axis;
}

// The frame's heading: its lines, and its frame and field rates when the
// line has a duration. The vertical counts are those of a whole frame.
std::string frame_heading(const ValueSet& v, std::uint64_t lines, double line_usec) {
    const bool interlaced = flag_set(v, gp::VDT_INTERL);
    std::string text = "Vertical frame: " + std::to_string(lines) + " lines";
    // An odd number of lines leaves half a line per field: 525 gives "262.5", while 480 gives
    // "240" without a decimal.
    if (interlaced) text += " in 2 fields of " + fixed(lines / 2.0, lines % 2 ? 1 : 0);
    // The count arrives in 64 bits and frame_frequency_hz takes 32. Above COUNT_LIMIT the rate
    // counts as 0, and the heading then names neither frame nor field rate.
    const double frame_hz = lines <= COUNT_LIMIT ? frame_frequency_hz(static_cast<std::uint32_t>(lines), line_usec) : 0;
    if (frame_hz > 0) {
        text += ", " + frequency_text(frame_hz) + " frame";
        // Two fields make one frame, so a frame rate of 25 Hz means 50 fields per second.
        if (interlaced) text += ", " + frequency_text(2 * frame_hz) + " field";
    }
    return text + " (" + first_set(v, {{gp::VDT_INTERL, vt::INTERLACED}, {gp::VDT_NINTRL, vt::NON_INTERLACED}}) + ")";
}

TimingAxis vertical_axis(const ValueSet& v, double line_usec, std::vector<std::string>& notes) {
    TimingAxis axis;
    axis.counts = {v[gp::VDT_VSYNC].value, v[gp::VDT_VBPORCH].value, v[gp::VDT_VACTIVE].value,
                   v[gp::VDT_VFPORCH].value};
    axis.total = count_total(axis.counts);
    // The rate of 0 suppresses durations per segment; the line duration is used only for the rates
    // in the heading.
    timing_labels(axis, "lines", 0);
    axis.heading = frame_heading(v, axis.total, line_usec);
    if (axis.total == 0) notes.push_back("vertical total 0: no frame to draw");
    else check_total(axis, v, gp::VDT_VTOTAL, notes);
    return axis;
}

// The digital sync signals the description sets as inputs or outputs of
// the digitizer: hsync and csync are timed on the line, vsync on the frame.
void sync_signals(const ValueSet& v, PictureFacts& facts) {
    // The loop index serves both this list and sync_groups and is compared with VSYNC_GROUP and
    // CSYNC_GROUP, so all of them must agree on the order.
    constexpr int names[] = {vt::HSYNC, vt::VSYNC, vt::CSYNC};
    for (int g = 0; g < 3; ++g) {
        const SyncGroup& group = sync_groups[g];
        const std::string name = text_of(names[g]);
        // Only a signal the sync mode relies on earns this note; an unused group without a
        // direction is passed over silently.
        if (is_camera_group(v, g) && !flag_set(v, group.in.direction) && !flag_set(v, group.out.direction))
            facts.notes.push_back(name + " is used by the sync mode but is neither an input nor an output");
        // Input and output are looked at separately, so a group with both flags set yields two
        // rows, the input first.
        for (const SyncSide* side : {&group.in, &group.out}) {
            if (!flag_set(v, side->direction)) continue;
            SignalRow row{name + " " + text_of(side == &group.in ? vt::INPUT : vt::OUTPUT),
                          format_and_polarity(v, side->ttl, side->rs422, side->positive, side->negative),
                          level_of(v, side->positive, side->negative)};
            // Serration and equalization are described on the csync output alone.
            if (g == CSYNC_GROUP && side == &group.out) {
                if (flag_set(v, gp::VDT_SER)) row.detail += ", serration";
                if (flag_set(v, gp::VDT_EQU)) row.detail += ", equalization";
            }
            // Needs the axes already built: a vsync row has no place when the description has no
            // vertical timing, and becomes a note instead.
            if (g != VSYNC_GROUP) facts.horizontal.signals.push_back(row);
            else if (facts.vertical) facts.vertical->signals.push_back(row);
            else facts.notes.push_back(row.name + " cannot be drawn without vertical timing");
        }
    }
    // Analog sync has no polarity flags here, so the row is given a low pulse outright. Composite
    // analog sync gets no row; picture_facts reports it as sync_on_video.
    if (flag_set(v, gp::SYC_ANA) && flag_set(v, gp::SYC_SEP))
        facts.horizontal.signals.push_back({"analog sync", "separate from the video", PulseLevel::low});
}

std::string timer_label(int name_slot, std::uint32_t periods, double hz) {
    std::string text = text_of(name_slot) + ": ";
    // Without a clock the seconds are left out and the label gives the clock periods alone.
    if (hz > 0) text += seconds_text(duration_of(periods, hz), SECONDS_WIDTH) + " s, ";
    return text + std::to_string(periods) + " clk";
}

// A trigger starts a delay (when the output is delayed) and then the
// pulse; a periodic signal spends T0 at its idle level and T1 pulsing, as
// the exposure form names its timers.
void exposure_timers(const ValueSet& v, ExposureFacts& exposure, double hz) {
    // Position 0 names T0 and position 1 names T1. The starting pair fits a periodic output that
    // idles low and pulses high.
    int names[2] = {vt::T_LOW, vt::T_HIGH};
    if (exposure.triggered) {
        names[0] = vt::T_DELAY;
        names[1] = vt::T_PULSE_WIDTH;
    } else if (flag_set(v, gp::EXP_OUT_NEG)) {
        // A negative output idles high and pulses low, so the names change places. A triggered
        // output never gets here: its timers are a delay and a pulse width whatever the polarity.
        names[0] = vt::T_HIGH;
        names[1] = vt::T_LOW;
    }
    // T0 of a triggered output without delay is not read, and timers[0] stays as it was
    // initialised.
    const bool first_applies = !exposure.triggered || flag_set(v, gp::EXP_OUT_DLYD);
    if (first_applies) exposure.timers[0] = {v[gp::EXP_OUT_T0].value, timer_label(names[0], v[gp::EXP_OUT_T0].value, hz)};
    exposure.timers[1] = {v[gp::EXP_OUT_T1].value, timer_label(names[1], v[gp::EXP_OUT_T1].value, hz)};
}

// The exposure form's trigger source text: the first of the 24 source
// flags that is 1, the product's relabelled variants after the four named
// ones; and whether it is an external signal, which has a format and a
// polarity.
std::string trigger_source(const ValueSet& v, bool& external) {
    // Set on every path, so the caller's earlier value does not matter. The named external signal
    // and the external variants make it true; the other sources leave it false.
    external = flag_set(v, gp::EXP_MD_EXT);
    if (external) return text_of(vt::EXTERN_SIGNAL);
    if (flag_set(v, gp::EXP_MD_HSY)) return text_of(vt::HSYNC);
    if (flag_set(v, gp::EXP_MD_VSY)) return text_of(vt::VSYNC);
    if (flag_set(v, gp::EXP_MD_SW)) return text_of(vt::SOFTWARE);
    if (auto label = first_variant(v, gp::EXP_MD_EXT_OTH0, vt::EXP_TRG_EXT_A)) {
        external = true;
        return *label;
    }
    return first_variant(v, gp::EXP_MD_INT_OTH0, vt::EXP_TRG_INT_A).value_or(text_of(vt::UNKNOWN));
}

std::string exposure_heading(const ValueSet& v, double hz) {
    std::string text = "Exposure: " + first_set(v, {{gp::EXP_MD_PERD, vt::PERIODIC}, {gp::EXP_MD_W_TRG, vt::ON_TRIGGER_EVENT}}) +
                       ", clock " + frequency_text(hz) + " (" +
                       first_set(v, {{gp::EXP_SYN_CLK, vt::SYNC_TO_PIXEL_CLOCK}, {gp::EXP_ASY_CLK, vt::ASYNC_TO_PIXEL_CLOCK}});
    // The heading shows the factor that exponent_factor makes of the divider field, not the field
    // itself.
    if (flag_set(v, gp::EXP_CLK_DVED)) text += ", divided by " + std::to_string(exponent_factor(v[gp::EXP_CLK_DIVF].value));
    return text + ")";
}

std::optional<ExposureFacts> exposure_facts(const ValueSet& v, std::vector<std::string>& notes) {
    // One of the three is enough to describe an exposure; with no clock and no mode there is
    // nothing to draw and no note either.
    if (!exposure_clock_set(v) && !flag_set(v, gp::EXP_MD_PERD) && !flag_set(v, gp::EXP_MD_W_TRG)) return std::nullopt;
    ExposureFacts exposure;
    exposure.triggered = flag_set(v, gp::EXP_MD_W_TRG);
    // The clock is computed only when one is chosen; 0 stands for none and makes the headings and
    // timers do without seconds.
    const double hz = exposure_clock_set(v) ? exposure_clock(v) : 0;
    exposure.heading = exposure_heading(v, hz);
    if (exposure.triggered) {
        bool external = false;
        // trigger_source sets external while the row is being built, so the flag can be tested
        // only after this line. An internal or software trigger keeps its unknown level, having no
        // signal format.
        SignalRow trigger{"trigger", trigger_source(v, external), PulseLevel::unknown};
        if (external) {
            trigger.detail += ", " + format_and_polarity(v, gp::EXP_TRG_TTL, gp::EXP_TRG_422, gp::EXP_TRG_POS, gp::EXP_TRG_NEG);
            trigger.level = level_of(v, gp::EXP_TRG_POS, gp::EXP_TRG_NEG);
        }
        exposure.trigger = trigger;
    }
    exposure.output = {"exposure", format_and_polarity(v, gp::EXP_OUT_TTL, gp::EXP_OUT_422, gp::EXP_OUT_POS, gp::EXP_OUT_NEG),
                       level_of(v, gp::EXP_OUT_POS, gp::EXP_OUT_NEG)};
    exposure_timers(v, exposure, hz);
    // Written as a negation so that a clock that is not a number also counts as missing.
    if (!(hz > 0)) notes.push_back("exposure clock 0 Hz: the exposure timers are drawn in clock periods, without seconds");
    // Added in 64 bits because two large counts could wrap to 0 in 32: 0x80000000 twice would look
    // like no pulse.
    if (std::uint64_t{exposure.timers[0].periods} + exposure.timers[1].periods == 0)
        notes.push_back("exposure timers 0: no exposure pulse to draw");
    return exposure;
}

std::optional<SignalRow> grab_trigger(const ValueSet& v) {
    if (!flag_set(v, gp::GRB_MD_W_TRG)) return std::nullopt;
    // The row starts out unknown and stays so when grabbing waits for a trigger but neither the
    // software nor the hardware flag is set.
    SignalRow row{"grab trigger", text_of(vt::UNKNOWN), PulseLevel::unknown};
    if (flag_set(v, gp::GRB_MD_SW_TRG)) {
        row.detail = text_of(vt::SOFTWARE);
    } else if (flag_set(v, gp::GRB_MD_HW_TRG)) {
        // A hardware trigger without a variant flag still shows its format and polarity after the
        // UNKNOWN text.
        row.detail = first_variant(v, gp::GRB_HWTRG_OTH0, vt::GRB_TRG_EXT_A).value_or(text_of(vt::UNKNOWN)) + ", " +
                     format_and_polarity(v, gp::GRB_TRG_TTL, gp::GRB_TRG_422, gp::GRB_TRG_POS, gp::GRB_TRG_NEG);
        row.level = level_of(v, gp::GRB_TRG_POS, gp::GRB_TRG_NEG);
    }
    return row;
}

// Without vertical timing the window is the active part of the lines
// grabbed, one under the other.
WindowFacts window_facts(const PictureFacts& facts, const ValueSet& values, std::vector<std::string>& notes) {
    WindowFacts window;
    const SegmentCounts& h = facts.horizontal.counts;
    window.frame_width = facts.horizontal.total;
    // The active part begins after sync and back porch: counts 64, 80, 640 and 16 put the window
    // at 144 with width 640 in a line of 800. The sum is widened first so that it cannot wrap.
    window.left = std::uint64_t{h[0]} + h[1];
    window.width = h[2];
    if (facts.vertical) {
        const SegmentCounts& v = facts.vertical->counts;
        window.frame_height = facts.vertical->total;
        window.top = std::uint64_t{v[0]} + v[1];
        window.height = v[2];
    } else {
        // The window then fills the whole height, as there is no blanking above or below it to
        // count.
        window.frame_height = window.height = values[gp::VDT_VACTIVE].value;
    }
    window.heading = "Active window: " + std::to_string(window.width) + " x " + std::to_string(window.height) +
                     " of " + std::to_string(window.frame_width) + " x " + std::to_string(window.frame_height);
    // A zero in either direction gives one note, and the window is still returned with its
    // numbers.
    if (window.width == 0 || window.height == 0) notes.push_back("the active window is empty");
    return window;
}

}  // namespace

PictureFacts picture_facts(const ProductModel& model, const std::optional<std::string>& dcf_name) {
    const ValueSet& v = model.general_parameters;
    PictureFacts facts;
    // Names and comments that come from files, like the DCF name, pass through ui::visible_text
    // before they are shown.
    facts.title = ui::visible_text(model.product_name + "  (" + model.product_id + ")");
    const std::string dcf = dcf_name ? ui::visible_text(*dcf_name) : "none, the product's defaults";
    facts.title_lines = {"DCF: " + dcf, "Comment: " + ui::visible_text(model.dcf_comment), camera_line(v), video_line(v),
                         pixel_clock_line(v)};
    facts.sync_line = sync_line(v);
    facts.digital_video = flag_set(v, gp::VDC_DIG);
    facts.sync_on_video = flag_set(v, gp::SYC_ANA) && flag_set(v, gp::SYC_COMP);
    facts.horizontal = horizontal_axis(v, facts.notes);
    // With this flag facts.vertical stays empty, which sync_signals and window_facts test to
    // choose their way without a frame.
    if (flag_set(v, gp::VDT_NOVERT)) {
        facts.no_vertical_text = "Vertical frame: " + text_of(vt::NO_VERTICAL) + ", no frame axis";
    } else {
        const long double per_usec = pixels_per_usec(v[gp::PCK_FREQ].value);
        // 0 stands for an unknown line duration and also avoids dividing by a rate of 0.
        const double line_usec = per_usec > 0 ? static_cast<double>(facts.horizontal.total / per_usec) : 0;
        facts.vertical = vertical_axis(v, line_usec, facts.notes);
    }
    sync_signals(v, facts);
    facts.exposure = exposure_facts(v, facts.notes);
    facts.grab_trigger = grab_trigger(v);
    facts.window = window_facts(facts, v, facts.notes);
    return facts;
}

}  // namespace dcftool
