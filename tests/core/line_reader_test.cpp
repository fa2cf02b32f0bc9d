/*
 * Pins down how text lines are read, split into words and turned into numbers. read_line takes a
 * stream, a capacity and a rule for section lines, returns 0 or status bits, and leaves the
 * destination alone when it refuses a line. It counts its progress in the global line_number,
 * which carries over between reads, so tests that check it set it first. split_words and
 * parse_ulong work on text already in memory.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {
namespace {

struct ReadCase {
    const char* name;
    std::string input;
    int capacity;
    Status status;
    std::string line;  // destination afterwards ("keep" when unchanged)
};

// The capacity is larger than the text it admits. With 22, a line with an end may hold 19
// characters, whether it ends in CR LF or LF, and a last line without an end may hold 20. An empty
// line and an unended line of one character are refused as malformed.
TEST(LineReader, CapacityAndLineEnds) {
    const std::string n19(19, 'a'), n20(20, 'a'), n21(21, 'a');
    const ReadCase cases[] = {
        {"19 + CRLF fits 22", n19 + "\r\nnext", NAME_CAPACITY, 0, n19},
        {"19 + LF fits 22", n19 + "\nnext", NAME_CAPACITY, 0, n19},
        {"20 + CRLF too long", n20 + "\r\n", NAME_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"20 + LF too long", n20 + "\n", NAME_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"79 + CRLF fits 82", std::string(79, 'b') + "\r\n", LINE_CAPACITY, 0, std::string(79, 'b')},
        {"80 + CRLF too long", std::string(80, 'b') + "\r\n", LINE_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"119 + LF fits 122", std::string(119, 'c') + "\n", ENTRY_CAPACITY, 0, std::string(119, 'c')},
        {"120 + LF too long", std::string(120, 'c') + "\n", ENTRY_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"empty CRLF line", "\r\nx\r\n", LINE_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"empty LF line", "\nx\r\n", LINE_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"last line [EOF] unended", "[EOF]", LINE_CAPACITY, 0, "[EOF]"},
        {"last line of 1 unended", "x", LINE_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"last line of 20 unended fits 22", n20, NAME_CAPACITY, 0, n20},
        {"last line of 21 unended", n21, NAME_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"end of file", "", LINE_CAPACITY, ST_MALFORMED_LINE, "keep"},
        {"lone CR is a character", "a\rb\r\n", LINE_CAPACITY, 0, "a\rb"},
        {"CR CR LF keeps one CR", "ab\r\r\n", LINE_CAPACITY, 0, "ab\r"},
        {"tab and blanks kept", " a\tb \r\n", LINE_CAPACITY, 0, " a\tb "},
    };
    for (const auto& c : cases) {
        std::istringstream stream(c.input);
        std::string line = "keep";
        line_number = 0;
        EXPECT_EQ(read_line(stream, line, c.capacity, accept_section, 1), c.status) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(line_number, 1) << c.name;  // a rejected line counts too
    }
}

TEST(LineReader, ReadsLineAfterLine) {
    std::istringstream stream("first\r\nsecond\nthird");
    std::string line;
    line_number = 0;
    for (const char* expected : {"first", "second", "third"}) {
        EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), 0u);
        EXPECT_EQ(line, expected);
    }
    EXPECT_EQ(next_char(stream), std::char_traits<char>::eof());
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), ST_MALFORMED_LINE);
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), ST_MALFORMED_LINE);
    EXPECT_EQ(line, "third");
    // Three lines were read and two reads failed at the end of the text. A failed read counts too,
    // so 3 + 2 = 5.
    EXPECT_EQ(line_number, 5);
}

TEST(LineReader, CommentsAndSections) {
    std::istringstream stream("/ one\r\n/two\n[REG_DIGIT]\r\nvalue\r\n");
    std::string line = "keep";
    line_number = 0;
    // The two comment lines are skipped and counted, then the section line stops the read with
    // status 0. The status alone does not tell the caller that no line was stored; the next
    // character does.
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, stop_at_section, 1), 0u);
    EXPECT_EQ(line, "keep");  // stopped before the section line
    EXPECT_EQ(line_number, 2);
    EXPECT_EQ(next_char(stream), '[');
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), 0u);
    EXPECT_EQ(line, "[REG_DIGIT]");
    EXPECT_EQ(line_number, 3);
}

TEST(LineReader, CommentNotSkippedWhenAsked) {
    std::istringstream stream("/ note\r\nx\r\n");
    std::string line;
    line_number = 0;
    // With 0 as the last argument the comment comes back as an ordinary line; with 1 the read
    // would go on to x.
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 0), 0u);
    EXPECT_EQ(line, "/ note");
}

TEST(LineReader, CommentBeforeSectionLeavesItVisible) {
    std::istringstream stream("/ comment\r\n[EOF]\r\n");
    line_number = 0;
    skip_comment_lines(stream);
    EXPECT_EQ(next_char(stream), '[');
    EXPECT_EQ(line_number, 1);
}

TEST(LineReader, OverlongLineIsTakenIn199CharacterPieces) {
    // A comment of 250 characters: its last 51 are read as a line of their own.
    std::istringstream stream("/" + std::string(198, 'c') + std::string(51, 'd') + "\r\n");
    std::string line;
    line_number = 0;
    skip_comment_lines(stream);
    // The slash and 198 times c fill one piece of 199 characters. The rest begins with d, so it is
    // no longer taken for a comment and the next read returns it.
    EXPECT_EQ(line_number, 1);
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), 0u);
    EXPECT_EQ(line, std::string(51, 'd'));
}

TEST(LineReader, TheLineCounterStopsAtItsLargestValue) {
    std::istringstream stream("/ comment\r\nfirst\r\nsecond\r\n");
    std::string line;
    // Three lines are passed from one below the maximum. The comment brings the counter to the
    // maximum and the other two must leave it there, since adding to the largest int is undefined
    // behaviour.
    line_number = std::numeric_limits<int>::max() - 1;
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), 0u);
    EXPECT_EQ(read_line(stream, line, LINE_CAPACITY, accept_section, 1), 0u);
    EXPECT_EQ(line, "second");
    EXPECT_EQ(line_number, std::numeric_limits<int>::max());
}

// An empty line is written as a bare CR LF, although read_line refuses such a line when it is read
// back.
TEST(LineReader, WriteLineEndsWithCrLf) {
    std::ostringstream stream;
    write_line(stream, "abc");
    write_line(stream, "");
    EXPECT_EQ(stream.str(), "abc\r\n\r\n");
}

// A tab does not separate words, so array, tab and 1 stay one word. Runs of blanks give no empty
// words.
TEST(LineReader, SplitWordsAtBlanksOnly) {
    auto words = split_words("  NAME   array\t1  2 ");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], "NAME");
    EXPECT_EQ(words[1], "array\t1");
    EXPECT_EQ(words[2], "2");
    EXPECT_TRUE(split_words("   ").empty());
    EXPECT_TRUE(split_words("").empty());
}

struct NumberCase {
    const char* text;
    Status status;
    std::uint32_t value;  // 99 = destination unchanged
};

// The prefix selects the base, so 017 is octal 15 and 08 is malformed. A minus sign wraps within
// 32 bits: -5 gives 4294967296 - 5 = 4294967291. Yet -1 is refused, though 4294967295 is accepted
// in digits. Length counts as well, so 0x0000000001 is over the limit despite its small value. The
// statuses are bits, and -1q sets two of them.
TEST(ParseUlong, Words) {
    const NumberCase cases[] = {
        {"25", 0, 25},
        {"+7", 0, 7},
        {"0x1F", 0, 31},
        {"0X1f", 0, 31},
        {"017", 0, 15},
        {"0", 0, 0},
        {"0xFFFFFFFF", 0, 4294967295u},
        {"0xffffffff", 0, 4294967295u},
        {"4294967295", 0, 4294967295u},
        {"-0xF", 0, 4294967281u},
        {"-5", 0, 4294967291u},
        {"  12", 0, 12},
        {"\t8", 0, 8},
        {"\t", ST_MALFORMED_LINE, 99},
        {"8\t", ST_MALFORMED_LINE, 99},
        {"08", ST_MALFORMED_LINE, 99},
        {"7q", ST_MALFORMED_LINE, 99},
        {"0x", ST_MALFORMED_LINE, 99},
        {"x1", ST_MALFORMED_LINE, 99},
        {"+", ST_MALFORMED_LINE, 99},
        {"", ST_MALFORMED_LINE, 99},
        {"4294967296", ST_LIMIT_EXCEEDED, 99},
        {"9999999999", ST_LIMIT_EXCEEDED, 99},
        {"-1", ST_LIMIT_EXCEEDED, 99},
        {"-4294967295", ST_LIMIT_EXCEEDED, 99},   // 11 characters
        {"0x0000000001", ST_LIMIT_EXCEEDED, 99},  // 12 characters
        {"0x1FFFFFFFF", ST_LIMIT_EXCEEDED, 99},
        {"-1q", ST_MALFORMED_LINE | ST_LIMIT_EXCEEDED, 99},
    };
    for (const auto& c : cases) {
        std::uint32_t value = 99;
        EXPECT_EQ(parse_ulong(c.text, value), c.status) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace grabtune
