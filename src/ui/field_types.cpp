/*
 * Decides which keys a form field takes, whether its finished text is acceptable, and how that
 * text converts to and from the variable the field is bound to. The work starts from a picture
 * character looked up in one shared table of types, which begins with four built-in entries and
 * can be extended at run time. Keys are judged by the picture character at their position, while
 * checks and conversions use the type of the whole field.
 */
#include "ui/field_types.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "ui/form.hpp"
#include "ui/picture.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

bool any_key(char32_t key) { return builtin_picture_allows('X', key); }
bool letter_key(char32_t key) { return builtin_picture_allows('A', key); }
bool digit_key(char32_t key) { return builtin_picture_allows('9', key); }
bool number_key(char32_t key) { return builtin_picture_allows('#', key); }

// The caller, field_type_error, only tests for a nonzero result and shows the type's message, so
// the number itself never reaches the user.
int real_check(std::string_view text, const Item&) {
    double value = 0;
    return parse_real(text, value) ? 0 : 20;
}

// Built on the first call, so a type can be registered even during static initialisation. Map
// nodes do not move, so pointers from field_type_for survive later registrations.
std::map<char32_t, FieldType>& registry() {
    static std::map<char32_t, FieldType> types = {
        {'X', FieldType{'X', any_key, nullptr, "", nullptr, nullptr}},
        {'A', FieldType{'A', letter_key, nullptr, "", nullptr, nullptr}},
        {'9', FieldType{'9', digit_key, nullptr, "", nullptr, nullptr}},
        {'#', FieldType{'#', number_key, real_check, INVALID_VALUE_MESSAGE, nullptr, nullptr}},
    };
    return types;
}

std::string_view without_blanks(std::string_view text) {
    // Only spaces count as blanks; a tab stays in the text and makes parse_decimal fail.
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether the text can go into the bound value.
bool storable(const Item& item, std::string_view text) {
    // The conversion goes into throwaway variables, so checking a text never alters the bound
    // value. Strings and unbound fields take any text.
    std::uint32_t number = 0;
    double real = 0;
    if (std::holds_alternative<std::uint32_t*>(item.bound)) return field_text_value(item, text, number);
    if (std::holds_alternative<double*>(item.bound)) return parse_real(text, real);
    return true;
}

}  // namespace

void register_field_type(const FieldType& type) { registry()[type.picture] = type; }

const FieldType* field_type_for(char32_t picture) {
    if (picture == '@') picture = '#';
    auto found = registry().find(picture);
    return found == registry().end() ? nullptr : &found->second;
}

const FieldType* field_type_of(const Item& item) {
    if (item.picture.empty()) return field_type_for('X');
    if (is_real_picture(item.picture)) return field_type_for('#');
    // The cast keeps a byte above 127 from sign-extending into a huge char32_t that would match no
    // entry.
    return field_type_for(static_cast<unsigned char>(item.picture[0]));
}

bool field_key_allowed(const Item& item, std::size_t position, char32_t key) {
    const FieldType* type = field_type_for(picture_at(item.picture, position));
    // A picture character without a type of its own falls back to the type of the whole field.
    if (type == nullptr) type = field_type_of(item);
    return type != nullptr && type->key_allowed != nullptr && type->key_allowed(key);
}

std::string field_type_error(const Item& item) {
    const FieldType* type = field_type_of(item);
    std::string text = u32_to_utf8(item.text);
    // The type's own check comes first, so its message wins over the general one when both would
    // refuse the text.
    if (type != nullptr && type->validate != nullptr && type->validate(text, item) != 0) return type->error_message;
    return storable(item, text) ? std::string{} : INVALID_VALUE_MESSAGE;
}

std::string field_text_of_bound(const Item& item) {
    if (auto text = std::get_if<std::string*>(&item.bound)) return **text;
    if (auto number = std::get_if<std::uint32_t*>(&item.bound)) {
        const FieldType* type = field_type_of(item);
        return type && type->value_to_text ? type->value_to_text(**number) : std::to_string(**number);
    }
    if (auto real = std::get_if<double*>(&item.bound))
        return format_real(**real, static_cast<int>(item.picture.size()));
    return {};
}

bool field_text_value(const Item& item, std::string_view text, std::uint32_t& value) {
    const FieldType* type = field_type_of(item);
    if (type != nullptr && type->text_to_value != nullptr) return type->text_to_value(text, value);
    return parse_decimal(text, value);
}

bool field_text_to_bound(const Item& item, std::string_view text) {
    if (auto bound_text = std::get_if<std::string*>(&item.bound)) {
        **bound_text = trim_right(text);
        return true;
    }
    if (auto number = std::get_if<std::uint32_t*>(&item.bound)) return field_text_value(item, text, **number);
    if (auto real = std::get_if<double*>(&item.bound)) return parse_real(text, **real);
    return true;
}

std::string format_real(double value, int width) {
    char text[64];
    // Gives up one significant digit at a time until the text fits: 3.14159 at width 4 goes
    // through "3.1416" and "3.142" to "3.14".
    for (int precision = 10; precision > 1; --precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (static_cast<int>(std::string_view(text).size()) <= width) return text;
    }
    std::snprintf(text, sizeof text, "%.1g", value);
    return text;
}

bool parse_decimal(std::string_view text, std::uint32_t& value) {
    std::string_view number = without_blanks(text);
    std::uint64_t parsed = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        parsed = parsed * 10 + static_cast<unsigned>(c - '0');
        // Testing after each digit also keeps the 64-bit sum from overflowing, however long the
        // text: 4294967296 is refused at its last digit.
        if (parsed > 0xFFFFFFFFull) return false;
    }
    // Reached only when the whole text has passed, so a refused text leaves `value` alone. A blank
    // text skips the loop and stores 0.
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

}  // namespace grabtune::ui
