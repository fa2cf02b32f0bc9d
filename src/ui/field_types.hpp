// Field types: the three hooks of a field's picture. Per keystroke, which
// keys a picture character lets in; the final check of the text when the
// field is left or the form accepted; and the transfer between the text and
// a 32-bit bound value. The built-in pictures (picture.hpp) are always
// there; the program registers its own (the hexadecimal "H" type, at
// start-up).
//
// Whatever the type, a text that cannot be stored in the field's bound
// value (letters or "1.5" for a 32-bit number, a number past 4294967295,
// no real number for a double) is refused with INVALID_VALUE_MESSAGE: a
// field never stores 0 in place of what was typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/picture.hpp"

namespace grabtune::ui {

struct Item;

inline constexpr const char* INVALID_VALUE_MESSAGE = "Invalid parameter value";

struct FieldType {
    char32_t picture = 'X';
    bool (*key_allowed)(char32_t key) = nullptr;
    // 0 when `text` is acceptable for `item`, else the type's error code;
    // none: every text passes.
    int (*validate)(std::string_view text, const Item& item) = nullptr;
    std::string error_message;
    // For fields bound to a 32-bit value; none: decimal numbers.
    // text_to_value is false (and leaves `value`) when the text is no value.
    std::string (*value_to_text)(std::uint32_t value) = nullptr;
    bool (*text_to_value)(std::string_view text, std::uint32_t& value) = nullptr;
};

// Replaces a type with the same picture character.
void register_field_type(const FieldType& type);
// The type a picture character selects ("@" selects "#"), or none.
const FieldType* field_type_for(char32_t picture);
// The type of a whole field: the first picture character's.
const FieldType* field_type_of(const Item& item);

bool field_key_allowed(const Item& item, std::size_t position, char32_t key);
// The message to show when the field's text does not pass its type's check
// or cannot be stored in its bound value; empty when it is acceptable.
std::string field_type_error(const Item& item);

// Texts of bound values and back.
std::string field_text_of_bound(const Item& item);
// Writes the text into the bound value; false (nothing written) when it is
// no valid value.
bool field_text_to_bound(const Item& item, std::string_view text);
// The 32-bit value of a text as the field's type reads it; false when the
// text is none.
bool field_text_value(const Item& item, std::string_view text, std::uint32_t& value);
// Real numbers as the "#"/"@" fields show them: the shortest text within
// `width` characters.
std::string format_real(double value, int width);
// Blanks around the number are allowed and a blank text is 0; anything else
// that is not one decimal number of digits alone up to 4294967295 is false
// and leaves `value` (parse_real, picture.hpp, reads a real number so).
bool parse_decimal(std::string_view text, std::uint32_t& value);

}  // namespace grabtune::ui
