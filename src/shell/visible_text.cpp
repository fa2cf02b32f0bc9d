/*
 * Turns arbitrary bytes into printable text in one pass from left to right. visible_text() sorts
 * each position by its first byte into control, ASCII or multi-byte sequence, and leaves the check
 * of the last to utf8_length(). A sequence that fails costs one byte only, so decoding resumes at
 * the very next byte.
 */
#include "shell/visible_text.hpp"

namespace grabtune {

namespace {

void append_hex_escape(std::string& out, unsigned value) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at` (2 to 4), or 0; the
// second byte's range excludes overlong forms, surrogates and code points
// above U+10FFFF.
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    // The size test comes before byte(1), so a lead byte that ends the text is rejected without
    // reading past it.
    if (length == 0 || at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!continuation(byte(k))) return 0;
    return length;
}

}  // namespace

std::string visible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            out += '^';
            // Flipping bit 6 gives the caret character: 0x1B becomes 0x5B '[', and 0x7F becomes
            // 0x3F '?'.
            out += static_cast<char>(byte ^ 0x40);
            ++at;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
        } else if (const std::size_t length = utf8_length(text, at); length == 0) {
            append_hex_escape(out, byte);
            ++at;
        } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            // After C2 the second byte equals the code point, so C2 9B prints as \x9b;
            // utf8_length() has already made sure that byte exists.
            append_hex_escape(out, static_cast<unsigned char>(text[at + 1]));  // U+0080 to U+009F
            at += 2;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace grabtune
