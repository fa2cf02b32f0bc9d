// The acquisition a camera description asks of the digitizer, in the words
// and units of a camera integrator: one "label: text" line per aspect that
// applies to the camera.
#pragma once

#include <string>
#include <vector>

#include "model/product_model.hpp"

namespace snapimg {

struct DescriptionLine {
    std::string label;
    std::string text;
};

std::vector<DescriptionLine> describe_acquisition(const grabtune::ValueSet& values);

// "10.000 MHz", "850.000 kHz", "60 Hz": three decimals above 1 kHz.
std::string frequency_text(double hertz);

}  // namespace snapimg
