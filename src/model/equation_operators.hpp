// The operators of the equation language and their application.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/equation.hpp"
#include "model/status.hpp"

namespace grabtune {

enum class EquationOperator { plus, minus, times, divide, equals, bit_and, bit_or, open, close };

// The operator spelled by a token in operator position, or none. Every
// operator is one character; a look-up runs for every token of every equation
// a product holds, so it is an inline switch rather than a table scan.
inline std::optional<EquationOperator> equation_operator(std::string_view token) {
    if (token.size() != 1) return std::nullopt;
    switch (token[0]) {
        case '+': return EquationOperator::plus;
        case '-': return EquationOperator::minus;
        case '*': return EquationOperator::times;
        case '/': return EquationOperator::divide;
        case '=': return EquationOperator::equals;
        case '&': return EquationOperator::bit_and;
        case '|': return EquationOperator::bit_or;
        case '(': return EquationOperator::open;
        case ')': return EquationOperator::close;
        default: return std::nullopt;
    }
}


// low_32_bits of a value too large for a 64-bit integer.
std::uint32_t low_32_bits_far(double finite);

// Low 32 bits (two's complement) of a finite value truncated toward zero,
// however large; defined for every finite double. Inline, as the operators
// below: a computation applies millions of them.
inline std::uint32_t low_32_bits(double finite) {
    // Within 64 bits the integer conversion truncates and keeps the low bits
    // exactly, and is much cheaper than fmod.
    if (finite > -9.2e18 && finite < 9.2e18)
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(finite));
    return low_32_bits_far(finite);
}

// Applies `op` to the accumulator; returns the status bits it causes (0, a
// division by zero, a syntax error for "=", "(" and ")", or an overflow when
// "&" or "|" meets an operand that is not a finite number).
inline Status apply_equation_operator(EquationOperator op, double& accumulator, double right) {
    // Converting a non-finite double to an integer is undefined, so such an
    // operand of "&" or "|" is an overflow, like a non-finite final result.
    switch (op) {
        case EquationOperator::plus: accumulator += right; return 0;
        case EquationOperator::minus: accumulator -= right; return 0;
        case EquationOperator::times: accumulator *= right; return 0;
        case EquationOperator::divide:
            if (right == 0) return EQ_DIVISION_BY_ZERO;
            accumulator /= right;
            return 0;
        case EquationOperator::bit_and:
        case EquationOperator::bit_or: {
            if (!std::isfinite(accumulator) || !std::isfinite(right)) return EQ_OVERFLOW;
            std::uint32_t left_bits = low_32_bits(accumulator), right_bits = low_32_bits(right);
            accumulator = op == EquationOperator::bit_and ? (left_bits & right_bits) : (left_bits | right_bits);
            return 0;
        }
        default: return EQ_SYNTAX;
    }
}

}  // namespace grabtune
