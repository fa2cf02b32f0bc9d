// The reader of the product list document (inf_list.doc) on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "model/product_model.hpp"
#include "shell/product_list.hpp"

using namespace grabtune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    ProductList list;
    // line_number outlives this call, so each input sets it back to 0 instead of starting from
    // what the previous one left.
    line_number = 0;
    read_product_document(stream, list);
    // Checked however the read ended, so a partly filled list must keep these bounds too; exactly
    // PRODUCT_LIST_CAPACITY entries still pass.
    if (list.entries.size() > static_cast<std::size_t>(PRODUCT_LIST_CAPACITY)) __builtin_trap();
    for (const ProductEntry& entry : list.entries)
        if (entry.label.size() > PRODUCT_LABEL_MAX || entry.file_name.size() > PRODUCT_FILE_NAME_MAX ||
            entry.label.empty() || entry.file_name.empty())
            __builtin_trap();
    return 0;
}
