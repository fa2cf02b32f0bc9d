// The file operations a DCF save goes through: opening and reading the file
// it replaces, creating the temporary file, writing, flushing, syncing,
// closing, renaming and removing; the readers of the other files open and
// read through the same two entries. They run through
// a table of function pointers so that tests can make any step fail, and
// every failure leaves its errno where the dialogs can read it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <sys/types.h>

namespace grabtune {

enum class FileOp : int { create_temp, write, flush, sync, close, rename, remove, open_read, read };
inline constexpr int FILE_OP_COUNT = 9;

// Each entry returns nullptr / false / -1 on failure with errno set.
struct FileOps {
    // Creates a new file from `path_template`, whose last six characters are
    // "XXXXXX" and are replaced in place by a unique suffix. Never opens an
    // existing file.
    std::FILE* (*create_temp)(char* path_template);
    // True only when every byte was handed to the stream.
    bool (*write)(std::FILE* file, const char* data, std::size_t size);
    bool (*flush)(std::FILE* file);
    bool (*sync)(std::FILE* file);  // to the device, after a flush
    // Releases the stream whatever the outcome.
    bool (*close)(std::FILE* file);
    // Replaces `to` in one step when it exists.
    bool (*rename)(const char* from, const char* to);
    bool (*remove)(const char* path);
    // Opens an existing regular file, or the one a symbolic link names, for
    // reading and returns its descriptor. Anything else is refused without
    // being opened (EISDIR for a folder, EINVAL for a device, a FIFO or a
    // socket), so that nothing blocks on a FIFO or reads a device.
    int (*open_read)(const char* path);
    // Up to `size` bytes; 0 at the end of the file.
    ssize_t (*read)(int fd, char* data, std::size_t size);
};

// The POSIX implementation, and the table in use (a copy of it unless a test
// replaced entries).
const FileOps& posix_file_ops();
FileOps& file_ops();

// The calls the program makes: through the table, counting calls, honouring
// injected faults, recording errno of every failure.
std::FILE* file_create_temp(char* path_template);
bool file_write(std::FILE* file, const char* data, std::size_t size);
bool file_flush(std::FILE* file);
bool file_sync(std::FILE* file);
bool file_close(std::FILE* file);
bool file_rename(const char* from, const char* to);
bool file_remove(const char* path);
int file_open_read(const char* path);
ssize_t file_read(int fd, char* data, std::size_t size);

// Test hook: the `nth` call of `op` from now on (1 = the next one) fails with
// `error_number`, once. A failing write first hands half its bytes on, as a
// full disk would; a failing close still releases the stream.
void inject_file_fault(FileOp op, int nth, int error_number);
// Removes every injected fault, resets the call counts and restores the
// POSIX table.
void clear_file_faults();
// Calls of `op` since the last clear_file_faults().
int file_op_calls(FileOp op);

// False for a regular file. Anything else is no file to read or replace:
// true, with errno EISDIR for a folder and EINVAL for a device, a FIFO or a
// socket.
bool refused_kind(mode_t mode);

// errno of the last failed file operation of the program (0 until one
// fails). Readers of files outside this seam record theirs here too, so the
// dialogs can tell "file not found" from "path not found".
int last_file_error();
void record_file_error(int error_number);

}  // namespace grabtune
