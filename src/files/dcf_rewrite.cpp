// The rewrite of an existing DCF: the program's own sections are written
// anew, everything else the old file holds (unknown sections, comments) is
// carried over. The old file is read line by line without skipping comments.
#include <array>
#include <istream>

#include "files/dcf_format.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

enum Section : int { config_file, info_file_rev, general_parameters, reg_digit, reg_modif_state };

constexpr std::array<std::string_view, 5> section_lines = {
    DCF_CONFIG_FILE, DCF_INFO_FILE_REV, DCF_GENERAL_PARAMETERS, DCF_REG_DIGIT,
    DCF_REG_MODIF_STATE};

struct Rewrite {
    std::istream& old;
    DcfSink& sink;
    const ProductModel& model;
    std::string_view date;
    std::array<bool, 5> seen{};
    std::string line{};  // the old line last read, by the helpers that only look at it
};

Status read_old_line(Rewrite& rw, std::string& line) {
    return read_line(rw.old, line, ENTRY_CAPACITY, accept_section, 0);
}

bool at_section_end(std::istream& old) {
    const int c = next_char(old);
    return c == '[' || c == std::char_traits<char>::eof();
}

bool is_comment(std::string_view line) { return !line.empty() && line.front() == '/'; }

// The old header's four lines after "[CONFIG_FILE]"; the comments after them
// are dropped.
Status rewrite_header(Rewrite& rw) {
    write_dcf_header(rw.sink, rw.model, rw.date);
    for (int k = 0; k < 4; ++k) {
        std::string line;
        const Status status = read_line(rw.old, line, ENTRY_CAPACITY, accept_section, 1);
        if (is_error(status)) return status;
        if (k == 0 && line != DCF_FORMAT_TAG) return ST_REPLACE_NOT_DCF;
        // Another product's DCF must not be overwritten by this one's.
        if (k == 1 && line != rw.model.product_id) return ST_REPLACE_FOREIGN;
        if (line.find('[') != std::string::npos) return ST_MALFORMED_LINE;
    }
    skip_comment_lines(rw.old);
    return 0;
}

// Drops the rest of the old section, comments included.
Status drop_section(Rewrite& rw) {
    while (!at_section_end(rw.old)) {
        const Status status = read_old_line(rw, rw.line);
        if (is_error(status)) return status;
    }
    return 0;
}

// One new line per register, each replacing one old line and the comments
// before it.
Status rewrite_register_section(Rewrite& rw, Section section) {
    const bool values = section == reg_digit;
    if (values) sink_line(rw.sink, DCF_REG_DIGIT);
    else sink_line(rw.sink, DCF_REG_MODIF_STATE);
    Status status = 0;
    for (int i = 0; i < rw.model.register_count(); ++i) {
        skip_comment_lines(rw.old);
        if (at_section_end(rw.old)) {
            status |= STATUS_WARN_LINES;
        } else {
            status |= read_old_line(rw, rw.line);
            if (is_error(status)) return status;
        }
        if (values) write_register_value_line(rw.sink, rw.model, i);
        else write_register_mark_line(rw.sink, rw.model, i);
    }
    while (!at_section_end(rw.old)) {
        status |= read_old_line(rw, rw.line);
        if (is_error(status)) return status;
        if (!is_comment(rw.line)) status |= STATUS_WARN_LINES;
    }
    return status;
}

// Copies the comment lines before the old line that gives the parameter at
// `index` and consumes that line; copies nothing and consumes nothing when
// the next entry is another parameter's. Returns the status; `matched` tells.
Status take_old_parameter_line(Rewrite& rw, int index, bool& matched) {
    matched = false;
    // tellg() without its sentry: the caller found a character ahead, so the
    // stream is good and tellg() would ask the buffer just the same.
    const auto position = rw.old.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    const int lines_before = line_number;
    skip_comment_lines(rw.old);
    const bool comments_before = line_number != lines_before;
    if (at_section_end(rw.old)) {
        rw.old.clear();
        rw.old.seekg(position);
        line_number = lines_before;
        return 0;
    }
    Status status = read_old_line(rw, rw.line);
    if (is_error(status)) return status;
    std::size_t word_position = 0;
    const std::string_view first = next_word(rw.line, word_position);
    if (first.empty()) return ST_MALFORMED_LINE;
    matched = first == general_parameter_name(index);
    // The usual case, a matching entry with no comment before it: the line
    // just read is the one to consume, and reading it again would leave the
    // stream and line_number exactly as they are now.
    if (matched && !comments_before) return 0;
    rw.old.clear();
    rw.old.seekg(position);
    line_number = lines_before;
    if (!matched) return 0;
    for (;;) {
        status = read_old_line(rw, rw.line);
        if (is_error(status) || !is_comment(rw.line)) return status;
        sink_line(rw.sink, rw.line);
    }
}

// The parameters in catalogue order; the old section's comments stay where
// they stood as long as its entries are in catalogue order too.
Status rewrite_general_parameter_section(Rewrite& rw) {
    sink_line(rw.sink, DCF_GENERAL_PARAMETERS);
    Status status = 0;
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) {
        if (at_section_end(rw.old)) {
            status |= STATUS_WARN_LINES;
        } else {
            bool matched = false;
            status |= take_old_parameter_line(rw, i, matched);
            if (is_error(status)) return status;
        }
        write_general_parameter_line(rw.sink, rw.model, i);
    }
    while (!at_section_end(rw.old)) {
        status |= read_old_line(rw, rw.line);
        if (is_error(status)) return status;
        if (is_comment(rw.line)) sink_line(rw.sink, rw.line);
        else status |= STATUS_WARN_LINES;
    }
    return status;
}

Status rewrite_section(Rewrite& rw, Section section) {
    switch (section) {
        case config_file: return rewrite_header(rw);
        case info_file_rev:
            write_info_rev_section(rw.sink, rw.model);
            return drop_section(rw);
        case general_parameters: return rewrite_general_parameter_section(rw);
        case reg_digit:
        case reg_modif_state: return rewrite_register_section(rw, section);
    }
    return 0;
}

int section_of(std::string_view line) {
    for (std::size_t i = 0; i < section_lines.size(); ++i)
        if (line == section_lines[i]) return static_cast<int>(i);
    return -1;
}

// The sections the old file lacked, then the end line.
void finish_rewrite(Rewrite& rw) {
    if (!rw.seen[general_parameters]) write_general_parameter_section(rw.sink, rw.model);
    if (!rw.seen[reg_modif_state]) write_register_mark_section(rw.sink, rw.model);
    if (!rw.seen[info_file_rev]) write_info_rev_section(rw.sink, rw.model);
    sink_line(rw.sink, DCF_EOF);
}

}  // namespace

Status rewrite_dcf(std::istream& old, DcfSink& sink, const ProductModel& model,
                   std::string_view date) {
    Rewrite rw{old, sink, model, date};
    std::string line;
    Status status = read_old_line(rw, line);
    while (!is_error(status) && line != DCF_EOF) {
        const int section = section_of(line);
        if (section < 0) {
            sink_line(sink, line);
        } else if (rw.seen[section]) {
            status |= ST_WRONG_HEADER;
            break;
        } else {
            rw.seen[section] = true;
            status |= rewrite_section(rw, static_cast<Section>(section));
            if (is_error(status)) break;
        }
        status |= read_old_line(rw, line);
    }
    if (is_error(status)) return status;
    if (!rw.seen[config_file] || !rw.seen[reg_digit]) return status | ST_MISSING;
    finish_rewrite(rw);
    return status;
}

}  // namespace grabtune
