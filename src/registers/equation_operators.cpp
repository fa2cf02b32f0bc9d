/*
 * Matches operator tokens against a small table and reduces finite doubles of any size to their
 * low 32 bits.
 */
#include "registers/equation_operators.hpp"

#include <cmath>

#include "registers/equation.hpp"

namespace grabtune {

namespace {

struct OperatorSpelling {
    std::string_view token;
    EquationOperator op;
};

// "=", "(" and ")" match too, so the evaluator reads one more operand before applying them gives
// the syntax error.
constexpr OperatorSpelling operator_table[] = {
    {"+", EquationOperator::plus},    {"-", EquationOperator::minus},
    {"*", EquationOperator::times},   {"/", EquationOperator::divide},
    {"=", EquationOperator::equals},  {"&", EquationOperator::bit_and},
    {"|", EquationOperator::bit_or},  {"(", EquationOperator::open},
    {")", EquationOperator::close},
};

}  // namespace

std::optional<EquationOperator> equation_operator(std::string_view token) {
    for (const auto& spelling : operator_table)
        if (token == spelling.token) return spelling.op;
    return std::nullopt;
}

std::uint32_t low_32_bits_far(double finite) {
    // fmod is exact, so the remainder is the truncated value modulo 2^32.
    double remainder = std::fmod(std::trunc(finite), 4294967296.0);
    // fmod keeps the dividend's sign: -1.5 truncates to -1 and becomes 4294967295 here; converting
    // a negative remainder to unsigned would be undefined.
    if (remainder < 0) remainder += 4294967296.0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(remainder));
}

}  // namespace grabtune
