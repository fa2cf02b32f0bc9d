// The 32-bit status word returned by every file operation, every validation
// rule and the equation evaluator. Bit 0 means error; the other bits give the
// cause. Steps combine their words with OR and callers test bit 0 or a mask.
#pragma once

#include <cstdint>
#include <string>

namespace grabtune {

using Status = std::uint32_t;

// Single bits.
inline constexpr Status STATUS_ERROR = 0x00000001;
inline constexpr Status STATUS_CONTENT = 0x00000010;      // concerns a file's content
inline constexpr Status STATUS_REPLACE = 0x00000020;      // an existing DCF could not be replaced
inline constexpr Status STATUS_OPEN = 0x00000040;         // a file could not be opened
inline constexpr Status STATUS_MEMORY = 0x00000080;       // no memory could be obtained
inline constexpr Status STATUS_MALFORMED = 0x00000100;    // too long, empty, missing word, ...
inline constexpr Status STATUS_MISSING = 0x00000200;      // required section or entry missing
inline constexpr Status STATUS_HEADER = 0x00000400;       // unexpected header line
inline constexpr Status STATUS_NOT_DCF = 0x00000800;      // the file to be replaced is no DCF
inline constexpr Status STATUS_LIMIT = 0x00001000;        // number too large, too many items, ...
inline constexpr Status STATUS_COMBINATION = 0x00004000;  // labels on a signed item, ...
inline constexpr Status STATUS_TOO_WIDE = 0x00080000;     // value does not fit its width
inline constexpr Status STATUS_FOREIGN = 0x01000000;      // DCF made for another product
inline constexpr Status STATUS_WARN_LINES = 0x10000000;   // replaced section had other line count
inline constexpr Status STATUS_WARN_REGISTERS = 0x20000000;  // DCF lacks some register values

// The combinations that occur.
inline constexpr Status ST_OPEN_FAILED = 0x00000041;
inline constexpr Status ST_NO_MEMORY = 0x00000081;
inline constexpr Status ST_MALFORMED_LINE = 0x00000111;
inline constexpr Status ST_MISSING = 0x00000211;
inline constexpr Status ST_WRONG_HEADER = 0x00000411;
inline constexpr Status ST_TOO_MANY_LINES = 0x00001001;
inline constexpr Status ST_LIMIT_EXCEEDED = 0x00001011;
inline constexpr Status ST_NOT_ALLOWED = 0x00004011;
inline constexpr Status ST_VALUE_TOO_WIDE = 0x00080001;
inline constexpr Status ST_REPLACE_FAILED = 0x00000021;
inline constexpr Status ST_REPLACE_FOREIGN = 0x01000021;
inline constexpr Status ST_REPLACE_NOT_DCF = 0x00000821;

inline bool is_error(Status status) { return (status & STATUS_ERROR) != 0; }

// "0x" and lower-case hexadecimal without leading zeros ("0x0" for success),
// as status words are printed everywhere.
std::string format_status(Status status);

}  // namespace grabtune
