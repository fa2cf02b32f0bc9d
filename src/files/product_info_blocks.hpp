// The blocks a product information file describes an item with: information,
// value, equation and labels. Each reader takes the block's lines from the
// stream and stops at its first error.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "model/general_parameters.hpp"
#include "model/product_model.hpp"

namespace grabtune {

// What a value block gives an item.
struct ValueBlock {
    std::uint32_t default_value = 0;
    std::int16_t width = 0;
    std::int16_t is_signed = 0;
    std::int16_t flag_overflow = 0;
};

// Up to 3 lines, each followed by one blank, closed by "eo_information".
Status read_information_block(std::istream& stream, std::string& text);

// Default value, width, signedness and overflow flag on one line.
Status read_value_block(std::istream& stream, ValueBlock& block);

// Up to 20 lines closed by "eo_equation", joined with one blank; a protected
// item allows only "eo_equation". The text is evaluated once against
// `values` and kept only when the block reads without error.
Status read_equation_block(std::istream& stream, const ValueSet& values, int is_signed,
                           bool is_regular, std::optional<std::string>& equation);

// "no_define_value", or "define_value" and 2^width labels for an unsigned
// item of at most 4 bits.
Status read_labels_block(std::istream& stream, int width, int is_signed, ValueLabels& labels);

// A whole register item: name line, information, field count, and either
// the register's own blocks or its field items. Equations are evaluated
// against `values`. On error `reg` is incomplete and must be discarded.
Status read_register_item(std::istream& stream, const ValueSet& values, Register& reg);

// Reads the "[OPTION]" section into the capability option table and the
// value texts it relabels; the stream stands at the line that should be
// "[OPTION]" and is left at the line that starts the next section.
Status read_option_section(std::istream& stream, ProductModel& model);

}  // namespace grabtune
