/*
 * Table-driven checks of two helpers that prepare text for display. One makes control characters
 * and malformed UTF-8 readable, the other cuts a long name down to a number of cells. Both tests
 * compare whole result strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/text.hpp"

namespace grabtune::ui {
namespace {

// A C0 character or DEL becomes a caret and its code with bit 0x40 flipped: 0x1b gives "^[" and
// 0x7f gives "^?". A C1 character is shown by its code, malformed UTF-8 byte by byte. The text
// with a NUL needs its length of 3, or it would end at the "a".
TEST(VisibleText, ControlCharactersAreShownAndTheRestKept) {
    struct Case {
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
    for (const Case& c : cases) EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
}

// The tilde takes one cell and the end gets the odd one left: width 14 keeps 6 + 1 + 7 cells,
// width 15 keeps 7 + 1 + 7.
TEST(ShortenMiddle, ALongNameKeepsItsStartAndItsEndAroundATilde) {
    struct Case {
        std::string text;
        int width;
        std::string shown;
    } const cases[] = {
        {"kestrel_m_rs170.dcf", 19, "kestrel_m_rs170.dcf"},  // fits
        {"short.dcf", 14, "short.dcf"},
        {"kestrel_m_rs170.dcf", 14, "kestre~170.dcf"},
        {"kestrel_m_rs170.dcf", 15, "kestrel~170.dcf"},
        {"kestrel_m_rs170.dcf", 12, "kestr~70.dcf"},
        {"rs170a_mono_1.dcf", 14, "rs170a~o_1.dcf"},    // names that differ near the end
        {"rs170a_mono_2.dcf", 14, "rs170a~o_2.dcf"},
        {"caméra_numéro_1.dcf", 14, "caméra~o_1.dcf"},  // cells, not bytes
        {"abcdef", 2, "ab"},                            // no room for a tilde
        {"abcdef", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shorten_middle(c.text, c.width), c.shown) << c.text << " in " << c.width;
}

}  // namespace
}  // namespace grabtune::ui
