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

// Texts from files made safe to print on the terminal. A control character
// in a product list or a menu file would reach the terminal as a command (an
// escape sequence can retitle the window or move the cursor), so each is
// shown instead: C0 controls and DEL in caret notation ("^[" for ESC, "^?"
// for DEL), C1 controls and bytes that are not UTF-8 as "\x9b". Printable
// text, UTF-8 included, is kept as it is.
std::string visible_text(std::string_view text);

// `text` in at most `width` cells. A longer text (a file name) keeps its
// start and its end with "~" in place of its middle, the end taking the
// larger half: its extension stays in sight, and names that differ only
// near their end still look different ("kestrel~170.dcf").
std::string shorten_middle(std::string_view text, int width);

// Removes trailing blanks.
std::string trim_right(std::string_view text);

}  // namespace grabtune::ui
