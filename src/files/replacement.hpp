// Replacing a file whole. The new content goes to a temporary file created
// exclusively beside the target; only a file written, flushed, synced and
// closed without a failure is renamed over the target, in one step, so the
// target is always either the old file or the new one whole. Every file the
// programs write (a DCF, the configuration file, a test frame) goes this way.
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

// The prefix of the temporary file that replaces `path`: ".NAME." beside it
// (NAME being the last part of `path`), so that a file left by a crash says
// what it was to become. NAME is cut short when the temporary file's name
// would not fit in a folder entry.
std::string temp_file_prefix(const std::string& path);

// What a replacement writes, once the links are followed.
struct ReplacementTarget {
    std::string path;     // the path given, or the file its links name
    bool exists = false;  // false: a new file is created there
    struct stat old {};   // the file replaced, when it exists
};

// Why a path is not replaced.
enum class Refusal {
    none,
    // A link that cannot be followed (a loop, too long); errno tells why.
    unfollowed_link,
    // A link in a world-writable sticky folder (such as /tmp) that belongs
    // neither to this user nor to the folder's owner: another user may have
    // planted it to have this user write where only this user may. The
    // kernel refuses to follow such links for the same reason.
    protected_link,
    // A folder, a device, a FIFO or a socket, which is never opened.
    not_regular,
    // A file without a write bit, or one this user may not write (another
    // user's in a folder this user may write).
    not_writable,
};

// The file a replacement of `path` writes: `path`, or, when it is a symbolic
// link, the file the link names (through a chain of links; a relative link
// counts from the link's folder), so that the link stays a link. A dangling
// link gives the file to create. Anything but `none` leaves `path` and what
// it names alone; the reason is recorded as the last file error
// (files/file_ops.hpp).
Refusal find_replacement_target(const std::string& path, ReplacementTarget& target);

// Creates the temporary file that will replace `target` (temp_file_prefix
// and a unique suffix). It is created private, then (failing to is not
// fatal) a new file gets the mode the umask leaves; one
// that replaces a file gets that file's mode, its owner when this user may
// give it (root may), and its group when this user is a member of it, so a
// save does not take a file away from its owner or its group.
bool open_temp_file(const ReplacementTarget& target, TempFile& temp);
// Flushes, syncs and closes the file and renames it over `target`; after any
// failure the file is discarded. True when `target` is the new file.
bool commit_temp_file(TempFile& temp, const std::string& target);
// Closes and removes the file.
void discard_temp_file(TempFile& temp);

// Writes `text` to a new file beside the target and renames it over the
// target in one step, the signals that end a session held meanwhile; after
// a failure (false, the reason recorded as the last file error) the
// temporary file is gone and the target as it was.
bool replace_file(const ReplacementTarget& target, std::string_view text);

// The permissions a new file gets under the current umask.
mode_t new_file_mode();

// Lives for the time of a save, from before the temporary file is created
// to after the rename. It holds the signals that end a session (SIGTERM,
// SIGINT, SIGHUP, SIGQUIT), which are delivered when it goes, so that an
// ending never leaves the temporary file behind; and it ignores SIGXFSZ, so
// that a file-size limit makes the write fail with EFBIG, a failure the save
// handles, instead of ending the program with the temporary file left.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_{};
    struct sigaction file_size_action_ {};
};

}  // namespace grabtune
