// An equation compiled once into a compact token program, so that a
// computation runs it without re-reading the text (token splitting, name
// look-ups and number conversions are done by the compile).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "camera/general_parameters.hpp"
#include "files/status.hpp"

namespace grabtune {

// One byte per token after "value =": below GENERAL_PARAMETER_COUNT a general
// parameter index, then the nine operators in EquationOperator order, then a
// literal (its value is the next entry of `literals`, taken in token order),
// then a token that is neither (a bad operand or a syntax error where it stands).
struct EquationProgram {
    std::vector<std::uint8_t> codes;
    std::vector<double> literals;
};

// None when the text does not begin with "value =": such a text fails at once
// and is left to the text evaluator, which gives its status.
std::shared_ptr<const EquationProgram> compile_equation(std::string_view text);

// Same status, result and destination rule as evaluate_equation on the text
// the program was compiled from.
Status evaluate_program(const ValueSet& values, const EquationProgram& program, int is_signed,
                        std::uint32_t& destination);

}  // namespace grabtune
