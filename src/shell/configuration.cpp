#include "shell/configuration.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "files/line_reader.hpp"
#include "files/product_model.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {

std::string configuration_path(const char* xdg_config_home, const char* home) {
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/')
        return std::string(xdg_config_home) + "/" + CONFIG_FILE_NAME;
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/" + CONFIG_FILE_NAME;
    return NO_PATH;
}

std::string current_directory_text() {
    char buffer[DIRECTORY_MAX + 1];
    if (getcwd(buffer, sizeof buffer) == nullptr) return " ";
    return buffer;
}

namespace {

// One directory line (CR LF or LF) of 1 to DIRECTORY_MAX characters, longer
// than the line reader's lines may be; false when there is none.
bool read_directory_line(std::istream& file, std::string& directory) {
    std::string line;
    if (!std::getline(file, line)) return false;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.size() > DIRECTORY_MAX) return false;
    directory = std::move(line);
    return true;
}

}  // namespace

void read_configuration() {
    config_file_path = configuration_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    bool dcf_set = false, grab_set = false;
    if (config_file_path != NO_PATH) {
        std::ifstream file(config_file_path, std::ios::binary);
        line_number = 0;
        // No comment lines here: an absolute directory starts with "/".
        if (file) {
            dcf_set = read_directory_line(file, dcf_directory);
            grab_set = dcf_set && read_directory_line(file, grab_program_directory);
        }
    }
    if (!dcf_set) dcf_directory = current_directory_text();
    if (!grab_set) grab_program_directory = current_directory_text();
}

void write_configuration() {
    if (config_file_path == NO_PATH) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(config_file_path).parent_path(), ignored);
    std::ofstream file(config_file_path, std::ios::binary | std::ios::trunc);
    write_line(file, dcf_directory);
    write_line(file, grab_program_directory);
}

}  // namespace grabtune
