// Typed text arrives from the terminal library byte by byte; this puts the
// bytes of a UTF-8 character together. Bytes that cannot be part of a
// character (a stray continuation byte, a lead byte cut short by the next
// character, overlong forms, surrogates, values past U+10FFFF, 0xF8..0xFF)
// are dropped, and the next valid byte starts afresh, so garbage never holds
// back the keys typed after it. Pure and header-only, tested without a
// terminal.
#pragma once

namespace grabtune::ui {

class Utf8Assembler {
public:
    // One byte; true when it completes a character, which is then in `code`.
    bool feed(unsigned char byte, char32_t& code) {
        if (byte >= 0x80 && byte < 0xC0) return continuation(byte, code);
        left_ = 0;  // whatever was pending is cut short
        if (byte < 0x80) {
            code = byte;
            return true;
        }
        if (byte < 0xE0) start(byte & 0x1F, 1, 0x80);
        else if (byte < 0xF0) start(byte & 0x0F, 2, 0x800);
        else if (byte < 0xF8) start(byte & 0x07, 3, 0x10000);
        return false;
    }

    // A key that is no byte (a function key, the mouse) also cuts a pending
    // character short.
    void reset() { left_ = 0; }

private:
    void start(char32_t bits, int continuation_bytes, char32_t smallest) {
        value_ = bits;
        left_ = continuation_bytes;
        smallest_ = smallest;
    }

    bool continuation(unsigned char byte, char32_t& code) {
        if (left_ == 0) return false;
        value_ = (value_ << 6) | (byte & 0x3F);
        if (--left_ > 0) return false;
        bool valid = value_ >= smallest_ && value_ <= 0x10FFFF && (value_ < 0xD800 || value_ > 0xDFFF);
        if (valid) code = value_;
        return valid;
    }

    char32_t value_ = 0;
    char32_t smallest_ = 0;  // below it the form is overlong
    int left_ = 0;           // continuation bytes still expected
};

}  // namespace grabtune::ui
