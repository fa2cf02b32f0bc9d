// The DCF layout as the program writes it.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "model/file_ops.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

// Pending text goes to the file once it passes this size, so that the DCF of
// a large product is not held whole (a shipped product's is about 11 KB).
constexpr std::size_t SINK_PIECE = 64 * 1024;

// The name, then in one piece the blanks up to DCF_NAME_WIDTH and `tail`.
void append_entry(std::string& out, std::string_view name, std::string_view tail) {
    // Room for the widest gap, an empty name's, plus 32 characters of tail. The longest tail built
    // below is "manually_altered" with CR LF, 18 characters; a longer one needs a larger array, as
    // nothing here checks the size.
    char piece[DCF_NAME_WIDTH + 32];
    // A name that fills or exceeds the column gets no blanks; the test also keeps the unsigned
    // subtraction from wrapping round.
    const std::size_t blanks = name.size() < DCF_NAME_WIDTH ? DCF_NAME_WIDTH - name.size() : 0;
    std::memset(piece, ' ', blanks);
    std::memcpy(piece + blanks, tail.data(), tail.size());
    out.append(name).append(piece, blanks + tail.size());
}

// "  0x" and the value in lower-case hexadecimal without leading zeros, as
// "%lx" prints it; then `end`, a line end or nothing.
void append_value_line(std::string& out, std::string_view name, std::uint32_t value,
                       std::string_view end = {}) {
    // At most 14 characters are used: the prefix of 4, 8 digits and CR LF. The two leading blanks
    // keep the value a separate word even after a name that fills its column.
    char tail[16] = {' ', ' ', '0', 'x'};
    // Starting from 1 makes zero come out as "0x0". The bound of 8 also keeps the shift below 32,
    // beyond which it would be undefined.
    int digits = 1;
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    // Highest digit first: 0x1a3 has 3 digits, taken with shifts of 8, 4 and 0 as '1', 'a' and
    // '3'.
    for (int i = 0; i < digits; ++i)
        tail[4 + i] = "0123456789abcdef"[(value >> (4 * (digits - 1 - i))) & 0xF];
    // A default `end` has a null data pointer, which memcpy must not be given even for zero bytes.
    if (!end.empty()) std::memcpy(tail + 4 + digits, end.data(), end.size());
    append_entry(out, name, {tail, 4 + static_cast<std::size_t>(digits) + end.size()});
}

void append_mark_line(std::string& out, std::string_view name, int manually_altered,
                      std::string_view end = {}) {
    char tail[24];
    // Only exactly 1 counts as altered. The load accepts just these two words and turns them back
    // into 1 and 0.
    const std::string_view mark = manually_altered == 1 ? DCF_MANUALLY_ALTERED : DCF_NOT_MODIFIED;
    std::memcpy(tail, mark.data(), mark.size());
    if (!end.empty()) std::memcpy(tail + mark.size(), end.data(), end.size());
    append_entry(out, name, {tail, mark.size() + end.size()});
}

// Called after each append, so `pending` can pass SINK_PIECE by the text last added, and a line is
// never split between two writes.
void flush_large_pending(DcfSink& sink) {
    if (sink.pending.size() >= SINK_PIECE) sink_flush(sink);
}

// Entry lines are built in place in the pending text.
void sink_value_line(DcfSink& sink, std::string_view name, std::uint32_t value) {
    // After a failure nothing more is gathered, so `pending` stays empty instead of growing with
    // text that cannot be written.
    if (sink.failed) return;
    append_value_line(sink.pending, name, value, "\r\n");
    flush_large_pending(sink);
}

void sink_mark_line(DcfSink& sink, std::string_view name, int manually_altered) {
    if (sink.failed) return;
    append_mark_line(sink.pending, name, manually_altered, "\r\n");
    flush_large_pending(sink);
}

}  // namespace

// The same text as the entry line in the file, without the line end.
std::string dcf_value_line(std::string_view name, std::uint32_t value) {
    std::string line;
    append_value_line(line, name, value);
    return line;
}

std::string dcf_mark_line(std::string_view name, int manually_altered) {
    std::string line;
    append_mark_line(line, name, manually_altered);
    return line;
}

std::string format_dcf_date(std::time_t when) {
    // Fixed English names: the locale must not change the file format.
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Zeroed so that the fields are defined even if localtime_r cannot convert `when`.
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    // The remainders keep both table indexes inside their arrays. tm_year counts from 1900, so 99
    // is printed as 1999.
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", weekdays[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_year + 1900);
    return text;
}

void sink_text(DcfSink& sink, std::string_view text) {
    if (sink.failed) return;
    sink.pending.append(text);
    flush_large_pending(sink);
}

void sink_line(DcfSink& sink, std::string_view text) {
    if (sink.failed) return;
    sink.pending.append(text).append("\r\n");
    flush_large_pending(sink);
}

// Clears `pending` whether or not the write succeeds, so no text is handed on twice and a second
// call in a row does nothing.
void sink_flush(DcfSink& sink) {
    if (!sink.failed && !sink.pending.empty() &&
        !file_write(sink.file, sink.pending.data(), sink.pending.size()))
        sink.failed = true;
    sink.pending.clear();
}

// The order is fixed: read_dcf_header takes these five lines by position, and rewrite_header steps
// over the old ones the same way.
void write_dcf_header(DcfSink& sink, const ProductModel& model, std::string_view date) {
    sink_line(sink, DCF_CONFIG_FILE);
    sink_line(sink, DCF_FORMAT_TAG);
    sink_line(sink, model.product_id);
    sink_line(sink, date);
    sink_line(sink, model.dcf_comment);
}

// A load passes over these lines without using them; a rewrite replaces the old section with them.
void write_info_rev_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_INFO_FILE_REV);
    sink_line(sink, model.info_revision);
    sink_line(sink, model.product_name);
}

void write_general_parameter_line(DcfSink& sink, const ProductModel& model, int index) {
    sink_value_line(sink, general_parameter_name(index), model.general_parameters[index].value);
}

// Writes the whole catalogue, because a load that finds fewer entries warns and derives the
// use-default flag instead of reading it.
void write_general_parameter_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_GENERAL_PARAMETERS);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) write_general_parameter_line(sink, model, i);
}

// Also called singly by the rewrite, which sets each new line in place of an old one. `index` is
// not checked and must be below register_count(); the register's width and sign play no part in
// the text.
void write_register_value_line(DcfSink& sink, const ProductModel& model, int index) {
    const Register& reg = model.registers[index];
    sink_value_line(sink, reg.name, reg.value);
}

void write_register_value_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_REG_DIGIT);
    for (int i = 0; i < model.register_count(); ++i) write_register_value_line(sink, model, i);
}

void write_register_mark_line(DcfSink& sink, const ProductModel& model, int index) {
    const Register& reg = model.registers[index];
    sink_mark_line(sink, reg.name, reg.manually_altered);
}

// Written even when no register is altered: a load of the same product's DCF that finds no such
// section marks every register as altered.
void write_register_mark_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_REG_MODIF_STATE);
    for (int i = 0; i < model.register_count(); ++i) write_register_mark_line(sink, model, i);
}

// The header has to come first, since a load reads it before it looks for sections; those it finds
// by their section lines. The last piece is still in `pending` on return, so the caller has to
// flush and then test `failed`.
void write_new_dcf(DcfSink& sink, const ProductModel& model, std::string_view date) {
    write_dcf_header(sink, model, date);
    write_info_rev_section(sink, model);
    write_general_parameter_section(sink, model);
    write_register_value_section(sink, model);
    write_register_mark_section(sink, model);
    sink_text(sink, DCF_EOF);
}

// Tells whether the comment survives as one header line: a leading '/' would make it a comment
// line to be skipped, and a line break would shift the lines after it. 79 characters pass, 80 do
// not.
bool dcf_comment_loadable(std::string_view comment) {
    return !comment.empty() && comment.size() <= 79 && comment.front() != '/' &&
           comment.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace grabtune
