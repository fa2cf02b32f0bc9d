#include "model/equation_literal.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace grabtune {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digit_value(char c, int base) {
    c = lower(c);
    int digit = is_digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
    return digit < base ? digit : -1;
}

// The pieces of a decimal real, as views into the token.
struct DecimalParts {
    bool negative = false;
    std::string_view integer_digits;
    std::string_view fraction_digits;
    long exponent = 0;  // saturated at +-100000: far beyond any double
};

std::size_t digit_run(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && is_digit(text[end])) ++end;
    return end - from;
}

// [sign] digits [. digits] [e [sign] digits], at least one mantissa digit.
bool split_decimal(std::string_view text, DecimalParts& parts) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) parts.negative = text[at++] == '-';
    std::size_t count = digit_run(text, at);
    parts.integer_digits = text.substr(at, count);
    at += count;
    if (at < text.size() && text[at] == '.') {
        count = digit_run(text, ++at);
        parts.fraction_digits = text.substr(at, count);
        at += count;
    }
    if (parts.integer_digits.empty() && parts.fraction_digits.empty()) return false;
    if (at < text.size() && lower(text[at]) == 'e') {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        count = digit_run(text, at);
        if (count == 0) return false;
        for (char c : text.substr(at, count))
            parts.exponent = std::min(parts.exponent * 10 + (c - '0'), 100000L);
        if (negative) parts.exponent = -parts.exponent;
        at += count;
    }
    return at == text.size();
}

// Decimal exponent of the leading significant digit; only its sign matters,
// to tell an overflow from an underflow when the conversion is out of range.
long leading_exponent(const DecimalParts& parts) {
    const std::string_view whole = parts.integer_digits, fraction = parts.fraction_digits;
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (whole[i] != '0') return static_cast<long>(whole.size() - i - 1) + parts.exponent;
    for (std::size_t i = 0; i < fraction.size(); ++i)
        if (fraction[i] != '0') return parts.exponent - static_cast<long>(i + 1);
    return 0;
}

bool read_decimal_real(std::string_view text, double& value) {
    DecimalParts parts;
    if (!split_decimal(text, parts)) return false;
    // from_chars takes no "+" and is independent of the locale, unlike strtod.
    std::string_view digits = text.substr(text.front() == '+' || text.front() == '-' ? 1 : 0);
    double magnitude = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                  std::chars_format::general);
    if (result.ptr != digits.data() + digits.size()) return false;
    if (result.ec == std::errc::result_out_of_range)
        magnitude = leading_exponent(parts) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        return false;
    value = parts.negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool read_auto_base_integer(std::string_view text, std::uint32_t& value) {
    std::size_t at = 0;
    while (at < text.size() && is_c_space(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int base = 10;
    if (at + 2 < text.size() && text[at] == '0' && lower(text[at + 1]) == 'x' &&
        digit_value(text[at + 2], 16) >= 0) {
        base = 16;
        at += 2;
    } else if (at < text.size() && text[at] == '0') {
        base = 8;
    }
    const std::size_t first_digit = at;
    std::uint64_t magnitude = 0;
    for (; at < text.size() && digit_value(text[at], base) >= 0; ++at)
        magnitude = std::min<std::uint64_t>(magnitude * base + digit_value(text[at], base),
                                            0x100000000ULL);
    if (at == first_digit || at != text.size()) return false;
    if (magnitude > 0xFFFFFFFFULL)
        value = 0xFFFFFFFFu;
    else
        value = static_cast<std::uint32_t>(negative ? (0x100000000ULL - magnitude) : magnitude);
    return true;
}

bool read_equation_literal(std::string_view token, double& value) {
    bool has_x = false;
    for (char c : token) has_x = has_x || lower(c) == 'x';
    if (!has_x) return read_decimal_real(token, value);
    std::uint32_t integer = 0;
    if (!read_auto_base_integer(token, integer)) return false;
    value = integer;
    return true;
}

}  // namespace grabtune
