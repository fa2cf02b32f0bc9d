// The pixel clock's arithmetic: the output clock's frequency, the derived
// clock flags, and the power of two at which the PLL runs.
#pragma once

#include <cstdint>

#include "model/general_parameters.hpp"

namespace grabtune {

// The output clock: the pixel clock divided by 2^exponent (truncated) when
// `divided` is 1, else multiplied by it; 4294967295 when the product does
// not fit in 32 bits, so that its rule refuses it.
std::uint32_t output_clock_frequency(std::uint32_t pixel_clock, std::uint32_t divided, std::uint32_t exponent);

// PCK_OFREQDV from PCK_FREQ, PCK_ODVED and PCK_ODIVF.
void update_output_frequency(ValueSet& values);

// PCK_USE_OUT and PCK_CAM_XCHG from the clock source and the external
// output, then PCK_OFREQDV.
void update_clock_flags(ValueSet& values);

// The power of two (0 to 4) that takes the pixel clock to the PLL's
// minimum. It stops at the largest internal division; a search that ends
// below the minimum marks the clock too low, and one whose last frequency
// is above the maximum marks it too high.
struct PllFactor {
    int factor = 0;
    bool too_low = false;
    bool too_high = false;
};
PllFactor find_pll_factor(std::uint32_t pixel_clock, std::uint32_t minimum, std::uint32_t maximum,
                          std::uint32_t largest_division);

}  // namespace grabtune
