#include "shell/paths.hpp"

#include <cerrno>
#include <sys/stat.h>

namespace grabtune {

bool file_exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string find_desktop_file() {
    if (file_exists(DESKTOP_FILE)) return DESKTOP_FILE;
    if (file_exists(DESKTOP_FALLBACK)) return DESKTOP_FALLBACK;
    return {};
}

std::string file_name_part(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool hwreg_switch(int argc, const char* const* argv) {
    return argc == 2 && std::string_view(argv[1]) == "-hwreg";
}

namespace {

bool directory_missing(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    struct stat info {};
    return stat(path.substr(0, slash).c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

std::string file_access_message(int error_number, const std::string& path) {
    if (error_number == ENOTDIR || (error_number == ENOENT && directory_missing(path)))
        return " Error access file: Path not found.  ";
    if (error_number == ENOENT) return " Error access file: File not found.  ";
    return " Error access file: Error occurred.  ";
}

}  // namespace grabtune
