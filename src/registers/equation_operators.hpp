// The operators of the equation language and their application.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "files/status.hpp"

namespace grabtune {

enum class EquationOperator { plus, minus, times, divide, equals, bit_and, bit_or, open, close };

// The operator spelled by a token in operator position, or none.
std::optional<EquationOperator> equation_operator(std::string_view token);

// Applies `op` to the accumulator; returns the status bits it causes (0, a
// division by zero, a syntax error for "=", "(" and ")", or an overflow when
// "&" or "|" meets an operand that is not a finite number).
Status apply_equation_operator(EquationOperator op, double& accumulator, double right);

// Low 32 bits (two's complement) of a finite value truncated toward zero,
// however large; defined for every finite double.
std::uint32_t low_32_bits(double finite);

}  // namespace grabtune
