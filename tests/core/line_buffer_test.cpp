// The line reader takes whole lines at once from a TextLineBuffer or a
// FileLineBuffer, and a character at a time from any other stream buffer:
// both ways must give the same lines, statuses, line numbers and stream
// states, also for lines at the 199-character read limit, lines that end the
// text without a line end and lines that cross the file buffer's refills.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dcf_fixture.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {
namespace {

using dcf_test::ScratchDirectory;
using dcf_test::write_file;

// Everything a reader can observe, read by read: one entry per step.
std::vector<std::string> observe(std::istream& stream) {
    std::vector<std::string> seen;
    line_number = 0;
    for (int step = 0; step < 2000; ++step) {
        std::string line = "keep";
        Status status = 0;
        // Alternate the calls the readers make: a plain read, a read that
        // skips comments, a read that stops before a section line.
        if (step % 3 == 0) status = read_line(stream, line, ENTRY_CAPACITY, accept_section, 0);
        if (step % 3 == 1) status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
        if (step % 3 == 2) {
            skip_comment_lines(stream);
            status = read_line(stream, line, 202, stop_at_section, 0);
        }
        const int ahead = next_char(stream);
        seen.push_back(std::to_string(status) + " [" + line + "] " + std::to_string(line_number) +
                       " " + std::to_string(stream.rdstate()) + " " + std::to_string(ahead));
        if (ahead == std::char_traits<char>::eof() && status != 0) break;
    }
    return seen;
}

std::vector<std::string> observe_char_by_char(const std::string& text) {
    std::istringstream stream(text);
    return observe(stream);
}

std::vector<std::string> observe_text_buffer(const std::string& text) {
    TextLineBuffer buffer(text, std::ios::in);
    std::istream stream(&buffer);
    return observe(stream);
}

std::vector<std::string> observe_file_buffer(const std::string& text) {
    ScratchDirectory dir;
    write_file(dir.file("text"), text);
    FileLineBuffer buffer;
    EXPECT_TRUE(buffer.open(dir.file("text")));
    std::istream stream(&buffer);
    return observe(stream);
}

// Lines of `length` characters of `fill`, the last one `last`, with `end`.
std::string line_of(int length, char fill, char last, const std::string& end) {
    std::string line(static_cast<std::size_t>(length), fill);
    if (length > 0) line.back() = last;
    return line + end;
}

TEST(LineBuffer, BufferedLinesReadAsCharacterByCharacter) {
    std::vector<std::string> texts;
    const char* ends[] = {"\r\n", "\n", "\r", "\r\r\n", ""};
    // Each length about the read limit, with each line end, alone at the end
    // of the text and followed by more lines.
    for (int length = 0; length <= 203; length += length < 194 ? 97 : 1)
        for (const char* end : ends)
            for (char last : {'a', '\r', '/'}) {
                texts.push_back(line_of(length, 'x', last, end));
                texts.push_back("/c\r\n" + line_of(length, 'x', last, end) + "[S]\r\nA 1\nB 2");
                texts.push_back(line_of(length, '/', last, end) + line_of(length, ' ', last, end));
            }
    // A text longer than the file buffer, so that lines cross its refills.
    std::string large;
    for (int i = 0; large.size() < 40000; ++i)
        large += line_of(i % 230, i % 7 == 0 ? '/' : 'v', i % 5 == 0 ? '\r' : 'w', ends[i % 5]);
    texts.push_back(large);

    for (const std::string& text : texts) {
        const auto expected = observe_char_by_char(text);
        EXPECT_EQ(observe_text_buffer(text), expected) << text.size() << ": " << text.substr(0, 40);
        EXPECT_EQ(observe_file_buffer(text), expected) << text.size() << ": " << text.substr(0, 40);
    }
}

}  // namespace
}  // namespace grabtune
