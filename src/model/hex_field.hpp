// The hexadecimal entry field type ("H" pictures): pure routines the form
// toolkit calls for such fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grabtune {

struct HexRange {
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0xFFFFFFFFu;
};

// Results of hex_validate, the toolkit's error codes.
inline constexpr int HEX_ACCEPTED = 0;
inline constexpr int HEX_TOO_LONG = 13;       // too long, or out of range
inline constexpr int HEX_INVALID_CHAR = 20;

inline constexpr const char* HEX_ERROR_MESSAGE = "Invalid hexadecimal number";

std::uint32_t hex_text_to_value(std::string_view text);
std::string hex_value_to_text(std::uint32_t value);  // 9 characters
int hex_validate(std::string_view text, const std::optional<HexRange>& range);
bool hex_key_allowed(int character);

}  // namespace grabtune
