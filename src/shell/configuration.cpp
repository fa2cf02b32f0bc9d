#include "shell/configuration.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <istream>
#include <sstream>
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

// errno of the failed reading of an existing configuration file at
// start-up; 0 when it was read, or when there was none.
int unread_error = 0;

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
    unread_error = 0;
    bool dcf_set = false, grab_set = false;
    if (config_file_path != NO_PATH) {
        FileLineBuffer buffer;
        line_number = 0;
        // No comment lines here: an absolute directory starts with "/".
        if (buffer.open(config_file_path)) {
            std::istream file(&buffer);
            dcf_set = read_directory_line(file, dcf_directory);
            grab_set = dcf_set && read_directory_line(file, grab_program_directory);
            if (buffer.read_failed()) unread_error = last_file_error();
        } else if (last_file_error() != ENOENT) {
            unread_error = last_file_error();
        }
    }
    if (!dcf_set) dcf_directory = current_directory_text();
    if (!grab_set) grab_program_directory = default_grab_program_directory();
}

namespace {

std::string not_saved(const std::string& why) { return " The configuration was not saved: " + why + "."; }

// Why the file is not replaced, naming the file that is not: the
// configuration file's own path, or for a link the file it names.
std::string refusal_text(Refusal refusal, const ReplacementTarget& target) {
    switch (refusal) {
    case Refusal::none: break;
    case Refusal::unfollowed_link: return config_file_path + ": " + std::strerror(last_file_error());
    case Refusal::protected_link: return config_file_path + " is a link that another user made in a shared folder";
    case Refusal::not_regular: return target.path + " is not a regular file";
    case Refusal::not_writable: return target.path + " may not be written by this user";
    }
    return {};
}

}  // namespace

std::string write_configuration() {
    if (config_file_path == NO_PATH) return {};
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(config_file_path).parent_path(), ignored);
    ReplacementTarget target;
    const Refusal refusal = find_replacement_target(config_file_path, target);
    if (refusal != Refusal::none) return not_saved(refusal_text(refusal, target));
    // Its lines were not taken, so the defaults would replace them.
    if (unread_error != 0)
        return not_saved(config_file_path + " could not be read at start-up (" + std::strerror(unread_error) +
                         ") and is kept as it is");
    std::ostringstream text;
    write_line(text, dcf_directory);
    write_line(text, grab_program_directory);
    if (!replace_file(target, text.str())) return not_saved(config_file_path + ": " + std::strerror(last_file_error()));
    return {};
}

}  // namespace grabtune
