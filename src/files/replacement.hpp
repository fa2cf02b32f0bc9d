// Replacing a file whole. The new content goes to a temporary file created
// exclusively beside the target; only a file written, flushed, synced and
// closed without a failure is renamed over the target, in one step, so the
// target is always either the old file or the new one whole.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace grabtune {

struct TempFile {
    std::string path;
    std::FILE* file = nullptr;  // open until committed or discarded
};

// `name` in the folder of `path`: the part of `path` up to and including its
// last "/", then `name`; just `name` when `path` has no "/".
std::string beside(const std::string& path, std::string_view name);

// Creates `prefix` followed by a unique suffix, with `mode` (it is created
// private; failing to set the mode is not fatal).
bool open_temp_file(const std::string& prefix, mode_t mode, TempFile& temp);
// Flushes, syncs and closes the file and renames it over `target`; after any
// failure the file is discarded. True when `target` is the new file.
bool commit_temp_file(TempFile& temp, const std::string& target);
// Closes and removes the file.
void discard_temp_file(TempFile& temp);

// The permissions a new file gets under the current umask.
mode_t new_file_mode();

// The file a replacement of `path` writes: `path`, or, when it is a symbolic
// link, the file the link names (through a chain of links; a relative link
// counts from the link's folder), so that the link stays a link. A dangling
// link gives the file to create. False, with errno set (ELOOP for a chain
// without end), when the links cannot be followed.
bool replacement_target(const std::string& path, std::string& target);

// Whether a file that exists (`info` from lstat of `path`) may be replaced:
// only a regular file the user may write. A folder, a device, a FIFO or a
// socket is not, nor is a read-only file, which deleting it would refuse;
// last_file_error() then tells why (EISDIR, EINVAL, EACCES).
bool replaceable_file(const std::string& path, const struct stat& info);

// Writes `content` as the whole of the file at `path`, replaced as a DCF save
// replaces its file: a link is followed and stays a link, what
// replaceable_file refuses is left as it is, the content goes to a temporary
// file ".NAME." and a unique suffix beside the target (NAME the target's
// own), which is renamed over the target only when it was written whole, and
// an existing file keeps its permissions. The signals that end a session
// wait until the rename is done. False, with last_file_error() telling why,
// when the target is as it was.
bool replace_whole_file(const std::string& path, std::string_view content);

// Holds the signals that end a session (SIGTERM, SIGINT, SIGHUP, SIGQUIT)
// while it lives; they are delivered when it goes. A replacement holds them
// from the temporary file's creation to the rename (a few calls), so that an
// ending never leaves the temporary file behind.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace grabtune
