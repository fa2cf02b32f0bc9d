// The register equation language: "value = <expression>", evaluated left to
// right against a set of general parameter values.
#pragma once

#include <cstdint>
#include <string_view>

#include "camera/general_parameters.hpp"
#include "files/status.hpp"

namespace grabtune {

// Evaluator status codes (besides the file codes 0x81 and 0x1001).
inline constexpr Status EQ_OVERFLOW = 0x00001001;

// Evaluates `text` against `values`; `destination` receives the 32-bit
// result (two's complement when is_signed) only when the status is 0.
Status evaluate_equation(const ValueSet& values, std::string_view text, int is_signed,
                         std::uint32_t& destination);

}  // namespace grabtune
