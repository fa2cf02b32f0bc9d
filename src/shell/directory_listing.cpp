/*
 * Matches file names against wildcards and reads directories into sorted name lists of limited
 * length. Both list functions open the directory through one helper, filter it entry by entry and
 * pass the names to finish, which turns an empty or overlong collection into a result code. The
 * directory is put before each name as plain text, so it must end with "/" or be empty for the
 * current directory. The cause of a failed open or stat goes to record_file_error, apart from the
 * returned result.
 */
#include "shell/directory_listing.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "model/file_ops.hpp"

namespace grabtune {

namespace {

bool same_letter(char a, char b) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 are cast first.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Iterative wildcard match with one backtrack point: the last '*' seen.
bool glob_matches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    // With "*ab" and "aab", the star first takes nothing, "a" matches and "b" fails on the second
    // "a"; the star then takes one character and "ab" matches the rest.
    while (n < name.size()) {
        // A "*" in the pattern must not match a literal "*" in the name here, or it would lose its
        // wildcard meaning.
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same_letter(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool hidden(std::string_view name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle open_directory(const std::string& directory) {
    DirHandle dir(opendir(directory.empty() ? "." : directory.c_str()));
    // A missing directory is recorded as ENOTDIR, which file_access_message words as "Path not
    // found" instead of "File not found".
    if (!dir) record_file_error(errno == ENOENT ? ENOTDIR : (errno != 0 ? errno : EIO));
    return dir;
}

bool is_kind(const std::string& path, mode_t kind) {
    // stat follows symbolic links, so a link counts as what it leads to and a dangling one as
    // nothing.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// "." and ".." first, then the others in byte order.
bool listed_before(const std::string& a, const std::string& b) {
    auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a < b;
}

Listing finish(std::vector<std::string> names, ListingResult when_empty) {
    Listing listing;
    if (names.empty()) {
        listing.result = when_empty;
        return listing;
    }
    // 50 names pass and 51 are refused, with no partial list handed out.
    if (static_cast<int>(names.size()) > CHOICE_LIMIT) {
        listing.result = ListingResult::too_many;
        return listing;
    }
    std::sort(names.begin(), names.end(), listed_before);
    listing.result = ListingResult::ok;
    listing.names = std::move(names);
    return listing;
}

}  // namespace

bool file_pattern_matches(std::string_view pattern, std::string_view name) {
    if (glob_matches(pattern, name)) return true;
    // "*.*" fails on "README" for want of a dot, then its remainder "*" matches. A name with a dot
    // gets no second try.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return glob_matches(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

Listing list_matching_files(const std::string& directory, std::string_view pattern) {
    DirHandle dir = open_directory(directory);
    if (!dir) return {};
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || hidden(name) || !file_pattern_matches(pattern, name)) continue;
        // The name is moved only after the path has been built from it.
        if (is_kind(directory + name, S_IFREG)) names.push_back(std::move(name));
    }
    if (names.empty()) record_file_error(ENOENT);
    return finish(std::move(names), ListingResult::not_found);
}

Listing list_directories(const std::string& directory) {
    DirHandle dir = open_directory(directory);
    // The default result is not_found, which keeps an unreadable directory apart from
    // no_directory.
    if (!dir) return {};
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (hidden(name)) continue;
        std::string path = directory + name;
        // For a directory, X_OK asks for search permission, the right to enter it.
        if (is_kind(path, S_IFDIR) && access(path.c_str(), X_OK) == 0) names.push_back(std::move(name));
    }
    return finish(std::move(names), ListingResult::no_directory);
}

bool directory_exists(const std::string& directory) {
    struct stat info {};
    if (stat(directory.empty() ? "." : directory.c_str(), &info) != 0) {
        record_file_error(errno == ENOENT ? ENOTDIR : errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        record_file_error(ENOTDIR);
        return false;
    }
    return true;
}

bool regular_file_exists(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) return true;
        record_file_error(S_ISDIR(info.st_mode) ? EISDIR : ENOENT);
        return false;
    }
    // errno is kept now because the stat inside is_kind may overwrite it.
    int error = errno;
    std::size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (error == ENOENT && !is_kind(directory, S_IFDIR)) error = ENOTDIR;
    record_file_error(error);
    return false;
}

}  // namespace grabtune
