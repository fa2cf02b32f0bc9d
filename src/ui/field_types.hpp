// Field types: what a picture character lets in and how a field's text is
// checked and turned into a 32-bit value. The built-in pictures (picture.hpp)
// are always there; the program registers its own, such as the hexadecimal
// "H" type (install_hex_field_type, at start-up).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace grabtune::ui {

struct Item;

struct FieldType {
    char32_t picture = 'X';
    bool (*key_allowed)(char32_t key) = nullptr;
    // 0 when `text` is acceptable for `item`, else the type's error code.
    int (*validate)(std::string_view text, const Item& item) = nullptr;
    // For fields bound to a 32-bit value.
    std::string (*value_to_text)(std::uint32_t value) = nullptr;
    std::uint32_t (*text_to_value)(std::string_view text) = nullptr;
    std::string error_message;
};

// Replaces a type with the same picture character.
void register_field_type(const FieldType& type);
// The type a picture character selects ("@" selects "#"), or none.
const FieldType* field_type_for(char32_t picture);
// The type of a whole field: the first picture character's.
const FieldType* field_type_of(const Item& item);

// The hexadecimal field type "H" on the routines of files/hex_field.hpp, with
// its message "Invalid hexadecimal number" and the field's range.
void install_hex_field_type();

bool field_key_allowed(const Item& item, std::size_t position, char32_t key);
// The message to show when the field's text does not pass its type's
// check, or empty.
std::string field_type_error(const Item& item);

// Texts of bound values and back.
std::string field_text_of_bound(const Item& item);
// Writes the text into the bound value; false (nothing written) when it is
// no valid value.
bool field_text_to_bound(const Item& item, std::string_view text);
// Real numbers as the "#"/"@" fields show them: the shortest text within
// `width` characters.
std::string format_real(double value, int width);
bool parse_real(std::string_view text, double& value);
bool parse_decimal(std::string_view text, std::uint32_t& value);

}  // namespace grabtune::ui
