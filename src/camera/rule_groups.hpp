// Entry points of the rule groups; only check_parameter calls them. Each
// answers an index that is not its own with the internal error message.
#pragma once

#include <string>

#include "model/general_parameters.hpp"
#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

inline constexpr const char* BAD_PARAMETER_MESSAGE =
    " - Internal error: Bad parameter in validation call.\n";

// Indices 0..64: camera type, video signal, video timings.
Status check_video_rule(const ProductModel& model, int index, const ValueSet& values,
                        std::string& report, int& count);
// Indices 65..84: pixel clock.
Status check_pixel_clock_rule(const ProductModel& model, int index, const ValueSet& values,
                              std::string& report, int& count);
// Indices 85..127: synchronisation.
Status check_sync_rule(const ProductModel& model, int index, const ValueSet& values,
                       std::string& report, int& count);
// Indices 128..214: exposure, grab, analog video levels, general options.
Status check_exposure_grab_rule(const ProductModel& model, int index, const ValueSet& values,
                                std::string& report, int& count);

}  // namespace grabtune
