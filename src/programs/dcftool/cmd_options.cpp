// dcftool options [--product PRODUCT_FILE]: the capability options with their
// built-in defaults, or as the given product's "[OPTION]" section sets them.
#include <cstdio>

#include "model/capability_options.hpp"
#include "programs/dcftool/dcftool.hpp"
#include "programs/dcftool/product_option.hpp"

namespace dcftool {

int cmd_options(const Args& args) {
    grabtune::ProductModel model;
    switch (set_up_product(args, model)) {
        case ProductSetUp::usage_error: return usage();
        case ProductSetUp::load_failed: return 1;
        case ProductSetUp::ready: break;
    }
    for (int i = 0; i < grabtune::CAPABILITY_OPTION_COUNT; ++i) {
        const grabtune::CapabilityOption& option = grabtune::capability_options[i];
        std::printf("%d %s %lu", i, option.name, static_cast<unsigned long>(option.value));
        if (option.list)
            for (std::uint32_t value : *option.list) std::printf(" %lu", static_cast<unsigned long>(value));
        std::printf("\n");
    }
    return 0;
}

}  // namespace dcftool
