/*
 * Puts counting and fault injection between the program and the POSIX file calls. Each file_
 * wrapper asks fault_fires first, then zeroes errno, calls through the table and hands a failure
 * to failed(), which stores the error for last_file_error(). The table, pending faults, counts and
 * last error are process-wide state. A call that succeeds leaves the last error as it was, so it
 * is meaningful only after a failure.
 */
#include "model/file_ops.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace grabtune {

bool refused_kind(mode_t mode) {
    if (S_ISREG(mode)) return false;
    errno = S_ISDIR(mode) ? EISDIR : EINVAL;
    return true;
}

namespace {

std::FILE* posix_create_temp(char* path_template) {
    const int fd = ::mkstemp(path_template);  // O_CREAT | O_EXCL
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        // close and unlink may overwrite errno, so the reason fdopen failed is kept across them.
        // The new file is removed because the caller gets no stream for it.
        const int error = errno;
        ::close(fd);
        ::unlink(path_template);
        errno = error;
    }
    return file;
}

bool posix_write(std::FILE* file, const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, file) == size;
}

bool posix_flush(std::FILE* file) { return std::fflush(file) == 0; }
bool posix_sync(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }
bool posix_close(std::FILE* file) { return std::fclose(file) == 0; }
bool posix_rename(const char* from, const char* to) { return std::rename(from, to) == 0; }
bool posix_remove(const char* path) { return ::unlink(path) == 0; }

// The kind is checked before opening, since opening a FIFO waits for a
// writer and opening a device may act on it, and again on what was opened,
// in case the name was replaced in between (O_NONBLOCK keeps that open from
// waiting).
int posix_open_read(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0 || refused_kind(info.st_mode)) return -1;
    const int fd = ::open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || refused_kind(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

ssize_t posix_read(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        // A signal that arrives before any byte was read restarts the call. A short count goes
        // back as it is, so a caller wanting more must call again.
        if (got >= 0 || errno != EINTR) return got;
    }
}

constexpr FileOps posix_table = {posix_create_temp, posix_write,     posix_flush,
                                 posix_sync,        posix_close,     posix_rename,
                                 posix_remove,      posix_open_read, posix_read};

FileOps table = posix_table;

struct Fault {
    int calls_left = 0;  // the call that brings it to 0 fails; 0 = no fault
    int error_number = 0;
};

std::array<Fault, FILE_OP_COUNT> faults{};
std::array<int, FILE_OP_COUNT> calls{};
int last_error = 0;

// Counts the call; true when an injected fault makes it fail (errno set).
bool fault_fires(FileOp op) {
    const auto i = static_cast<std::size_t>(op);
    ++calls[i];
    Fault& fault = faults[i];
    // Testing for 0 first keeps an idle counter from going negative. Armed with 3, it goes to 2,
    // then 1, and fires on reaching 0, where it stays, so the fault strikes once.
    if (fault.calls_left == 0 || --fault.calls_left != 0) return false;
    errno = fault.error_number;
    return true;
}

// Returns false so that a wrapper can chain it after the table call with ||. A zero errno becomes
// EIO, since a recorded 0 would read as no failure; the wrappers zero errno beforehand so that a
// stale value is not recorded.
bool failed() {
    record_file_error(errno != 0 ? errno : EIO);
    return false;
}

}  // namespace

const FileOps& posix_file_ops() { return posix_table; }
FileOps& file_ops() { return table; }

std::FILE* file_create_temp(char* path_template) {
    if (fault_fires(FileOp::create_temp)) {
        failed();
        return nullptr;
    }
    errno = 0;
    std::FILE* file = table.create_temp(path_template);
    if (file == nullptr) failed();
    return file;
}

bool file_write(std::FILE* file, const char* data, std::size_t size) {
    if (fault_fires(FileOp::write)) {
        // The half write goes straight to the table, so it is not counted again, and it may change
        // errno, hence the saved copy. A size of 5 hands on 2 bytes.
        const int error = errno;
        table.write(file, data, size / 2);
        errno = error;
        return failed();
    }
    errno = 0;
    return table.write(file, data, size) || failed();
}

bool file_flush(std::FILE* file) {
    if (fault_fires(FileOp::flush)) return failed();
    errno = 0;
    return table.flush(file) || failed();
}

bool file_sync(std::FILE* file) {
    if (fault_fires(FileOp::sync)) return failed();
    errno = 0;
    return table.sync(file) || failed();
}

bool file_close(std::FILE* file) {
    if (fault_fires(FileOp::close)) {
        // The stream is really closed here, so the caller must not use or close it again even
        // after false.
        const int error = errno;
        table.close(file);
        errno = error;
        return failed();
    }
    errno = 0;
    return table.close(file) || failed();
}

bool file_rename(const char* from, const char* to) {
    if (fault_fires(FileOp::rename)) return failed();
    errno = 0;
    return table.rename(from, to) || failed();
}

bool file_remove(const char* path) {
    if (fault_fires(FileOp::remove)) return failed();
    errno = 0;
    return table.remove(path) || failed();
}

int file_open_read(const char* path) {
    if (fault_fires(FileOp::open_read)) {
        failed();
        return -1;
    }
    errno = 0;
    const int fd = table.open_read(path);
    if (fd < 0) failed();
    return fd;
}

ssize_t file_read(int fd, char* data, std::size_t size) {
    if (fault_fires(FileOp::read)) {
        failed();
        return -1;
    }
    errno = 0;
    const ssize_t got = table.read(fd, data, size);
    if (got < 0) failed();
    return got;
}

void inject_file_fault(FileOp op, int nth, int error_number) {
    // A new fault replaces one still pending for the same op; an nth of 0 or less cancels it.
    faults[static_cast<std::size_t>(op)] = {nth > 0 ? nth : 0, error_number};
}

void clear_file_faults() {
    faults.fill({});
    calls.fill(0);
    // Assigned in place, so references handed out by file_ops() stay valid and see the restored
    // entries.
    table = posix_table;
}

int file_op_calls(FileOp op) { return calls[static_cast<std::size_t>(op)]; }

int last_file_error() { return last_error; }
void record_file_error(int error_number) { last_error = error_number; }

}  // namespace grabtune
