// The shipped colour product, loaded once with its general parameters at the
// product's defaults: every input starts from a copy.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "files/product_info.hpp"
#include "model/general_parameters.hpp"
#include "model/product_model.hpp"

namespace grabtune {

inline const ProductModel& shipped_product() {
    static const ProductModel model = [] {
        ProductModel loaded;
        create(loaded);
        if (is_error(load_product_info(loaded, GRABTUNE_DATA_DIR "/kestrel_cx.inf"))) {
            std::fprintf(stderr, "cannot load the shipped product\n");
            std::abort();
        }
        set_general_parameter_defaults(loaded, DefaultsMode::product);
        return loaded;
    }();
    return model;
}

}  // namespace grabtune
