// The few single variables of the application shell that live for the whole
// run beside the product model.
#pragma once

#include <string>

namespace grabtune {

struct ProductModel;

// The single product model of the run: created before the main sequence and
// destroyed after it.
ProductModel& product_model();

inline constexpr const char* NO_PATH = "no_path";

extern std::string desktop_path;            // where find_desktop_file() found the menu
extern std::string info_file_name;          // the product information file chosen
extern int hwreg_enabled;                   // 1 with the switch "-hwreg"
extern std::string config_file_path;        // or NO_PATH
extern std::string dcf_directory;           // offered by the DCF dialogs and the grab test
extern std::string grab_program_directory;  // offered by the grab test

}  // namespace grabtune
