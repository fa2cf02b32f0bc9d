#include "model/hex_field.hpp"

namespace grabtune {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_h(char c) { return c == 'H' || c == 'h'; }

std::size_t skip_blanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

}  // namespace

// Always succeeds: the first character that is no hexadecimal digit (a
// closing "H" included) ends the number; digits beyond 8 wrap around.
std::uint32_t hex_text_to_value(std::string_view text) {
    std::uint32_t value = 0;
    for (std::size_t i = skip_blanks(text, 0); i < text.size() && hex_digit(text[i]) >= 0; ++i)
        value = value * 16 + static_cast<std::uint32_t>(hex_digit(text[i]));
    return value;
}

// Eight upper-case digits and "H", leading zeros of the first seven blanked.
std::string hex_value_to_text(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text(9, 'H');
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    for (std::size_t i = 0; i < 7 && text[i] == '0'; ++i) text[i] = ' ';
    return text;
}

// Accepted forms: blanks, up to 8 digits, an optional H, blanks, and at most
// one more H as the very last character.
int hex_validate(std::string_view text, const std::optional<HexRange>& range) {
    std::size_t i = skip_blanks(text, 0);
    std::size_t digits_start = i;
    while (i < text.size() && hex_digit(text[i]) >= 0) ++i;
    if (i - digits_start > 8) return HEX_TOO_LONG;
    if (i < text.size() && is_h(text[i])) ++i;
    i = skip_blanks(text, i);
    bool at_end = i == text.size() || (i + 1 == text.size() && is_h(text[i]));
    if (!at_end) return HEX_INVALID_CHAR;
    if (range) {
        std::uint32_t value = hex_text_to_value(text);
        if (value < range->minimum || value > range->maximum) return HEX_TOO_LONG;
    }
    return HEX_ACCEPTED;
}

bool hex_key_allowed(int character) {
    if (character < 0 || character > 0x7F) return false;
    char c = static_cast<char>(character);
    return hex_digit(c) >= 0 || is_h(c);
}

}  // namespace grabtune
