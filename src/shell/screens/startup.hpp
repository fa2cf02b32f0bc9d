// The program's main sequence from the banner to shutdown.
#pragma once

#include <string>

#include "model/status.hpp"
#include "ui/menu.hpp"

namespace grabtune {

// Reads the product list "inf_list.doc" (find_product_document), lets the
// user choose the product and copies its file name, relative to the list's
// folder, to `file_name`; on failure prints why and returns a status with
// the error bit.
Status choose_product(std::string& file_name);

// The whole run: the exit status is 0 after the user quits, 1 after a
// failure, 2 after an unknown option; --help and --version end it at once
// with 0. The main menu calls `functions` by name.
int run_grabtune(int argc, const char* const* argv, const ui::FunctionList& functions);

}  // namespace grabtune
