#include "model/line_reader.hpp"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <typeinfo>

#include "model/product_model.hpp"

namespace grabtune {

namespace {

// At most this many characters (a line end counting as one) are taken in one
// read; the rest of a longer line is left for the next read.
constexpr int READ_LIMIT = 199;

// Held on the stack: a reader that keeps its destination string gets the
// line without an allocation once the string has grown to its longest line.
// Not copyable: `data` may point into `text`.
struct RawLine {
    RawLine() = default;
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    // The line without its line end: `length` characters at `data`, which is
    // `text` or, for a line found in a stream buffer, the buffered characters
    // (valid until the stream is used again).
    const char* data = text;
    int length = 0;
    int consumed = 0;       // characters taken, a line end (CR LF or LF) counting as one
    char text[READ_LIMIT];  // left unset: only `length` characters are ever read
    std::string_view view() const { return {data, static_cast<std::size_t>(length)}; }
};

}  // namespace

// The line reader's view into the buffers that allow it.
struct LineBufferAccess {
    template <typename Base>
    static std::string_view ahead(LineBufferOf<Base>& buffer) {
        if (buffer.gptr() == nullptr) return {};
        return {buffer.gptr(), static_cast<std::size_t>(buffer.egptr() - buffer.gptr())};
    }
    template <typename Base>
    static void skip(LineBufferOf<Base>& buffer, std::size_t count) {
        buffer.gbump(static_cast<int>(count));
    }
};

namespace {

// What take_line's character loop below would take, found in the characters
// buffered ahead: false, with nothing taken, when they end before the line
// end or before READ_LIMIT characters and the one after them, so that only
// the loop meets the end of the buffer (and of the file). None of the cases
// taken here reaches the end of the file, so none sets a state bit.
template <typename Buffer>
bool take_buffered_line(Buffer& buffer, RawLine& line) {
    const std::string_view ahead = LineBufferAccess::ahead(buffer);
    const std::size_t window = std::min<std::size_t>(ahead.size(), READ_LIMIT);
    const std::size_t end = ahead.substr(0, window).find('\n');
    std::size_t length = 0;
    std::size_t taken = 0;
    if (end != std::string_view::npos) {
        // The line end, CR LF or LF, counts as one character.
        length = end > 0 && ahead[end - 1] == '\r' ? end - 1 : end;
        taken = end + 1;
        line.consumed = static_cast<int>(length) + 1;
    } else if (ahead.size() > READ_LIMIT) {
        // READ_LIMIT characters; a CR last is a line end when a LF follows.
        const bool crlf = ahead[READ_LIMIT - 1] == '\r' && ahead[READ_LIMIT] == '\n';
        length = crlf ? READ_LIMIT - 1 : READ_LIMIT;
        taken = crlf ? READ_LIMIT + 1 : READ_LIMIT;
        line.consumed = READ_LIMIT;
    } else {
        return false;
    }
    line.data = ahead.data();
    line.length = static_cast<int>(length);
    LineBufferAccess::skip(buffer, taken);
    return true;
}

// The type is told by the address of its type_info: the same type may in
// principle have two, which costs only the quicker path, whereas comparing
// type_info objects compares the names of unlike types, on every line of
// every other stream.
bool take_line_from_buffer(std::streambuf& buffer, RawLine& line) {
    const std::type_info* type = &typeid(buffer);
    if (type == &typeid(TextLineBuffer))
        return take_buffered_line(static_cast<TextLineBuffer&>(buffer), line);
    if (type == &typeid(FileLineBuffer))
        return take_buffered_line(static_cast<FileLineBuffer&>(buffer), line);
    return false;
}

// Takes one line, or its first READ_LIMIT characters. A CR directly before the
// LF belongs to the line end; any other CR is an ordinary character.
// Characters come straight from the stream buffer (get() and peek() cost a
// sentry each); the stream's state bits end as get() and peek() would leave
// them: end of file sets eofbit, and failbit too when a character was wanted.
void take_line(std::istream& stream, RawLine& line) {
    using traits = std::char_traits<char>;
    if (!stream.good()) {
        stream.setstate(std::ios::failbit);
        return;
    }
    std::streambuf& buffer = *stream.rdbuf();
    if (take_line_from_buffer(buffer, line)) return;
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
}

// A file of more than INT_MAX lines keeps that count instead of overflowing.
void count_line() {
    if (line_number < std::numeric_limits<int>::max()) ++line_number;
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
        RawLine comment;
        take_line(stream, comment);
        count_line();
    }
}

Status read_from_file(const std::string& path, const std::function<Status(std::istream&)>& read) {
    line_number = 0;
    FileLineBuffer file;
    if (!file.open(path)) return ST_OPEN_FAILED;
    std::istream stream(&file);
    const Status status = read(stream);
    return file.read_failed() ? ST_OPEN_FAILED : status;
}

// A line with its line end may hold 1 to capacity - 3 characters; the last
// line of a file without a line end 2 to capacity - 2.
Status read_line(std::istream& stream, std::string& destination, int capacity,
                 int section_mode, int skip_comments) {
    if (skip_comments == 1) skip_comment_lines(stream);
    if (next_char(stream) == '[' && section_mode != accept_section) return 0;
    RawLine line;
    take_line(stream, line);
    count_line();
    if (line.consumed > capacity - 2 || line.consumed < 2) return ST_MALFORMED_LINE;
    destination.assign(line.view());
    return 0;
}

void write_line(std::ostream& stream, std::string_view text) {
    stream << text << "\r\n";
}

std::vector<std::string_view> split_words(std::string_view line, std::string_view blanks) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t start = line.find_first_not_of(blanks, position);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(blanks, start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        position = end;
    }
    return words;
}

std::string_view trim_blanks(std::string_view text, std::string_view blanks) {
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The run of blanks between a name and its value (8 to 26 in a DCF) is
// skipped eight at a time; find_first_not_of would search a set of
// characters for each of them.
std::string_view next_word(std::string_view line, std::size_t& position) {
    static constexpr char eight_blanks[] = "        ";
    std::size_t start = position;
    while (start + 8 <= line.size() && std::memcmp(line.data() + start, eight_blanks, 8) == 0)
        start += 8;
    while (start < line.size() && line[start] == ' ') ++start;
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    position = end;
    return line.substr(start, end - start);
}

}  // namespace grabtune
