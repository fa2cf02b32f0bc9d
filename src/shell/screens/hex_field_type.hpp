// The hexadecimal field type "H" of the forms (installed at start-up): the
// routines of files/hex_field.hpp as the toolkit's field type hooks, with
// the message "Invalid hexadecimal number" and the field's range. Bind such
// a field to a std::uint32_t and set its range with hex_field_range.
#pragma once

#include "model/hex_field.hpp"
#include "ui/form.hpp"

namespace grabtune {

void install_hex_field_type();
ui::ValueRange hex_field_range(const HexRange& range);

}  // namespace grabtune
