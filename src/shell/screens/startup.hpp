// The program's main sequence from the banner to shutdown.
#pragma once

#include <string>

#include "files/status.hpp"

namespace grabtune {

// Reads "inf_list.doc", lets the user choose the product and copies its file
// name to `file_name`; on failure prints why and returns a status with the
// error bit.
Status choose_product(std::string& file_name);

// The whole run; the exit status is always 1.
int run_grabtune(int argc, const char* const* argv);

}  // namespace grabtune
