/*
 * Adapts the hexadecimal routines to the form toolkit's hooks and registers them under the letter
 * H.
 */
#include "shell/screens/hex_field_type.hpp"

#include "ui/field_types.hpp"

namespace grabtune {

namespace {

// The bound comes first, so key codes beyond ASCII are refused before the narrowing to int.
bool hex_key(char32_t key) { return key < 0x80 && hex_key_allowed(static_cast<int>(key)); }

int hex_check(std::string_view text, const ui::Item& item) {
    std::optional<HexRange> range;
    if (item.range) range = HexRange{item.range->minimum, item.range->maximum};
    return hex_validate(text, range);
}

bool hex_value(std::string_view text, std::uint32_t& value) {
    // No range is applied here, that is hex_check's part; refused text leaves `value` untouched.
    if (hex_validate(text, std::nullopt) != HEX_ACCEPTED) return false;
    value = hex_text_to_value(text);
    return true;
}

}  // namespace

void install_hex_field_type() {
    ui::register_field_type(ui::FieldType{'H', hex_key, hex_check, HEX_ERROR_MESSAGE, hex_value_to_text, hex_value});
}

ui::ValueRange hex_field_range(const HexRange& range) { return ui::ValueRange{range.minimum, range.maximum}; }

}  // namespace grabtune
