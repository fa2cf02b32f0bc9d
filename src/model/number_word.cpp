// The number words of the text files: decimal, "0x" hexadecimal or "0"
// octal, at most 10 characters, read into 32 bits.
#include "model/line_reader.hpp"

namespace grabtune {

namespace {

constexpr std::size_t MAX_NUMBER_WORD = 10;
constexpr std::uint32_t ALL_ONES = 0xFFFFFFFFu;

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

struct Conversion {
    std::uint32_t value = 0;
    std::size_t end = 0;  // first character not taken; 0 when nothing was converted
};

// Automatic base as the C library's unsigned conversion does it: a magnitude
// above 32 bits saturates to all ones, and a "-" negates modulo 2^32 what did
// not saturate.
Conversion convert(std::string_view text) {
    // Leading white space of any kind, so that a tab before a number word
    // reads as it always has.
    std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) return {};
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '0') {
        base = 8;
        // "0x" counts as a prefix only before a hexadecimal digit; "0x" alone is
        // the number 0 followed by a stray "x".
        bool prefix = i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
        if (prefix && digit_value(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    std::size_t first_digit = i;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && digit_value(text[i]) < base; ++i) {
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit_value(text[i]));
        if (magnitude > ALL_ONES) magnitude = std::uint64_t{ALL_ONES} + 1;
    }
    if (i == first_digit) return {};
    Conversion result;
    result.end = i;
    if (magnitude > ALL_ONES)
        result.value = ALL_ONES;
    else
        result.value = negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                : static_cast<std::uint32_t>(magnitude);
    return result;
}

}  // namespace

// A result of all ones is trusted only when it was written with an "f" or as
// 4294967295; otherwise the word overflowed or was negative.
Status parse_ulong(std::string_view text, std::uint32_t& destination) {
    if (text.size() > MAX_NUMBER_WORD) return ST_LIMIT_EXCEEDED;
    Conversion number = convert(text);
    Status status = 0;
    if (number.end == 0 || number.end < text.size()) status |= ST_MALFORMED_LINE;
    if (number.value == ALL_ONES && text.find_first_of("fF") == std::string_view::npos &&
        text != "4294967295")
        status |= ST_LIMIT_EXCEEDED;
    if (!is_error(status)) destination = number.value;
    return status;
}

}  // namespace grabtune
