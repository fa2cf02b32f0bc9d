// The equation block of a register or field, read into its EquationText.
#pragma once

#include <istream>

#include "model/general_parameters.hpp"
#include "model/product_model.hpp"
#include "model/status.hpp"

namespace grabtune {

// Same block, statuses and evaluation as read_equation_block; the text is
// compiled once and the program evaluated, and `equation` is set only when
// the block is read and evaluates without error.
Status read_item_equation(std::istream& stream, const ValueSet& values, int is_signed,
                          bool is_regular, EquationText& equation);

}  // namespace grabtune
