// Number literals of the equation language.
#pragma once

#include <cstdint>
#include <string_view>

namespace grabtune {

// Reads a whole token as a number, letters taken in either case. A token
// holding an "x" is an unsigned integer with automatic base (leading blanks,
// sign, then 0x-hex, 0-octal or decimal digits; magnitudes above 0xFFFFFFFF
// give 0xFFFFFFFF, "-" negates modulo 2^32). Any other token is a decimal
// real: [sign] digits [. digits] [e [sign] digits], a lone "." side allowed
// ("5." and ".5"); no words such as "inf" or "nan". A magnitude too large for
// a double reads as infinity, which the evaluator reports as an overflow.
// Returns false, leaving `value` alone, when any character is left unread.
bool read_equation_literal(std::string_view token, double& value);

// Integer part: automatic base as above; exposed for tests.
bool read_auto_base_integer(std::string_view text, std::uint32_t& value);

}  // namespace grabtune
