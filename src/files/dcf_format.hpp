// Pieces of the DCF layout shared by its reader, its writer and the rewrite
// of an existing file.
#pragma once

#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

#include "model/line_reader.hpp"
#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

inline constexpr std::string_view DCF_CONFIG_FILE = "[CONFIG_FILE]";
inline constexpr std::string_view DCF_FORMAT_TAG = "50CF";
inline constexpr std::string_view DCF_INFO_FILE_REV = "[INFO_FILE_REV]";
inline constexpr std::string_view DCF_GENERAL_PARAMETERS = "[GENERAL_PARAMETERS]";
inline constexpr std::string_view DCF_REG_DIGIT = "[REG_DIGIT]";
inline constexpr std::string_view DCF_REG_MODIF_STATE = "[REG_MODIF_STATE]";
inline constexpr std::string_view DCF_EOF = "[EOF]";

inline constexpr std::string_view DCF_MANUALLY_ALTERED = "manually_altered";
inline constexpr std::string_view DCF_NOT_MODIFIED = "not_modified";

// An open output file. Text is gathered in `pending` and handed to the file
// in large pieces (a DCF in one), not line by line; sink_flush hands on the
// rest and must come before the file is finished. The first failed write
// marks the sink failed and the later text is dropped; the caller turns
// `failed` into its status.
struct DcfSink {
    std::FILE* file = nullptr;
    bool failed = false;
    std::string pending{};
};

void sink_text(DcfSink& sink, std::string_view text);
void sink_line(DcfSink& sink, std::string_view text);  // text and CR LF
void sink_flush(DcfSink& sink);

// The sections as the program writes them, each with its section line.
void write_dcf_header(DcfSink& sink, const ProductModel& model, std::string_view date);
void write_info_rev_section(DcfSink& sink, const ProductModel& model);
void write_general_parameter_line(DcfSink& sink, const ProductModel& model, int index);
void write_general_parameter_section(DcfSink& sink, const ProductModel& model);
void write_register_value_line(DcfSink& sink, const ProductModel& model, int index);
void write_register_value_section(DcfSink& sink, const ProductModel& model);
void write_register_mark_line(DcfSink& sink, const ProductModel& model, int index);
void write_register_mark_section(DcfSink& sink, const ProductModel& model);

// A whole new DCF, ending with "[EOF]" without a line end.
void write_new_dcf(DcfSink& sink, const ProductModel& model, std::string_view date);

// Runs `entry(name, value)` on each entry line of the section (comments
// skipped) until the next section line or an error; `count` counts the
// entries. A line of fewer than two words is 0x00000111.
template <typename Entry>
Status read_dcf_entries(std::istream& stream, int& count, Entry entry) {
    count = 0;
    std::string line;  // one buffer for the whole section
    for (;;) {
        skip_comment_lines(stream);
        if (next_char(stream) == '[') return 0;
        Status status = read_line(stream, line, ENTRY_CAPACITY, accept_section, 0);
        if (is_error(status)) return status;
        std::size_t position = 0;
        const std::string_view name = next_word(line, position);
        const std::string_view value = next_word(line, position);
        if (value.empty()) return ST_MALFORMED_LINE;  // fewer than two words
        status = entry(name, value);
        if (is_error(status)) return status;
        ++count;
    }
}

// Writes the new content of the existing DCF read from `old` into `sink`,
// carrying over what the program does not write itself. The status has the
// error bit when the old file must not be replaced.
Status rewrite_dcf(std::istream& old, DcfSink& sink, const ProductModel& model,
                   std::string_view date);

}  // namespace grabtune
