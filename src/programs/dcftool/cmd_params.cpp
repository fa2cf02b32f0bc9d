// dcftool params [--product PRODUCT_FILE]: the general parameters with their
// `initial` defaults, or the `product` defaults of the given product.
#include <cstdio>

#include "programs/dcftool/dcftool.hpp"
#include "programs/dcftool/product_option.hpp"

namespace dcftool {

int cmd_params(const Args& args) {
    grabtune::ProductModel model;
    switch (set_up_product(args, model)) {
        case ProductSetUp::usage_error: return usage();
        case ProductSetUp::load_failed: return 1;
        case ProductSetUp::ready: break;
    }
    for (int i = 0; i < grabtune::GENERAL_PARAMETER_COUNT; ++i) {
        const grabtune::GeneralParameter& parameter = model.general_parameters[i];
        std::printf("%d %s %lu\n", i, parameter.name, static_cast<unsigned long>(parameter.value));
    }
    return 0;
}

}  // namespace dcftool
