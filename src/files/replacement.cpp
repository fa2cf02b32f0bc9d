#include "files/replacement.hpp"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "model/file_ops.hpp"

namespace grabtune {

namespace {

// As the kernel's own limit on a path's links.
constexpr int MAX_LINKS = 40;
// The unique suffix that mkstemp fills in.
constexpr std::string_view UNIQUE_SUFFIX = "XXXXXX";

// Makes the rename itself durable; best effort, the file is in place already.
void sync_directory_of(const std::string& target) {
    std::string directory = beside(target, "");
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Refusal refused(Refusal refusal, int error_number) {
    record_file_error(error_number);
    return refusal;
}

// The kernel's rule for protected links, for the links this code follows
// itself: in a world-writable sticky folder a link is followed only when it
// belongs to this user or to the folder's owner.
bool protected_link(const std::string& link, const struct stat& info) {
    if (info.st_uid == ::geteuid()) return false;
    std::string folder = beside(link, "");
    if (folder.empty()) folder = ".";
    struct stat folder_info {};
    if (::stat(folder.c_str(), &folder_info) != 0) return false;
    constexpr mode_t shared_sticky = S_ISVTX | S_IWOTH;
    return (folder_info.st_mode & shared_sticky) == shared_sticky && info.st_uid != folder_info.st_uid;
}

// `path` with its links followed into `target`; errno tells why not.
Refusal follow_links(const std::string& path, std::string& target) {
    target = path;
    for (int links = 0; links < MAX_LINKS; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return Refusal::none;
        if (protected_link(target, info)) {
            errno = EACCES;
            return Refusal::protected_link;
        }
        char named[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), named, sizeof named);
        if (length <= 0) return Refusal::unfollowed_link;
        if (static_cast<std::size_t>(length) == sizeof named) {
            errno = ENAMETOOLONG;
            return Refusal::unfollowed_link;
        }
        std::string next(named, static_cast<std::size_t>(length));
        target = next.front() == '/' ? std::move(next) : beside(target, next);
    }
    errno = ELOOP;
    return Refusal::unfollowed_link;
}

bool create_temp_file(const std::string& target, TempFile& temp) {
    const std::string name = temp_file_prefix(target).append(UNIQUE_SUFFIX);
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    temp.file = file_create_temp(buffer.data());
    if (temp.file == nullptr) return false;
    temp.path = buffer.data();
    return true;
}

// The replaced file's owner and group when this user may give both (root),
// else its group alone, which the system allows when this user is a member
// of it; false when the file keeps this user's own group, as any new file.
bool give_ownership(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

}  // namespace

std::string beside(const std::string& path, std::string_view name) {
    const std::size_t slash = path.rfind('/');
    std::string result = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return result.append(name);
}

std::string temp_file_prefix(const std::string& path) {
    // The two dots and the unique suffix, within a folder entry's limit.
    constexpr std::size_t longest_name = NAME_MAX - 2 - UNIQUE_SUFFIX.size();
    const std::size_t slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    return beside(path, ".").append(name.substr(0, longest_name)).append(".");
}

Refusal find_replacement_target(const std::string& path, ReplacementTarget& target) {
    target = ReplacementTarget{};
    const Refusal followed = follow_links(path, target.path);
    if (followed != Refusal::none) return refused(followed, errno);
    if (::lstat(target.path.c_str(), &target.old) != 0) return Refusal::none;
    target.exists = true;
    if (refused_kind(target.old.st_mode)) return refused(Refusal::not_regular, errno);
    // Renaming over a read-only file would work; deleting it as such would
    // be refused, and the user made it read-only to keep it.
    if ((target.old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return refused(Refusal::not_writable, EACCES);
    return Refusal::none;
}

bool open_temp_file(const ReplacementTarget& target, TempFile& temp) {
    if (!create_temp_file(target.path, temp)) return false;
    const int fd = ::fileno(temp.file);
    if (!target.exists) {
        ::fchmod(fd, new_file_mode());
        return true;
    }
    // The owner first: changing it clears the set-ID bits the mode may set.
    give_ownership(fd, target.old);
    ::fchmod(fd, target.old.st_mode & 07777);
    return true;
}

bool commit_temp_file(TempFile& temp, const std::string& target) {
    const bool written = file_flush(temp.file) && file_sync(temp.file);
    // Closes even after a failed flush or sync, and its own result counts, as a write error may
    // surface only here. The null pointer then keeps discard_temp_file from closing twice.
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

bool replace_file(const ReplacementTarget& target, std::string_view text) {
    EndingSignalsHeld held;
    TempFile temp;
    if (!open_temp_file(target, temp)) return false;
    if (file_write(temp.file, text.data(), text.size())) return commit_temp_file(temp, target.path);
    discard_temp_file(temp);
    return false;
}

mode_t new_file_mode() {
    // The umask can only be read by setting it, hence the second call. A mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &previous_);
    // Ignored, not held: a held SIGXFSZ would still end the program when
    // released.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &file_size_action_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    sigaction(SIGXFSZ, &file_size_action_, nullptr);
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace grabtune
