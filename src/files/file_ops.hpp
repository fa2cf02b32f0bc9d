// The file operations a DCF save goes through: opening the file it replaces,
// creating the temporary file, writing, flushing, syncing, closing, renaming
// and removing. They run through
// a table of function pointers so that tests can make any step fail, and
// every failure leaves its errno where the dialogs can read it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <iosfwd>

namespace grabtune {

enum class FileOp : int { create_temp, write, flush, sync, close, rename, remove, open_read };
inline constexpr int FILE_OP_COUNT = 8;

// Each entry returns nullptr / false on failure with errno set.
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
    // Opens an existing file for reading, in binary mode.
    bool (*open_read)(std::ifstream& stream, const char* path);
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
bool file_open_read(std::ifstream& stream, const char* path);

// Test hook: the `nth` call of `op` from now on (1 = the next one) fails with
// `error_number`, once. A failing write first hands half its bytes on, as a
// full disk would; a failing close still releases the stream.
void inject_file_fault(FileOp op, int nth, int error_number);
// Removes every injected fault, resets the call counts and restores the
// POSIX table.
void clear_file_faults();
// Calls of `op` since the last clear_file_faults().
int file_op_calls(FileOp op);

// errno of the last failed file operation of the program (0 until one
// fails). Readers of files outside this seam record theirs here too, so the
// dialogs can tell "file not found" from "path not found".
int last_file_error();
void record_file_error(int error_number);

}  // namespace grabtune
