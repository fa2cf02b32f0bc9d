/*
 * Reads one register item from the stream straight into the caller's Register: name, information
 * and field count first, then the part that the count selects. A count of 1 puts the value,
 * equation and labels blocks on the register itself; a higher count reads that many field items,
 * and the register's width and value are derived from them. Registers and fields share one
 * template for their blocks. Each step runs only if the previous one gave no error, because the
 * stream position has meaning only after a complete block.
 */
#include <istream>

#include "files/product_info_blocks.hpp"
#include "files/product_info_equation.hpp"
#include "model/line_reader.hpp"

namespace grabtune {

namespace {

constexpr std::size_t MAX_FIELD_NAME = 20;

template <typename Item>
void take_value_block(Item& item, const ValueBlock& block) {
    item.value = block.default_value;
    item.default_value = block.default_value;
    item.width = block.width;
    item.is_signed = block.is_signed;
    item.flag_overflow = block.flag_overflow;
}

// Value, equation and labels blocks of a register with one field or of a field.
template <typename Item>
Status read_item_blocks(std::istream& stream, const ValueSet& values, bool is_regular, Item& item) {
    ValueBlock block;
    Status status = read_value_block(stream, block);
    if (is_error(status)) return status;
    // Must come before the next two blocks: the equation is evaluated with the item's signedness,
    // and its width sets how many labels are read (width 2 takes 4 lines).
    take_value_block(item, block);
    status = read_item_equation(stream, values, item.is_signed, is_regular, item.equation);
    if (!is_error(status)) status |= read_labels_block(stream, item.width, item.is_signed, item.value_labels);
    return status;
}

Status read_field_count(std::istream& stream, std::uint32_t& count) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    auto words = split_words(line);
    if (words.empty()) return ST_MALFORMED_LINE;
    status = parse_ulong(words[0], count);
    // This bound also limits the resize in read_fields.
    if (!is_error(status) && (count == 0 || count > static_cast<std::uint32_t>(MAX_FIELDS)))
        status |= ST_MALFORMED_LINE;
    return status;
}

// The field line: name (at most 20 characters) and "regular" or "protected".
Status read_field_line(std::istream& stream, RegisterField& field) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    auto words = split_words(line);
    if (words.size() < 2 || words[0].size() > MAX_FIELD_NAME) return ST_MALFORMED_LINE;
    if (words[1] != "regular" && words[1] != "protected") return ST_MALFORMED_LINE;
    field.name = std::string(words[0]);
    field.is_regular = words[1] == "regular" ? 1 : 0;
    return 0;
}

Status read_field_item(std::istream& stream, const ValueSet& values, RegisterField& field) {
    Status status = read_field_line(stream, field);
    if (!is_error(status)) status |= read_information_block(stream, field.information);
    if (!is_error(status)) status |= read_item_blocks(stream, values, field.is_regular != 0, field);
    return status;
}

// The register's width is the sum of its fields' widths, summed wide so that
// oversized fields cannot wrap; the checks after the last field refuse a
// total above 32.
Status read_fields(std::istream& stream, const ValueSet& values, Register& reg) {
    reg.fields.resize(reg.field_count);
    int total_width = 0;
    for (RegisterField& field : reg.fields) {
        Status status = read_field_item(stream, values, field);
        if (is_error(status)) return status;
        total_width += field.width;
    }
    // Tested before the sum is narrowed to 16 bits and the fields are composed: widths 16, 12 and
    // 8 give 36 and are refused.
    if (total_width > 32) return ST_LIMIT_EXCEEDED;
    reg.width = static_cast<std::int16_t>(total_width);
    reg.value = compose_fields(reg.fields);
    // Each field still holds its default value here, so the composed value is also the register's
    // default.
    reg.default_value = reg.value;
    return 0;
}

}  // namespace

Status read_register_item(std::istream& stream, const ValueSet& values, Register& reg) {
    Status status = read_line(stream, reg.name, NAME_CAPACITY, accept_section, 1);
    if (!is_error(status)) status |= read_information_block(stream, reg.information);
    if (!is_error(status)) status |= read_field_count(stream, reg.field_count);
    if (is_error(status)) return status;
    if (reg.field_count >= 2) return read_fields(stream, values, reg);
    // With a count of 1 there is no field line to say "protected", so an equation is always
    // allowed.
    status = read_item_blocks(stream, values, true, reg);
    // This path bypasses the total in read_fields, so the 32-bit limit is applied here.
    if (!is_error(status) && reg.width > 32) status |= ST_LIMIT_EXCEEDED;
    return status;
}

}  // namespace grabtune
