// The number and hexadecimal parsers and the line reader on arbitrary text:
// parse_ulong on the whole text and on each of its words, the hexadecimal
// field routines, and the line reader at every capacity in use.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "model/hex_field.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

using namespace grabtune;

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void parse_word(std::string_view word) {
    std::uint32_t value = 0x5A5A5A5A;
    const Status status = parse_ulong(word, value);
    check(status == 0 || value == 0x5A5A5A5A);  // left unchanged on failure
}

void hex_routines(std::string_view text) {
    const std::uint32_t value = hex_text_to_value(text);
    const std::string shown = hex_value_to_text(value);
    check(shown.size() == 9);
    check(hex_text_to_value(shown) == value);
    check(hex_validate(shown, std::nullopt) == HEX_ACCEPTED);
    hex_validate(text, std::nullopt);
    hex_validate(text, HexRange{value / 2, value});
    for (char c : text) hex_key_allowed(static_cast<unsigned char>(c));
}

// Reads lines until the stream is used up; each read consumes something or
// fails at the end, so the loop ends.
void read_lines(const std::string& text, int capacity, int section_mode) {
    std::istringstream stream(text);
    std::string line;
    for (std::size_t reads = 0; reads <= text.size() + 1; ++reads) {
        const Status status = read_line(stream, line, capacity, section_mode, 1);
        check(line.size() + 2 <= static_cast<std::size_t>(capacity));
        if (next_char(stream) == EOF) break;
        if (status == 0 && next_char(stream) == '[' && section_mode != accept_section) {
            std::string section;
            std::getline(stream, section);  // step over the section line
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Each input is a file of its own, as for the program's readers.
    line_number = 0;
    parse_word(text);
    for (std::string_view word : split_words(text)) {
        check(!word.empty() && word.find(' ') == std::string_view::npos);
        parse_word(word);
    }
    hex_routines(text);
    for (int capacity : {NAME_CAPACITY, LINE_CAPACITY, ENTRY_CAPACITY})
        for (int mode : {accept_section, stop_at_section}) read_lines(text, capacity, mode);
    return 0;
}
