#include "files/line_reader.hpp"

#include <istream>
#include <ostream>

#include "files/product_model.hpp"

namespace grabtune {

namespace {

// At most this many characters (a line end counting as one) are taken in one
// read; the rest of a longer line is left for the next read.
constexpr int READ_LIMIT = 199;

// Held on the stack: a reader that keeps its destination string gets the
// line without an allocation once the string has grown to its longest line.
struct RawLine {
    char text[READ_LIMIT];  // without the line end; `length` characters
    int length = 0;
    int consumed = 0;       // characters taken, a line end (CR LF or LF) counting as one
    std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Takes one line, or its first READ_LIMIT characters. A CR directly before the
// LF belongs to the line end; any other CR is an ordinary character.
// Characters come straight from the stream buffer (get() and peek() cost a
// sentry each); the stream's state bits end as get() and peek() would leave
// them: end of file sets eofbit, and failbit too when a character was wanted.
RawLine take_line(std::istream& stream) {
    using traits = std::char_traits<char>;
    RawLine line;  // text left unset: only `length` characters are ever read
    if (!stream.good()) {
        stream.setstate(std::ios::failbit);
        return line;
    }
    std::streambuf& buffer = *stream.rdbuf();
    while (line.consumed < READ_LIMIT) {
        const int c = buffer.sbumpc();
        if (c == traits::eof()) {
            stream.setstate(std::ios::eofbit | std::ios::failbit);
            break;
        }
        ++line.consumed;
        if (c == '\n') break;
        if (c == '\r') {
            const int after = buffer.sgetc();
            if (after == traits::eof()) stream.setstate(std::ios::eofbit);
            if (after == '\n') {
                buffer.sbumpc();
                break;
            }
        }
        line.text[line.length++] = static_cast<char>(c);
    }
    return line;
}

}  // namespace

// What peek() does, without the sentry it builds on every call: a stream at
// its end fails, a tied stream is flushed, and reaching the end sets eofbit.
int next_char(std::istream& stream) {
    using traits = std::char_traits<char>;
    if (!stream) return traits::eof();
    if (!stream.good()) {
        stream.setstate(std::ios::failbit);
        return traits::eof();
    }
    if (stream.tie() != nullptr) stream.tie()->flush();
    const int c = stream.rdbuf()->sgetc();
    if (c == traits::eof()) stream.setstate(std::ios::eofbit);
    return c;
}

void skip_comment_lines(std::istream& stream) {
    while (next_char(stream) == '/') {
        take_line(stream);
        ++line_number;
    }
}

// A line with its line end may hold 1 to capacity - 3 characters; the last
// line of a file without a line end 2 to capacity - 2.
Status read_line(std::istream& stream, std::string& destination, int capacity,
                 int section_mode, int skip_comments) {
    if (skip_comments == 1) skip_comment_lines(stream);
    if (next_char(stream) == '[' && section_mode != accept_section) return 0;
    RawLine line = take_line(stream);
    ++line_number;
    if (line.consumed > capacity - 2 || line.consumed < 2) return ST_MALFORMED_LINE;
    destination.assign(line.view());
    return 0;
}

void write_line(std::ostream& stream, std::string_view text) {
    stream << text << "\r\n";
}

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t start = line.find_first_not_of(' ', position);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        position = end;
    }
    return words;
}

std::string_view next_word(std::string_view line, std::size_t& position) {
    const std::size_t start = line.find_first_not_of(' ', position);
    if (start == std::string_view::npos) {
        position = line.size();
        return {};
    }
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    position = end;
    return line.substr(start, end - start);
}

}  // namespace grabtune
