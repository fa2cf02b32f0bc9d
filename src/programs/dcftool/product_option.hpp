// The optional "--product PRODUCT_FILE" of the listing commands.
#pragma once

#include "model/product_model.hpp"
#include "programs/dcftool/dcftool.hpp"

namespace dcftool {

enum class ProductSetUp { ready, usage_error, load_failed };

// Creates the model and, when the arguments name a product file, loads it
// with its `product` defaults. Accepts no other argument.
ProductSetUp set_up_product(const Args& args, grabtune::ProductModel& model);

}  // namespace dcftool
