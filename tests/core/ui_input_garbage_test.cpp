// Input that is no key: bytes that make no character and escape sequences
// the terminal library did not know are dropped, and what follows them is
// read as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/input_decoder.hpp"
#include "ui/utf8_input.hpp"

namespace grabtune::ui {
namespace {

std::u32string assemble(const std::string& bytes) {
    Utf8Assembler assembler;
    std::u32string out;
    for (char byte : bytes) {
        char32_t code = 0;
        if (assembler.feed(static_cast<unsigned char>(byte), code)) out += code;
    }
    return out;
}

TEST(Utf8Assembler, CharactersComeWholeAndGarbageGoesWithoutTakingTheNextOne) {
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"a\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80", U"a\u00e9\u2500\U0001F600"},
        {"\xff\xfe" "a", U"a"},              // never in UTF-8
        {"\x80\xbf" "b", U"b"},              // stray continuation bytes
        {"\xe2\x94" "c", U"c"},              // cut short by the next character
        {"\xe2\xc3\xa9", U"\u00e9"},          // cut short by the next lead byte
        {"\xc0\xaf\xe0\x80\xaf" "d", U"d"},  // overlong "/"
        {"\xed\xa0\x80" "e", U"e"},          // a surrogate
        {"\xf4\x90\x80\x80" "f", U"f"},      // past U+10FFFF
        {std::string("\0g", 2), std::u32string(U"\0g", 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(assemble(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
}

// Characters of `text` fed one millisecond apart from `start`, each an event.
void feed_text(InputDecoder& decoder, const std::string& text, long long start, std::vector<Event>& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        int code = text[i] == '\x1b' ? key::ESC : static_cast<unsigned char>(text[i]);
        decoder.feed(Event{code}, start + static_cast<long long>(i), out);
    }
}

std::vector<int> codes_of(const std::string& text, long long end_ms = 5000) {
    InputDecoder decoder;
    std::vector<Event> out;
    feed_text(decoder, text, 0, out);
    decoder.expire(end_ms, out);
    std::vector<int> codes;
    for (const Event& event : out) codes.push_back(event.code);
    return codes;
}

TEST(InputDecoder, UnknownEscapeSequencesArrivingAtOnceAreDropped) {
    for (const char* sequence : {"\x1b[9Q", "\x1b[57;3S", "\x1b[?12;4$y", "\x1b[200~", "\x1bOZ", "\x1b[<0;5;9M",
                                 "\x1b[M !!", "\x1b[1;"})
        EXPECT_EQ(codes_of(sequence), std::vector<int>{}) << ::testing::PrintToString(sequence);
    // What comes after the final byte is read again.
    EXPECT_EQ(codes_of("\x1b[9Qq"), std::vector<int>{'q'});
    EXPECT_EQ(codes_of("\x1b[M !!q"), std::vector<int>{'q'});
    // Alt with a letter or a digit is no such sequence.
    EXPECT_EQ(codes_of("\x1bq"), (std::vector<int>{key::ESC, 'q'}));
    EXPECT_EQ(codes_of("\x1b" "2"), std::vector<int>{key::F2});
}

TEST(InputDecoder, ASequenceEndsAtAGapOrAKeyThatIsNoByteOfIt) {
    InputDecoder decoder;
    std::vector<Event> out;
    feed_text(decoder, "\x1b[1;", 0, out);
    decoder.feed(Event{'Q'}, 100, out);  // typed later: a key of its own
    feed_text(decoder, "\x1b[2", 200, out);
    decoder.feed(Event{key::F2}, 203, out);
    feed_text(decoder, "\x1b[3\r", 300, out);
    decoder.expire(5000, out);
    std::vector<int> codes;
    for (const Event& event : out) codes.push_back(event.code);
    EXPECT_EQ(codes, (std::vector<int>{'Q', key::F2, '\r'}));
    // ESC and "[" typed by a person are two keys.
    out.clear();
    decoder.feed(Event{key::ESC}, 1000, out);
    decoder.feed(Event{'['}, 1000 + SEQUENCE_GAP_MS + 1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].code, key::ESC);
    EXPECT_EQ(out[1].code, '[');
}

}  // namespace
}  // namespace grabtune::ui
