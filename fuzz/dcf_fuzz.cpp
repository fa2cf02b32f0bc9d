// The DCF readers on arbitrary text, against a shipped product: the load
// (with the validation of the description it read), a computation of every
// register from the description it read, and the rewrite that a save over an
// existing file does, which reads the old file line by line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/product_info.hpp"
#include "model/product_model.hpp"
#include "registers/compute.hpp"
#include "shipped_product.hpp"

using namespace grabtune;

namespace {

std::FILE* null_output() {
    static std::FILE* file = std::fopen("/dev/null", "wb");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ProductModel model = shipped_product();
    std::istringstream load_stream(text);
    if (!is_error(load_dcf(model, load_stream, dcf_validation()))) {
        description_has_errors = 0;  // compute whatever the values
        compute_registers(model, [](const ConfirmRequest&) { return 'a'; });
    }

    std::istringstream old_stream(text);
    DcfSink sink{null_output()};
    line_number = 0;  // as save_dcf starts
    rewrite_dcf(old_stream, sink, model, "Mon Dec 21 02:51:54 2026");
    return 0;
}
