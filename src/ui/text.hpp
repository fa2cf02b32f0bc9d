// Screen text. The program's texts are UTF-8; each code point takes one cell.
// Texts stored in the DOS character set (code page 437, such as the line
// drawings of some help texts) are converted with cp437_to_utf8 first.
#pragma once

#include <string>
#include <string_view>

namespace grabtune::ui {

// Invalid bytes become U+FFFD.
std::u32string utf8_to_u32(std::string_view text);
std::string u32_to_utf8(std::u32string_view text);
// Number of cells `text` takes.
int text_width(std::string_view text);

// Every byte as its code page 437 glyph (bytes below 0x20 included, so the
// character code 29 is the left-right arrow); plain ASCII stays as it is.
std::string cp437_to_utf8(std::string_view text);
char32_t cp437_glyph(unsigned char byte);

// Removes trailing blanks.
std::string trim_right(std::string_view text);

}  // namespace grabtune::ui
