// Line reader and writer shared by every text file of the program, word
// splitting and the number word parser.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/input_file.hpp"
#include "model/status.hpp"

namespace grabtune {

inline constexpr int accept_section = 1;
inline constexpr int stop_at_section = 0;

// Line capacities in use: names (19 characters), lines (79), DCF entries (119).
inline constexpr int NAME_CAPACITY = 22;
inline constexpr int LINE_CAPACITY = 82;
inline constexpr int ENTRY_CAPACITY = 122;

// Stream buffers whose buffered characters the line reader may look into, so
// that it takes a line with one search and one copy instead of a character
// at a time (as it does from any other stream buffer). The lines, statuses
// and stream states are the same either way.
template <typename Base>
class LineBufferOf final : public Base {
public:
    using Base::Base;

private:
    friend struct LineBufferAccess;
};
// A text held whole in memory: construct with the text and std::ios::in.
using TextLineBuffer = LineBufferOf<std::stringbuf>;
// A file, read in pieces as the lines are taken.
using FileLineBuffer = LineBufferOf<InputFileBuffer>;

// Runs `read(stream)` on the file at `path`, read in pieces, its lines
// counted in line_number from 0: 0x00000041 when it cannot be opened as a
// file (a folder, a device or a FIFO is not opened; line_number stays 0) or
// when a read fails part way, since the text read is then not the file,
// whatever `read` made of it (last_file_error() tells why); otherwise what
// `read` returns.
Status read_from_file(const std::string& path, const std::function<Status(std::istream&)>& read);

// A line end (CR LF or a lone LF) counts as one character against capacity.
// Every line taken counts in line_number, which stops at INT_MAX.
Status read_line(std::istream& stream, std::string& destination, int capacity,
                 int section_mode, int skip_comments);
void skip_comment_lines(std::istream& stream);
// Next character without consuming it, or EOF (also on a failed stream).
int next_char(std::istream& stream);
// Writes the text and CR LF; the caller checks the stream's state.
void write_line(std::ostream& stream, std::string_view text);

// Splits at blanks: in the product and DCF files the space only (a tab is an
// ordinary character there); other texts name their own.
std::vector<std::string_view> split_words(std::string_view line, std::string_view blanks = " ");
// `text` without the blanks at either end.
std::string_view trim_blanks(std::string_view text, std::string_view blanks = " ");
// The word of `line` that starts at or after `position`, which is moved past
// it; empty when no word is left. Repeated calls give the words of
// split_words one by one, without building a list.
std::string_view next_word(std::string_view line, std::size_t& position);

// Number word with automatic base; on success stores into destination.
Status parse_ulong(std::string_view text, std::uint32_t& destination);

}  // namespace grabtune
