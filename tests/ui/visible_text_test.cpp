/*
 * Checks that visible_text turns control characters and malformed UTF-8 into printable marks, and
 * passes printable text, multi-byte characters included, through unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/text.hpp"

namespace grabtune::ui {
namespace {

TEST(VisibleText, ControlCharactersAreShownAndTheRestKept) {
    // The valid pair c2 9b yields one \x9b, its code point, while malformed input yields one
    // escape per byte.
    struct Case {
        // Holds its own length, so "a\0b" built with 3 keeps the bytes from the NUL on.
        std::string text;
        std::string shown;
    } const cases[] = {
        {"plain text, blanks and /-[]~", "plain text, blanks and /-[]~"},
        {"\x1b]2;title\x07", "^[]2;title^G"},
        {std::string("a\0b", 3), "a^@b"},
        {"tab\there\r\n", "tab^Ihere^M^J"},
        {"del\x7f", "del^?"},
        {"caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80"},
        {"csi \xc2\x9b" "2J", "csi \\x9b2J"},             // U+009B, a C1 control
        {"nbsp \xc2\xa0", "nbsp \xc2\xa0"},                 // U+00A0 is printable
        {"raw \x9b and \xff", "raw \\x9b and \\xff"},       // not UTF-8
        {"overlong \xc0\x9b", "overlong \\xc0\\x9b"},
        {"cut \xe2\x94", "cut \\xe2\\x94"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    // Labels a failure with the expected text, since the input may hold raw control bytes.
    for (const Case& c : cases) EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace grabtune::ui
