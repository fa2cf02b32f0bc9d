#include "shell/grab_command.hpp"

namespace grabtune {

std::string grab_program_path(const std::string& program_directory) {
    return program_directory + GRAB_PROGRAM_NAME;
}

std::vector<std::string> grab_arguments(const std::string& program_directory,
                                        const std::string& dcf_directory, const std::string& dcf_name) {
    std::string dcf_path = dcf_directory + dcf_name;
    // The same file, and never taken for an option by the program.
    if (dcf_path.starts_with('-')) dcf_path.insert(0, "./");
    return {grab_program_path(program_directory), dcf_path};
}

}  // namespace grabtune
