#include "registers/equation_operators.hpp"

#include <cmath>

#include "registers/equation.hpp"

namespace grabtune {

namespace {

struct OperatorSpelling {
    std::string_view token;
    EquationOperator op;
};

constexpr OperatorSpelling operator_table[] = {
    {"+", EquationOperator::plus},    {"-", EquationOperator::minus},
    {"*", EquationOperator::times},   {"/", EquationOperator::divide},
    {"=", EquationOperator::equals},  {"&", EquationOperator::bit_and},
    {"|", EquationOperator::bit_or},  {"(", EquationOperator::open},
    {")", EquationOperator::close},
};

// Converting a non-finite double to an integer is undefined, so such an
// operand of "&" or "|" is an overflow, like a non-finite final result.
Status apply_bitwise(EquationOperator op, double& accumulator, double right) {
    if (!std::isfinite(accumulator) || !std::isfinite(right)) return EQ_OVERFLOW;
    std::uint32_t left_bits = low_32_bits(accumulator), right_bits = low_32_bits(right);
    accumulator = op == EquationOperator::bit_and ? (left_bits & right_bits) : (left_bits | right_bits);
    return 0;
}

}  // namespace

std::optional<EquationOperator> equation_operator(std::string_view token) {
    for (const auto& spelling : operator_table)
        if (token == spelling.token) return spelling.op;
    return std::nullopt;
}

std::uint32_t low_32_bits(double finite) {
    // fmod is exact, so the remainder is the truncated value modulo 2^32.
    double remainder = std::fmod(std::trunc(finite), 4294967296.0);
    if (remainder < 0) remainder += 4294967296.0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(remainder));
}

Status apply_equation_operator(EquationOperator op, double& accumulator, double right) {
    switch (op) {
        case EquationOperator::plus: accumulator += right; return 0;
        case EquationOperator::minus: accumulator -= right; return 0;
        case EquationOperator::times: accumulator *= right; return 0;
        case EquationOperator::divide:
            if (right == 0) return EQ_DIVISION_BY_ZERO;
            accumulator /= right;
            return 0;
        case EquationOperator::bit_and:
        case EquationOperator::bit_or: return apply_bitwise(op, accumulator, right);
        default: return EQ_SYNTAX;
    }
}

}  // namespace grabtune
