#include "editor/field_text.hpp"

#include <algorithm>
#include <optional>

#include "model/value_texts.hpp"
#include "ui/picture.hpp"
#include "ui/utf8_input.hpp"

namespace grabtune {

namespace {

std::size_t utf8_length(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4; }

// The characters of a UTF-8 text; none when a byte is no part of a valid
// character (no key gives it).
std::optional<std::u32string> typed_characters(std::string_view text) {
    ui::Utf8Assembler assembler;
    std::u32string characters;
    std::size_t pending = 0;
    for (const char byte : text) {
        char32_t code = 0;
        ++pending;
        if (!assembler.feed(static_cast<unsigned char>(byte), code)) continue;
        if (pending != utf8_length(code)) return std::nullopt;
        characters.push_back(code);
        pending = 0;
    }
    if (pending != 0) return std::nullopt;
    return characters;
}

}  // namespace

std::string field_text(std::string_view typed) {
    const std::size_t end = typed.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : typed.substr(0, end + 1));
}

std::string field_capacity_picture(const ItemSpec& item) {
    if (!item.choice) return item.picture;
    return std::string(std::max<std::size_t>(VALUE_TEXT_MAX_LENGTH, item.picture.size()), 'X');
}

// As the toolkit's field: its keys, its capacity, and for a real-number
// field the check it makes of the text before the field's own.
bool text_fits_field(const ItemSpec& item, std::string_view text) {
    const std::string picture = field_capacity_picture(item);
    const std::optional<std::u32string> characters = typed_characters(text);
    if (!characters || characters->size() > picture.size()) return false;
    for (std::size_t i = 0; i < characters->size(); ++i)
        if (!ui::builtin_picture_allows(ui::picture_at(picture, i), (*characters)[i])) return false;
    double real = 0;
    const bool real_field = ui::is_real_picture(picture) || (!picture.empty() && picture[0] == '#');
    return !real_field || ui::parse_real(text, real);
}

}  // namespace grabtune
