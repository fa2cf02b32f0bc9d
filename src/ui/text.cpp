#include "ui/text.hpp"

#include <algorithm>

namespace grabtune::ui {

namespace {

// Code page 437: the glyphs of 0x00-0x1F and 0x7F-0xFF.
constexpr char32_t LOW_GLYPHS[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
// Indexed by byte - 0x7F, so 0x7F is the house at index 0, 0x80 is "Ç" at 1 and 0xFF the no-break
// space at 128. Adding or dropping a glyph would shift those after it.
constexpr char32_t HIGH_GLYPHS[] =
    U"⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

// Length of the UTF-8 sequence starting at text[i] and its code point, or 0
// when the bytes there are no valid sequence.
int decode_one(std::string_view text, std::size_t i, char32_t& code) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (length == 0 || i + length > text.size()) return 0;
    if (length == 1) {
        code = lead;
        return 1;
    }
    // The shift leaves the lead byte's payload bits: mask 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "é" (C3 A9) 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
    code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        // `code` may hold a partial value by now, so it means nothing when the result is 0.
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses code points written longer than needed, such as E0 80 AF for "/" (0x2F). Two-byte
    // forms need no test here, as lead bytes C0 and C1 were turned away above.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Picks the shortest form for the code point. U+20AC takes three bytes: 0xE0 | 2, 0x80 | 2 and
// 0x80 | 0x2C, which is E2 82 AC.
void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u32string utf8_to_u32(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        int length = decode_one(text, i, code);
        if (length == 0) {
            // One replacement character per bad byte: "a", a stray 0x80 and "b" give three code
            // points. Stepping a single byte lets decoding pick up again at the next good
            // sequence.
            out += U'\uFFFD';
            ++i;
        } else {
            out += code;
            i += length;
        }
    }
    return out;
}

std::string u32_to_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t code : text) append_utf8(out, code);
    return out;
}

// Counts code points and not bytes, so "é" is 1 wide, and a bad byte counts as 1 too.
int text_width(std::string_view text) { return static_cast<int>(utf8_to_u32(text).size()); }

char32_t cp437_glyph(unsigned char byte) {
    if (byte < 0x20) return LOW_GLYPHS[byte];
    if (byte < 0x7F) return byte;
    return HIGH_GLYPHS[byte - 0x7F];
}

// Control bytes become glyphs as well: a line feed (0x0A) turns into "◙". Text has to be split
// into lines before it comes here.
std::string cp437_to_utf8(std::string_view text) {
    std::string out;
    for (char c : text) append_utf8(out, cp437_glyph(static_cast<unsigned char>(c)));
    return out;
}

namespace {

void append_hex_escape(std::string& out, unsigned value) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

}  // namespace

// Makes control characters and bad bytes readable and copies the rest unchanged, so the result can
// be longer than the input; the reserve is just a starting size.
std::string visible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const int length = decode_one(text, at, code);
        if (length == 0) {
            append_hex_escape(out, static_cast<unsigned char>(text[at]));
            ++at;
        } else if (code < 0x20 || code == 0x7F) {
            out += '^';
            // Flipping bit 0x40 gives the usual caret letter: ESC (0x1B) becomes "^[" and DEL
            // (0x7F) becomes "^?".
            out += static_cast<char>(code ^ 0x40);
            ++at;
        } else if (code >= 0x80 && code < 0xA0) {
            append_hex_escape(out, code);
            // These code points take two bytes in UTF-8 (U+009B is C2 9B) but are shown as one
            // escape, "\x9b", the same as a bad byte 9B.
            at += 2;
        } else {
            out.append(text.substr(at, static_cast<std::size_t>(length)));
            at += static_cast<std::size_t>(length);
        }
    }
    return out;
}

std::string shorten_middle(std::string_view text, int width) {
    std::u32string wide = utf8_to_u32(text);
    const int length = static_cast<int>(wide.size());
    if (length <= width) return std::string(text);
    if (width < 3) return u32_to_utf8(wide.substr(0, static_cast<std::size_t>(std::max(width, 0))));
    const int tail = width / 2, head = width - 1 - tail;
    return u32_to_utf8(wide.substr(0, static_cast<std::size_t>(head)) + U"~" +
                       wide.substr(static_cast<std::size_t>(length - tail)));
}

// Drops blanks only; tabs and line ends stay. Text that is empty or all blanks finds no last
// character and gives an empty string.
std::string trim_right(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

}  // namespace grabtune::ui
