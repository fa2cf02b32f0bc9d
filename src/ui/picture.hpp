// Pictures of data fields: one picture character per position of the field.
//   X  any printable character
//   9  a digit
//   A  a letter, a blank or punctuation (no digit)
//   #  a digit, a blank, a sign or a decimal point; "@" marks the decimal
//      point of a real-number field and filters like "#"
// Further picture characters belong to registered field types (field_types,
// such as the hexadecimal "H"). Header-only and pure, so that the core tests
// check the filters without a terminal.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace grabtune::ui {

inline bool is_printable(char32_t key) { return key >= 0x20 && key != 0x7f && key < 0x110000; }
inline bool is_digit(char32_t key) { return key >= '0' && key <= '9'; }

// Whether a built-in picture character lets `key` in; false for picture
// characters that are not built in.
inline bool builtin_picture_allows(char32_t picture, char32_t key) {
    switch (picture) {
    case 'X': return is_printable(key);
    case '9': return is_digit(key);
    case 'A': return is_printable(key) && !is_digit(key);
    case '#':
    case '@': return is_digit(key) || key == ' ' || key == '+' || key == '-' || key == '.';
    default: return false;
    }
}

inline bool is_builtin_picture(char32_t picture) {
    return picture == 'X' || picture == '9' || picture == 'A' || picture == '#' || picture == '@';
}

// A picture with "@" holds a real number.
inline bool is_real_picture(std::string_view picture) {
    return picture.find('@') != std::string_view::npos;
}

// The text of a real-number field: blanks around one finite real number, or
// blanks alone for 0. Anything else is false and leaves `value`.
inline bool parse_real(std::string_view text, double& value) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        value = 0;
        return true;
    }
    const std::string number(text.substr(first, text.find_last_not_of(' ') - first + 1));
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The picture character that governs position `index` of a field: the
// picture's own character there, or its last one past its end (pictures are
// uniform in practice, so typing in the middle of a field shifts nothing
// that matters).
inline char32_t picture_at(std::string_view picture, std::size_t index) {
    if (picture.empty()) return 'X';
    return static_cast<unsigned char>(index < picture.size() ? picture[index] : picture.back());
}

}  // namespace grabtune::ui
