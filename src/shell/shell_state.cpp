/*
 * Defines the shell's run-wide variables and builds the one product model on the first call of its
 * accessor.
 */
#include "shell/shell_state.hpp"

#include "model/product_model.hpp"

namespace grabtune {

std::string desktop_path;
std::string info_file_name;
int hwreg_enabled = 0;
std::string config_file_path = NO_PATH;
std::string dcf_directory;
std::string grab_program_directory;

ProductModel& product_model() {
    static ProductModel model;
    return model;
}

}  // namespace grabtune
