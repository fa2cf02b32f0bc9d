// The product information file reader on arbitrary text. A file that loads
// is then taken through what start-up and the menu do with it: the product
// defaults, a validation of the description against the options it gave and
// a computation of every register from its equations.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "camera/validation.hpp"
#include "files/product_info.hpp"
#include "model/general_parameters.hpp"
#include "model/product_model.hpp"
#include "registers/compute.hpp"

using namespace grabtune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    ProductModel model;
    create(model);
    if (is_error(load_product_info(model, stream))) return 0;
    set_general_parameter_defaults(model, DefaultsMode::product);
    validate_description(model, model.general_parameters);
    description_has_errors = 0;
    // Every question answered "a" (overwrite all): no register is skipped.
    compute_registers(model, [](const ConfirmRequest&) { return 'a'; });
    return 0;
}
