// The step form of well-formed programs and its evaluator: one pass over the
// steps with an explicit stack of groups and none of the checks a malformed
// program needs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/equation_program.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

// Deepest nesting the step form takes; a deeper program stays in the token
// form, whose evaluator allows EQ_MAX_GROUP_DEPTH.
inline constexpr int EQ_FAST_DEPTH = 64;

// A program in the token form, as lists.
struct EquationTokens {
    std::vector<std::uint8_t> codes;
    std::vector<double> literals;  // in token order
};

// The steps of a token list when its tokens form one complete expression:
// an operand (a parameter, a literal or a group), then pairs of an
// applicable operator and an operand; groups closed and nested at most
// EQ_FAST_DEPTH deep. False for any other list, `steps` and `literals` then
// unspecified.
bool convert_to_steps(const EquationTokens& tokens, std::vector<std::uint8_t>& steps,
                      std::vector<double>& literals);

// The token form of a program, for the general evaluator and the spelling.
EquationTokens token_form(const EquationProgram& program);

// Runs a program in the step form to its end and leaves the final
// accumulator in `result`; false, with `result` untouched, when an operator
// fails (a division by zero, "&" or "|" on a non-finite operand): the general
// evaluator then gives that case its exact status.
bool run_steps(const ValueSet& values, const EquationProgram& program, double& result);

}  // namespace grabtune
