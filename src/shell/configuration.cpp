#include "shell/configuration.hpp"

#include <cstdlib>
#include <filesystem>
#include <istream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "files/replacement.hpp"
#include "model/file_ops.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"
#include "shell/grab_command.hpp"
#include "shell/paths.hpp"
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

std::string default_grab_program_directory() {
    const std::string folder = executable_directory();
    if (!folder.empty() && folder.size() <= DIRECTORY_MAX && file_exists(grab_program_path(folder + "/")))
        return folder;
    return current_directory_text();
}

namespace {

// One directory line (CR LF or LF) of 1 to DIRECTORY_MAX characters, longer
// than the line reader's lines may be; false when there is none. No more
// than a directory and its CR are taken, however long the line.
bool read_directory_line(std::istream& file, std::string& directory) {
    char line[DIRECTORY_MAX + 2];
    if (!file.getline(line, sizeof line)) return false;
    ++line_number;
    std::size_t length = std::char_traits<char>::length(line);
    if (length > 0 && line[length - 1] == '\r') --length;
    if (length == 0 || length > DIRECTORY_MAX) return false;
    directory.assign(line, length);
    return true;
}

}  // namespace

void read_configuration() {
    config_file_path = configuration_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    bool dcf_set = false, grab_set = false;
    if (config_file_path != NO_PATH) {
        FileLineBuffer buffer;
        line_number = 0;
        // No comment lines here: an absolute directory starts with "/".
        if (buffer.open(config_file_path)) {
            std::istream file(&buffer);
            dcf_set = read_directory_line(file, dcf_directory);
            grab_set = dcf_set && read_directory_line(file, grab_program_directory);
        }
    }
    if (!dcf_set) dcf_directory = current_directory_text();
    if (!grab_set) grab_program_directory = default_grab_program_directory();
}

namespace {

// Writes `text` to a new file beside `path` and renames it over `path` in one
// step; on any failure the temporary file goes and `path` is as it was.
void replace_file(const std::string& path, const std::string& text) {
    EndingSignalsHeld held;
    struct stat status {};
    const mode_t mode = ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : new_file_mode();
    TempFile temp;
    if (!open_temp_file(path + ".", mode, temp)) return;
    if (file_write(temp.file, text.data(), text.size())) commit_temp_file(temp, path);
    else discard_temp_file(temp);
}

}  // namespace

void write_configuration() {
    if (config_file_path == NO_PATH) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(config_file_path).parent_path(), ignored);
    std::ostringstream text;
    write_line(text, dcf_directory);
    write_line(text, grab_program_directory);
    // A configuration file that is a symbolic link stays one.
    std::string target;
    if (replacement_target(config_file_path, target)) replace_file(target, text.str());
}

}  // namespace grabtune
