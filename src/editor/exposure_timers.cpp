#include "editor/exposure_timers.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "camera/rule_helpers.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"

namespace grabtune {

namespace {

constexpr double COUNT_LIMIT = 4294967296.0;  // the first count past 32 bits

// A duration typed in decimal is seldom exact in binary: 0.000249 s at
// 1 MHz multiplies to 248.99999999999997. A product this close below a whole
// number is that number; a real fraction of a period is far larger.
constexpr double PRODUCT_TOLERANCE = 8 * DBL_EPSILON;

// `value` in fixed notation rounded to `digits` significant digits, without
// trailing zeros; empty when that shows no digit of a value that is not 0.
std::string fixed_text(double value, int digits) {
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(digits - 1 - exponent, 0, 300), value);
    std::string fixed = text;
    if (fixed.find('.') != std::string::npos) {
        fixed.erase(fixed.find_last_not_of('0') + 1);
        if (fixed.back() == '.') fixed.pop_back();
    }
    return fixed.find_first_of("123456789") == std::string::npos && value != 0 ? std::string() : fixed;
}

}  // namespace

bool exposure_clock_set(const ValueSet& values) {
    return values[gp::EXP_SYN_CLK].value == 1 || values[gp::EXP_ASY_CLK].value == 1;
}

double exposure_base_clock(const ValueSet& values) {
    // The synchronous flag is tested first, so it wins when both kinds are set.
    if (values[gp::EXP_SYN_CLK].value == 1) return values[gp::PCK_FREQ].value;
    return option_value(opt::EXP_ASY_CLK_FREQ);
}

double exposure_clock(const ValueSet& values) {
    const double hz = exposure_base_clock(values);
    if (values[gp::EXP_CLK_DVED].value != 1) return hz;
    return hz / static_cast<double>(exponent_factor(values[gp::EXP_CLK_DIVF].value));
}

bool whole_periods(double seconds, double hz, std::uint32_t& count) {
    if (!(hz > 0) || !std::isfinite(seconds) || seconds < 0) return false;
    const double product = seconds * hz;
    // The tolerance scales with the product: 248.99999999999997 gains about 4.4e-13, passes 249
    // and floors to 249.
    const double periods = std::floor(product + product * PRODUCT_TOLERANCE);
    // Written negated so that an infinite product is refused too, before a cast that could not
    // hold it. The count stays untouched on failure.
    if (!(periods < COUNT_LIMIT)) return false;
    count = static_cast<std::uint32_t>(periods);
    return true;
}

std::uint32_t nearest_periods(double seconds, double hz) {
    if (!(hz > 0)) return 0;
    // Adding a half before the truncating cast rounds to nearest: 3.58 periods become 4.08, then
    // 4.
    const double periods = seconds * hz + 0.5;
    if (!(periods >= 0)) return 0;
    if (periods >= COUNT_LIMIT) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(periods);
}

double duration_of(std::uint32_t count, double hz) { return hz > 0 ? count / hz : 0; }

std::string seconds_text(double seconds, std::size_t width) {
    for (int digits = 10; digits >= 1; --digits) {
        std::string fixed = fixed_text(seconds, digits);
        if (!fixed.empty() && fixed.size() <= width) return fixed;
    }
    char text[40];
    for (int digits = 10; digits > 1; --digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, seconds);
        if (std::strlen(text) <= width) break;
    }
    return text;
}

bool parse_seconds(std::string_view text, double& seconds) {
    std::string_view number = trim_blanks(text);
    if (number.empty()) {
        seconds = 0;
        return true;
    }
    // from_chars takes no leading plus, so one is removed. "+-5" keeps its plus and therefore
    // fails instead of reading as -5.
    if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
    if (number.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must use up the whole text, so "1.5-2" fails. A negative duration passes here;
    // whole_periods refuses it.
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return false;
    seconds = value;
    return true;
}

}  // namespace grabtune
