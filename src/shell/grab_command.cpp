#include "shell/grab_command.hpp"

namespace grabtune {

std::string grab_program_path(const std::string& program_directory) {
    return program_directory + GRAB_PROGRAM_NAME;
}

std::vector<std::string> grab_arguments(const std::string& program_directory,
                                        const std::string& dcf_directory, const std::string& dcf_name) {
    return {grab_program_path(program_directory), dcf_directory + dcf_name};
}

}  // namespace grabtune
