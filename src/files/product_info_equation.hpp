// The equation block of a register or field, read into its EquationText.
#pragma once

#include <istream>

#include "camera/general_parameters.hpp"
#include "files/product_model.hpp"
#include "files/status.hpp"

namespace grabtune {

// Same block, statuses and evaluation as read_equation_block; the text is
// compiled once and the program evaluated, and `equation` is set only when
// the block is read and evaluates without error.
Status read_item_equation(std::istream& stream, const ValueSet& values, int is_signed,
                          bool is_regular, EquationText& equation);

}  // namespace grabtune
