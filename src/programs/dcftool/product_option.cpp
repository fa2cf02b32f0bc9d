/*
 * Prepares the model for the listing commands: no arguments give a freshly created model, and
 * exactly two, "--product" and a file, load that file; "--product=FILE" is a usage error.
 */
#include "programs/dcftool/product_option.hpp"

#include "programs/dcftool/common.hpp"

namespace dcftool {

ProductSetUp set_up_product(const Args& args, grabtune::ProductModel& model) {
    if (args.empty()) {
        grabtune::create(model);
        return ProductSetUp::ready;
    }
    if (args.size() != 2 || args[0] != "--product") return ProductSetUp::usage_error;
    return grabtune::is_error(load_product(model, args[1])) ? ProductSetUp::load_failed
                                                            : ProductSetUp::ready;
}

}  // namespace dcftool
