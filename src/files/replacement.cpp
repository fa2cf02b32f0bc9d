#include "files/replacement.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/file_ops.hpp"

namespace grabtune {

namespace {

// As the kernel's own limit on a path's links.
constexpr int MAX_LINKS = 40;

// Makes the rename itself durable; best effort, the file is in place already.
void sync_directory_of(const std::string& target) {
    std::string directory = beside(target, "");
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string beside(const std::string& path, std::string_view name) {
    const std::size_t slash = path.rfind('/');
    std::string result = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return result.append(name);
}

bool open_temp_file(const std::string& prefix, mode_t mode, TempFile& temp) {
    const std::string name = prefix + "XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    temp.file = file_create_temp(buffer.data());
    if (temp.file == nullptr) return false;
    temp.path = buffer.data();
    ::fchmod(::fileno(temp.file), mode);
    return true;
}

bool commit_temp_file(TempFile& temp, const std::string& target) {
    const bool written = file_flush(temp.file) && file_sync(temp.file);
    const bool closed = file_close(temp.file);
    temp.file = nullptr;
    if (written && closed && file_rename(temp.path.c_str(), target.c_str())) {
        sync_directory_of(target);
        return true;
    }
    discard_temp_file(temp);
    return false;
}

void discard_temp_file(TempFile& temp) {
    if (temp.file != nullptr) file_close(temp.file);
    temp.file = nullptr;
    if (!temp.path.empty()) file_remove(temp.path.c_str());
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool replacement_target(const std::string& path, std::string& target) {
    target = path;
    for (int links = 0; links < MAX_LINKS; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char named[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), named, sizeof named);
        if (length <= 0) return false;
        if (static_cast<std::size_t>(length) == sizeof named) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string next(named, static_cast<std::size_t>(length));
        target = next.front() == '/' ? std::move(next) : beside(target, next);
    }
    errno = ELOOP;
    return false;
}

bool replaceable_file(const std::string& path, const struct stat& info) {
    if (refused_kind(info.st_mode)) {
        record_file_error(errno);
        return false;
    }
    if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        record_file_error(EACCES);
        return false;
    }
    return true;
}

bool replace_whole_file(const std::string& path, std::string_view content) {
    std::string target;
    if (!replacement_target(path, target)) {
        record_file_error(errno);
        return false;
    }
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (exists && !replaceable_file(target, info)) return false;
    EndingSignalsHeld held;
    TempFile temp;
    const std::string name = target.substr(target.rfind('/') + 1);
    if (!open_temp_file(beside(target, "." + name + "."), exists ? info.st_mode & 07777 : new_file_mode(), temp))
        return false;
    if (!file_write(temp.file, content.data(), content.size())) {
        discard_temp_file(temp);
        return false;
    }
    return commit_temp_file(temp, target);
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace grabtune
