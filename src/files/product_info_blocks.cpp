#include "files/product_info_blocks.hpp"

#include <istream>

#include "files/product_info_equation.hpp"
#include "model/equation.hpp"
#include "model/equation_program.hpp"
#include "model/line_reader.hpp"

namespace grabtune {

namespace {

constexpr int MAX_INFORMATION_LINES = 3;
constexpr int MAX_EQUATION_LINES = 20;
constexpr int MAX_LABELLED_WIDTH = 4;  // 16 labels

// Block lines are taken as they come: a line starting with "[" inside a block
// is content (and usually a format error found by the block's own checks).
Status read_block_line(std::istream& stream, std::string& line, int capacity = LINE_CAPACITY) {
    return read_line(stream, line, capacity, accept_section, 1);
}

Status read_keyword(std::string_view word, std::string_view first, std::string_view second,
                    std::int16_t& flag) {
    if (word == first) flag = 0;
    else if (word == second) flag = 1;
    else return ST_MALFORMED_LINE;
    return 0;
}

}  // namespace

Status read_information_block(std::istream& stream, std::string& text) {
    std::string line;
    Status status = read_block_line(stream, line);
    if (is_error(status)) return status;
    if (line == "eo_information") {
        text = "no information available.";
        return 0;
    }
    std::string collected;
    for (int taken = 1;; ++taken) {
        collected += line;
        collected += ' ';
        status = read_block_line(stream, line);
        if (is_error(status)) return status;
        if (taken == MAX_INFORMATION_LINES + 1) return ST_TOO_MANY_LINES;
        if (line == "eo_information") break;
    }
    collected.shrink_to_fit();  // kept for the whole run, for every item
    text = std::move(collected);
    return 0;
}

// A width of 0, or one negative as a 16-bit number, could never hold a value
// and would corrupt the register's total width, so it is refused at its own
// line.
Status read_value_block(std::istream& stream, ValueBlock& block) {
    std::string line;
    Status status = read_block_line(stream, line);
    if (is_error(status)) return status;
    auto words = split_words(line);
    if (words.size() < 1) return ST_MALFORMED_LINE;
    std::uint32_t value = 0;
    status = parse_ulong(words[0], value);
    if (is_error(status)) return status;
    if (words.size() < 2) return ST_MALFORMED_LINE;
    std::uint32_t width = 0;
    status = parse_ulong(words[1], width);
    if (is_error(status)) return status;
    block.width = static_cast<std::int16_t>(width & 0xFFFF);
    if (block.width <= 0) return ST_LIMIT_EXCEEDED;
    if (words.size() < 4) return ST_MALFORMED_LINE;
    status = read_keyword(words[2], "unsigned", "signed", block.is_signed);
    if (!is_error(status)) status = read_keyword(words[3], "no_flag_overflow", "flag_overflow", block.flag_overflow);
    if (is_error(status)) return status;
    // The default must fit the width read as unsigned, whatever the signedness.
    status = limit_to_width(value, block.width, 0, 1);
    block.default_value = value;
    return status;
}

namespace {

// The lines of an equation block joined with one blank into `text`;
// `present` false for a block of only "eo_equation".
Status read_equation_lines(std::istream& stream, bool is_regular, std::string& text, bool& present) {
    present = false;
    text.clear();
    Status status = read_block_line(stream, text);
    if (is_error(status)) return status;
    if (!is_regular && text != "eo_equation") return ST_NOT_ALLOWED;
    if (text == "eo_equation") return 0;
    std::string line;
    for (int taken = 1;; ++taken) {
        status = read_block_line(stream, line);
        if (is_error(status)) return status;
        if (taken == MAX_EQUATION_LINES + 1) return ST_TOO_MANY_LINES;
        if (line == "eo_equation") break;
        text += ' ';
        text += line;
    }
    present = true;
    return 0;
}

}  // namespace

Status read_equation_block(std::istream& stream, const ValueSet& values, int is_signed,
                           bool is_regular, std::optional<std::string>& equation) {
    std::string text;
    bool present = false;
    Status status = read_equation_lines(stream, is_regular, text, present);
    if (is_error(status)) return status;
    if (!present) {
        equation.reset();
        return status;
    }
    std::uint32_t scratch = 0;
    status = evaluate_equation(values, text, is_signed, scratch);
    if (!is_error(status)) equation = std::move(text);
    return status;
}

// The equation is compiled once, as it is set, and that program is what is
// evaluated here: reading the text a second time would make the load of a
// large product much slower. The text is gathered in one buffer for the
// whole load (most programs do not keep it), so that an item costs no
// allocation but its program's.
Status read_item_equation(std::istream& stream, const ValueSet& values, int is_signed,
                          bool is_regular, EquationText& equation) {
    thread_local std::string text;
    bool present = false;
    Status status = read_equation_lines(stream, is_regular, text, present);
    if (is_error(status)) return status;
    EquationText compiled = present ? EquationText(std::string_view(text)) : EquationText();
    std::uint32_t scratch = 0;
    if (compiled) status = evaluate_item_equation(values, compiled, is_signed, scratch);
    if (!is_error(status)) equation = std::move(compiled);
    return status;
}

Status read_labels_block(std::istream& stream, int width, int is_signed, ValueLabels& labels) {
    std::string line;
    Status status = read_block_line(stream, line);
    if (is_error(status)) return status;
    if (line == "no_define_value") return 0;
    if (line != "define_value") return ST_MALFORMED_LINE;
    if (is_signed) return ST_NOT_ALLOWED;
    if (width < 1 || width > MAX_LABELLED_WIDTH) return ST_LIMIT_EXCEEDED;
    std::vector<std::string> texts(std::size_t{1} << width);
    for (std::string& text : texts) {
        status = read_block_line(stream, text, NAME_CAPACITY);
        if (is_error(status)) return status;
    }
    labels.assign(std::move(texts));
    return 0;
}

}  // namespace grabtune
