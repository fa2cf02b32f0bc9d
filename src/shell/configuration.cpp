#include "shell/configuration.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/file_ops.hpp"
#include "files/line_reader.hpp"
#include "files/product_model.hpp"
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
    if (!grab_set) grab_program_directory = default_grab_program_directory();
}

namespace {

// The signals that end a session wait while the file is replaced (a few
// calls), so that an end never leaves the temporary file behind.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, signal_number);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A configuration file that is a symbolic link stays one: its target is
// replaced.
std::string replaced_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

// The mode the file has, or the one a new file gets.
mode_t file_mode(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes `text` to a new file beside `path` and renames it over `path` in one
// step; on any failure the temporary file goes and `path` is as it was.
void replace_file(const std::string& path, const std::string& text) {
    std::string name = path + ".XXXXXX";
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    EndingSignalsHeld held;
    mode_t mode = file_mode(path);
    std::FILE* file = file_create_temp(temp.data());
    if (file == nullptr) return;
    ::fchmod(::fileno(file), mode);
    bool written = file_write(file, text.data(), text.size()) && file_flush(file) && file_sync(file);
    bool closed = file_close(file);
    if (written && closed && file_rename(temp.data(), path.c_str())) return;
    file_remove(temp.data());
}

}  // namespace

void write_configuration() {
    if (config_file_path == NO_PATH) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(config_file_path).parent_path(), ignored);
    std::ostringstream text;
    write_line(text, dcf_directory);
    write_line(text, grab_program_directory);
    replace_file(replaced_file(config_file_path), text.str());
}

}  // namespace grabtune
