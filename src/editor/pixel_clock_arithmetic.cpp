/*
 * Computes the output clock and the flags derived from the clock source, and searches for the
 * power of two that brings a pixel clock up to a minimum. The two update functions read and write
 * the ValueSet in place, while the others work on plain numbers.
 */
#include "editor/pixel_clock_arithmetic.hpp"

namespace grabtune {

namespace {

constexpr std::uint64_t FREQUENCY_LIMIT = 0xFFFFFFFFull;
constexpr int PLL_FACTORS = 5;

}  // namespace

std::uint32_t output_clock_frequency(std::uint32_t pixel_clock, std::uint32_t divided, std::uint32_t exponent) {
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such exponents are answered
    // with 0 here.
    if (divided == 1) return exponent < 32 ? pixel_clock >> exponent : 0;
    // Tested before the large exponents, so that a zero clock gives 0 and not the limit.
    if (pixel_clock == 0) return 0;
    if (exponent >= 32) return static_cast<std::uint32_t>(FREQUENCY_LIMIT);
    // An exponent of at most 31 keeps the shifted value within 64 bits, so the comparison with the
    // limit sees the true product.
    const std::uint64_t frequency = static_cast<std::uint64_t>(pixel_clock) << exponent;
    return static_cast<std::uint32_t>(frequency > FREQUENCY_LIMIT ? FREQUENCY_LIMIT : frequency);
}

void update_output_frequency(ValueSet& values) {
    values[gp::PCK_OFREQDV].value = output_clock_frequency(values[gp::PCK_FREQ].value, values[gp::PCK_ODVED].value,
                                                           values[gp::PCK_ODIVF].value);
}

void update_clock_flags(ValueSet& values) {
    auto v = [&values](int index) { return values[index].value; };
    values[gp::PCK_USE_OUT].value = v(gp::PCK_CAM_REC) | v(gp::PCK_CAM_R_AND_G) | v(gp::PCK_OTH_REC);
    values[gp::PCK_CAM_XCHG].value = v(gp::PCK_CAM_REC) | v(gp::PCK_CAM_GEN);
    update_output_frequency(values);
}

// For a clock of 6, a minimum of 20 and a largest division of 8, the search tries 6, 12 and 24 and
// returns factor 2. With a largest division of 2 it stops at 12, returning factor 1 marked too
// low.
PllFactor find_pll_factor(std::uint32_t pixel_clock, std::uint32_t minimum, std::uint32_t maximum,
                          std::uint32_t largest_division) {
    PllFactor result;
    std::uint64_t frequency = 0;
    result.too_low = true;
    for (int i = 0; i < PLL_FACTORS; ++i) {
        frequency = static_cast<std::uint64_t>(pixel_clock) << i;
        result.factor = i;
        if (frequency >= minimum) {
            result.too_low = false;
            break;
        }
        if ((1u << i) == largest_division) break;
    }
    result.too_high = frequency > maximum;
    return result;
}

}  // namespace grabtune
