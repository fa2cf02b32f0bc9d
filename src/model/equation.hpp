// The register equation language: "value = <expression>", evaluated left to
// right against a set of general parameter values.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/general_parameters.hpp"
#include "model/status.hpp"

namespace grabtune {

// Evaluator status codes (besides the file codes 0x81 and 0x1001).
inline constexpr Status EQ_OVERFLOW = 0x00001001;
// Group levels exhausted (too deeply nested); same word as a failed allocation.
inline constexpr Status EQ_NO_MEMORY = 0x00000081;
// No "value" first, a missing operand, or an operand that is neither a
// general parameter name nor a number.
inline constexpr Status EQ_BAD_OPERAND = 0x00010001;
// No "=" second, a token that is no operator, an operator that may not be
// applied, or a group not closed.
inline constexpr Status EQ_SYNTAX = 0x00020001;
inline constexpr Status EQ_DIVISION_BY_ZERO = 0x00040001;

// Deepest nesting of parenthesised groups; deeper is reported as EQ_NO_MEMORY.
// An equation of a product file (21 lines of 79 characters) cannot reach it.
inline constexpr int EQ_MAX_GROUP_DEPTH = 1000;

// Evaluates `text` against `values`; `destination` receives the 32-bit
// result (two's complement when is_signed) only when the status is 0.
// Each call keeps its whole state on its own stack; nothing persists between
// calls and the text is only read. A text ends at its first NUL character.
Status evaluate_equation(const ValueSet& values, std::string_view text, int is_signed,
                         std::uint32_t& destination);

}  // namespace grabtune
