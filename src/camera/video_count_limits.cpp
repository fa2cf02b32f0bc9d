/*
 * Chooses one capability option from the video flags, then reads the limit it holds. A table per
 * limit gives the option of each video kind, and one shared selection tests the flags in a fixed
 * order, so multiples and vertical totals follow the same precedence. The clamp minimum takes its
 * own path, from the pixel clock and a three-value list.
 */
#include "camera/video_count_limits.hpp"

#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// One option per video kind, for the rules where the first kind whose flag
// is 1 chooses the option; -1 where the kind has none.
struct KindOptions {
    // The one field that may hold -1: the others are returned untested, so a -1 there would reach
    // the caller as an option number.
    int digital;
    int mono;
    int mono_high_speed;  // monochrome with alternated acquisition
    int composite;
    int rgb;
    int svideo;
    int yuv;
};

constexpr KindOptions horizontal_multiples{
    opt::HACT_MULTV_ON_DIG,  opt::HACT_MULTV_ON_MONO, opt::HACT_MULTV_ON_MONOHI,
    opt::HACT_MULTV_ON_CCOL, opt::HACT_MULTV_ON_RGB,  opt::HACT_MULTV_ON_SVID,
    opt::HACT_MULTV_ON_YUV,
};

constexpr KindOptions vertical_multiples{
    opt::VACT_MULTV_ON_DIG,  opt::VACT_MULTV_ON_MONO, opt::VACT_MULTV_ON_MONOHI,
    opt::VACT_MULTV_ON_CCOL, opt::VACT_MULTV_ON_RGB,  opt::VACT_MULTV_ON_SVID,
    opt::VACT_MULTV_ON_YUV,
};

constexpr KindOptions vertical_totals{
    -1,                    opt::VTOT_ARR_ON_MONO, opt::VTOT_ARR_ON_MONOHI,
    opt::VTOT_ARR_ON_CCOL, opt::VTOT_ARR_ON_RGB,  opt::VTOT_ARR_ON_SVID,
    opt::VTOT_ARR_ON_YUV,
};

// A kind without option is left out of the choice, not a choice of none.
std::optional<int> option_for_kind(const ValueSet& values, const KindOptions& options) {
    auto is_set = [&](int parameter) { return values[parameter].value == 1; };
    // With VDC_DIG and VDC_MONO both 1, the multiples take the digital option, while the totals,
    // holding -1 here, go on to the monochrome one.
    if (options.digital >= 0 && is_set(gp::VDC_DIG)) return options.digital;
    if (is_set(gp::VDC_MONO))
        return is_set(gp::VDC_ALT_GRAB) ? options.mono_high_speed : options.mono;
    if (is_set(gp::VDC_C_COLOR)) return options.composite;
    if (is_set(gp::VDC_RGB_COL)) return options.rgb;
    if (is_set(gp::VDC_SVID)) return options.svideo;
    if (is_set(gp::VDC_YUVVID)) return options.yuv;
    return std::nullopt;
}

std::uint32_t multiple_for_kind(const ValueSet& values, const KindOptions& options) {
    const std::optional<int> option = option_for_kind(values, options);
    // Without a kind the multiple is 1, which every count satisfies.
    return option ? option_value(*option) : 1;
}

}  // namespace

std::uint32_t horizontal_multiple(const ValueSet& values) {
    return multiple_for_kind(values, horizontal_multiples);
}

std::uint32_t vertical_multiple(const ValueSet& values) {
    return multiple_for_kind(values, vertical_multiples);
}

bool is_multiple(std::uint32_t value, std::uint32_t m) {
    if (m == 0) return value == 0;
    // In 64 bits the quotient of -2^31 by -1 exists, so nothing traps.
    const std::int64_t dividend = static_cast<std::int32_t>(value);
    // Both operands are read as signed: 4294967295 becomes -1, so it is no multiple of 3 although
    // the unsigned number is.
    const std::int64_t divisor = static_cast<std::int32_t>(m);
    return dividend % divisor == 0;
}

std::optional<int> vertical_total_option(const ValueSet& values) {
    return option_for_kind(values, vertical_totals);
}

std::optional<std::uint32_t> clamp_minimum(const ValueSet& values) {
    const double v1 = option_list_value(opt::CLAMP_TIMING_MIN, 1);
    const double v2 = option_list_value(opt::CLAMP_TIMING_MIN, 2);
    const double v3 = option_list_value(opt::CLAMP_TIMING_MIN, 3);
    if (v2 == v1) return std::nullopt;
    const double frequency = values[gp::PCK_FREQ].value;
    // With V1 = 1, V2 = 3, V3 = 4 and 25000000 Hz this is 25000000 * 2000 * 1e-9 = 50 clocks; a
    // fraction is cut off below.
    const float clocks = static_cast<float>(frequency * ((v3 * 1000) / (v2 - v1)) * 0.000000001);
    if (!(clocks > 0)) return 0;
    // 2^32 is exact as a float and UINT32_MAX is not; a cast from this value up would be
    // undefined.
    if (clocks >= 4294967296.0f) return UINT32_MAX;
    return static_cast<std::uint32_t>(clocks);
}

}  // namespace grabtune
