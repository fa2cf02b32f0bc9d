// The product information file: header, "[OPTION]", "[DEFINE_VALUE]",
// "[PARAMETER]" and a closing section line, read once at start-up.
#include "files/product_info.hpp"

#include <istream>

#include "files/product_info_blocks.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

constexpr std::size_t MAX_NAME_WORD = 19;
constexpr int MAX_DEFINE_ITEMS = 10;

Status read_header_line(std::istream& stream, std::string& line, int capacity) {
    return read_line(stream, line, capacity, accept_section, 1);
}

// Line 2: the tag "60BF" and the revision word.
Status read_revision(std::istream& stream, ProductModel& model) {
    std::string line;
    Status status = read_header_line(stream, line, ENTRY_CAPACITY);
    if (is_error(status)) return status;
    auto words = split_words(line);
    if (words.size() < 2 || words[0] != "60BF" || words[1].size() > MAX_NAME_WORD)
        return ST_MALFORMED_LINE;
    model.info_revision = std::string(words[1]);
    return 0;
}

// Line 4: the product name is its first word.
Status read_product_name(std::istream& stream, ProductModel& model) {
    std::string line;
    Status status = read_header_line(stream, line, NAME_CAPACITY);
    if (is_error(status)) return status;
    auto words = split_words(line);
    if (words.empty() || words[0].size() > MAX_NAME_WORD) return ST_MALFORMED_LINE;
    model.product_name = std::string(words[0]);
    return 0;
}

Status read_header(std::istream& stream, ProductModel& model) {
    std::string line;
    Status status = read_header_line(stream, line, ENTRY_CAPACITY);
    if (is_error(status)) return status;
    if (line != "[INFO_FILE]") return ST_WRONG_HEADER;
    status = read_revision(stream, model);
    if (!is_error(status)) status |= read_header_line(stream, model.product_id, NAME_CAPACITY);
    if (!is_error(status)) status |= read_product_name(stream, model);
    if (!is_error(status)) status |= read_header_line(stream, model.info_comment, LINE_CAPACITY);
    return status;
}

Status read_section_header(std::istream& stream, std::string_view expected) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    return line == expected ? 0 : ST_WRONG_HEADER;
}

// Whether a section reader has reached the next section line.
bool at_section_end(std::istream& stream) {
    skip_comment_lines(stream);
    return next_char(stream) == '[';
}

// One item: "DEF_VALn" and an equation block, evaluated as unsigned. A later
// item for the same define value replaces its equation.
Status read_define_item(std::istream& stream, ProductModel& model) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    auto words = split_words(line);
    if (words.empty()) return ST_MALFORMED_LINE;
    auto index = find_general_parameter(words[0]);
    if (!index || *index < gp::DEF_VAL0 || *index > gp::DEF_VAL9) return ST_MALFORMED_LINE;
    ValueSet& values = model.general_parameters;
    std::optional<std::string> equation;
    status = read_equation_block(stream, values, 0, true, equation);
    if (!is_error(status)) values[*index].equation = std::move(equation);
    return status;
}

Status read_define_section(std::istream& stream, ProductModel& model) {
    Status status = read_section_header(stream, "[DEFINE_VALUE]");
    for (int items = 0; !is_error(status) && !at_section_end(stream);) {
        status |= read_define_item(stream, model);
        if (!is_error(status) && ++items > MAX_DEFINE_ITEMS) status |= ST_MALFORMED_LINE;
    }
    return status;
}

// A register is added only when complete; the 201st is refused unstored.
Status read_parameter_section(std::istream& stream, ProductModel& model) {
    Status status = read_section_header(stream, "[PARAMETER]");
    if (is_error(status)) return status;
    if (at_section_end(stream)) return ST_MISSING;
    while (!is_error(status) && !at_section_end(stream)) {
        Register reg;
        status |= read_register_item(stream, model.general_parameters, reg);
        if (is_error(status)) break;
        if (model.register_count() >= MAX_REGISTERS) status |= ST_LIMIT_EXCEEDED;
        else model.registers.push_back(std::move(reg));
    }
    return status;
}

}  // namespace

Status load_product_info(ProductModel& model, std::istream& stream) {
    line_number = 0;
    clear_registers(model);
    Status status = read_header(stream, model);
    if (!is_error(status)) status |= read_option_section(stream, model);
    if (!is_error(status)) status |= read_define_section(stream, model);
    if (!is_error(status)) status |= read_parameter_section(stream, model);
    return status;
}

Status load_product_info(ProductModel& model, const std::string& path) {
    // A file that cannot be opened leaves the model as an empty one would.
    clear_registers(model);
    return read_from_file(path, [&model](std::istream& stream) { return load_product_info(model, stream); });
}

}  // namespace grabtune
