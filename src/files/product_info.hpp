// Reader of a digitizer product's information file.
#pragma once

#include <iosfwd>
#include <string>

#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

// Fills the model and the capability option table; line_number tells the
// failing line. A path that is not a regular file (or a link to one) is
// 0x00000041 without being opened, and so is a file whose reading fails part
// way, line_number then telling the line reached.
Status load_product_info(ProductModel& model, const std::string& path);
Status load_product_info(ProductModel& model, std::istream& stream);

}  // namespace grabtune
