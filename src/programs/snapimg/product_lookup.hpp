// Which product a DCF belongs to: its third line names the product, and the
// product list names the product information files to look in.
#pragma once

#include <string>

#include "model/product_model.hpp"

namespace snapimg {

// Reads the product identification of the DCF at `path` (its third line)
// into `id`: the status of reading the header (0x00000041 when the file
// cannot be opened or fails to read).
grabtune::Status dcf_product_id(const std::string& path, std::string& id);

// Where to look for "inf_list.doc": the current directory first (where
// Grabtune, which starts the grab test, reads it), then the folder of this
// program, then the shared files (the installed ones, or the checkout's for
// a program of a build folder). Empty when none holds one.
std::string find_product_list();

struct ProductSearch {
    bool found = false;
    std::string product_file;  // the file that was loaded
    std::string problem;       // why none was loaded, for the user
};

// Loads into `model` the product of `list_path` whose identification is
// `product_id`. File names in the list are relative to the list's
// directory.
ProductSearch load_listed_product(grabtune::ProductModel& model, const std::string& list_path,
                                  const std::string& product_id);

// Loads one product information file with its product defaults; `problem`
// says what went wrong.
bool load_product_file(grabtune::ProductModel& model, const std::string& path, std::string& problem);

}  // namespace snapimg
