/*
 * Locates the program's shared files and words the message for a failed file access. The program's
 * folder comes from /proc/self/exe, and the shared folders are derived from it. These two texts
 * are worked out once and kept, while the existence of folders and files is tested on every call.
 * An empty text stands for "unknown" or "none" and is passed on through the lookups.
 */
#include "shell/paths.hpp"

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

#include "files/replacement.hpp"

namespace grabtune {

bool file_exists(const std::string& path) {
    // Anything stat can reach counts, a folder included; a dangling link does not.
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

namespace {

bool is_directory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string program_folder() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminating zero and cuts a long path silently, so a completely filled
    // buffer is treated as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) return {};
    const std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // For a program directly under the root the cut would leave an empty text, which means
    // "unknown", so "/" is returned.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string installed_folder() {
    const std::string program = executable_directory();
    if (program.empty()) return {};
    // The kernel gives the program's real path, free of symbolic links, so
    // ".." can be resolved by the text alone.
    return (std::filesystem::path(program) / INSTALLED_DATA_FOLDER).lexically_normal().string();
}

}  // namespace

// The start-up asks for both several times (the menu, the product list, the
// grab program); the program's folder does not change while it runs.
std::string executable_directory() {
    static const std::string folder = program_folder();
    return folder;
}

std::string installed_data_directory() {
    static const std::string folder = installed_folder();
    return folder;
}

std::string shared_data_directory() {
    const std::string installed = installed_data_directory();
    // An unknown program folder leaves here, so the build path below is never formed from an empty
    // folder.
    if (installed.empty() || is_directory(installed)) return installed;
    const std::string built = executable_directory() + "/" + BUILD_DATA_LINK;
    return is_directory(built) ? built : installed;
}

namespace {

// The first of `candidates` that exists, or empty; an empty candidate is
// passed over.
std::string first_existing(std::initializer_list<std::string> candidates) {
    for (const std::string& candidate : candidates)
        if (!candidate.empty() && file_exists(candidate)) return candidate;
    return {};
}

std::string shared_file(const char* name) {
    const std::string folder = shared_data_directory();
    return folder.empty() ? std::string() : folder + "/" + name;
}

}  // namespace

std::string find_desktop_file() {
    // All candidates are built before the first is tested; their order alone decides which wins.
    return first_existing({DESKTOP_FILE, DESKTOP_FALLBACK, shared_file(DESKTOP_FILE)});
}

std::string find_product_document() {
    return first_existing({PRODUCT_DOCUMENT, shared_file(PRODUCT_DOCUMENT)});
}

std::string listed_product_path(const std::string& document_path, const std::string& file_name) {
    if (!file_name.empty() && file_name[0] == '/') return file_name;
    return beside(document_path, file_name);
}

std::string file_name_part(std::string_view path) {
    std::size_t slash = path.rfind('/');
    // A path ending in "/" gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool hwreg_switch(int argc, const char* const* argv) {
    // argc counts the program's own name, and testing it first ensures that argv[1] exists.
    return argc == 2 && std::string_view(argv[1]) == "-hwreg";
}

namespace {

bool directory_missing(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // With no "/", or only a leading one, the directory is the current one or the root, which is
    // taken to exist.
    if (slash == std::string::npos || slash == 0) return false;
    struct stat info {};
    return stat(path.substr(0, slash).c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

std::string file_access_message(int error_number, const std::string& path) {
    // ENOENT alone does not tell which part is missing. For "/data/x.dcf" the folder "/data" is
    // looked up: if it is absent the path is blamed, otherwise the file.
    if (error_number == ENOTDIR || (error_number == ENOENT && directory_missing(path)))
        return " Error access file: Path not found.  ";
    if (error_number == ENOENT) return " Error access file: File not found.  ";
    return " Error access file: Error occurred.  ";
}

}  // namespace grabtune
