// Reader of a digitizer product's information file.
#pragma once

#include <iosfwd>
#include <string>

#include "files/status.hpp"

namespace grabtune {

struct ProductModel;

// Fills the model and the capability option table; line_number tells the
// failing line.
Status load_product_info(ProductModel& model, const std::string& path);
Status load_product_info(ProductModel& model, std::istream& stream);

}  // namespace grabtune
