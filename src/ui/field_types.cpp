#include "ui/field_types.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "files/hex_field.hpp"
#include "files/line_reader.hpp"
#include "ui/form.hpp"
#include "ui/picture.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

bool any_key(char32_t key) { return builtin_picture_allows('X', key); }
bool letter_key(char32_t key) { return builtin_picture_allows('A', key); }
bool digit_key(char32_t key) { return builtin_picture_allows('9', key); }
bool number_key(char32_t key) { return builtin_picture_allows('#', key); }

int decimal_check(std::string_view text, const Item& item) {
    std::uint32_t value = 0;
    if (!std::holds_alternative<std::uint32_t*>(item.bound)) return 0;
    return parse_decimal(text, value) ? 0 : 13;
}

int real_check(std::string_view text, const Item&) {
    double value = 0;
    return parse_real(text, value) ? 0 : 20;
}

std::string decimal_text(std::uint32_t value) { return std::to_string(value); }

std::uint32_t decimal_value(std::string_view text) {
    std::uint32_t value = 0;
    parse_decimal(text, value);
    return value;
}

int hex_check(std::string_view text, const Item& item) { return hex_validate(text, item.range); }
bool hex_key(char32_t key) { return key < 0x80 && hex_key_allowed(static_cast<int>(key)); }

std::map<char32_t, FieldType>& registry() {
    static std::map<char32_t, FieldType> types = {
        {'X', FieldType{'X', any_key, nullptr, decimal_text, decimal_value, ""}},
        {'A', FieldType{'A', letter_key, nullptr, decimal_text, decimal_value, ""}},
        {'9', FieldType{'9', digit_key, decimal_check, decimal_text, decimal_value,
                        "Invalid number (0 to 4294967295)"}},
        {'#', FieldType{'#', number_key, real_check, decimal_text, decimal_value,
                        "Invalid real number"}},
    };
    return types;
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
    return field_type_for(static_cast<unsigned char>(item.picture[0]));
}

void install_hex_field_type() {
    register_field_type(FieldType{'H', hex_key, hex_check, hex_value_to_text, hex_text_to_value,
                                  HEX_ERROR_MESSAGE});
}

bool field_key_allowed(const Item& item, std::size_t position, char32_t key) {
    const FieldType* type = field_type_for(picture_at(item.picture, position));
    if (type == nullptr) type = field_type_of(item);
    return type != nullptr && type->key_allowed != nullptr && type->key_allowed(key);
}

std::string field_type_error(const Item& item) {
    const FieldType* type = field_type_of(item);
    if (type == nullptr || type->validate == nullptr) return {};
    std::string text = u32_to_utf8(item.text);
    return type->validate(text, item) == 0 ? std::string{} : type->error_message;
}

std::string field_text_of_bound(const Item& item) {
    if (auto text = std::get_if<std::string*>(&item.bound)) return **text;
    if (auto number = std::get_if<std::uint32_t*>(&item.bound)) {
        const FieldType* type = field_type_of(item);
        return type && type->value_to_text ? type->value_to_text(**number) : decimal_text(**number);
    }
    if (auto real = std::get_if<double*>(&item.bound))
        return format_real(**real, static_cast<int>(item.picture.size()));
    return {};
}

bool field_text_to_bound(const Item& item, std::string_view text) {
    if (auto bound_text = std::get_if<std::string*>(&item.bound)) {
        **bound_text = trim_right(text);
        return true;
    }
    if (auto number = std::get_if<std::uint32_t*>(&item.bound)) {
        const FieldType* type = field_type_of(item);
        if (type && type->validate && type->validate(text, item) != 0) return false;
        **number = type && type->text_to_value ? type->text_to_value(text) : decimal_value(text);
        return true;
    }
    if (auto real = std::get_if<double*>(&item.bound)) return parse_real(text, **real);
    return true;
}

std::string format_real(double value, int width) {
    char text[64];
    for (int precision = 10; precision > 1; --precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (static_cast<int>(std::string_view(text).size()) <= width) return text;
    }
    std::snprintf(text, sizeof text, "%.1g", value);
    return text;
}

bool parse_real(std::string_view text, double& value) {
    std::string number(trim_blanks(text));
    if (number.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    double parsed = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0') return false;
    value = parsed;
    return true;
}

bool parse_decimal(std::string_view text, std::uint32_t& value) {
    std::string_view number = trim_blanks(text);
    std::uint64_t parsed = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
        parsed = parsed * 10 + static_cast<unsigned>(c - '0');
        if (parsed > 0xFFFFFFFFull) return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

}  // namespace grabtune::ui
