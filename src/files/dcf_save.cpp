// Saving a DCF. The content always goes to a temporary file created
// exclusively beside the target; only a file written, flushed, synced and
// closed without a failure is renamed over the target, in one step. Every
// failure removes the temporary file and leaves the target as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <istream>
#include <vector>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/file_ops.hpp"
#include "files/line_reader.hpp"
#include "files/product_model.hpp"

namespace grabtune {

namespace {

struct TempFile {
    std::string path;
    std::FILE* file = nullptr;  // open until finished or discarded
};

// The permissions the target should end up with are given to the temporary
// file at once (it is created private); a failure there is not fatal.
bool open_temp(const std::string& target, mode_t mode, TempFile& temp) {
    const std::string name = dcf_temp_prefix(target) + "XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    temp.file = file_create_temp(buffer.data());
    if (temp.file == nullptr) return false;
    temp.path = buffer.data();
    ::fchmod(::fileno(temp.file), mode);
    return true;
}

// Flushes, syncs and closes; the stream is released whatever happens.
bool finish_temp(TempFile& temp) {
    const bool written = file_flush(temp.file) && file_sync(temp.file);
    const bool closed = file_close(temp.file);
    temp.file = nullptr;
    return written && closed;
}

void discard_temp(TempFile& temp) {
    if (temp.file != nullptr) file_close(temp.file);
    temp.file = nullptr;
    if (!temp.path.empty()) file_remove(temp.path.c_str());
}

// Makes the rename itself durable; best effort, the file is in place already.
void sync_directory(const std::string& target) {
    const std::string prefix = dcf_temp_prefix(target);
    std::string directory = prefix.substr(0, prefix.size() - 7);
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the written temporary file in the target's place, or discards it and
// returns `failure`.
Status commit_temp(TempFile& temp, const DcfSink& sink, const std::string& target,
                   Status failure) {
    if (!sink.failed && finish_temp(temp) && file_rename(temp.path.c_str(), target.c_str())) {
        sync_directory(target);
        return 0;
    }
    discard_temp(temp);
    return failure;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

Status save_new_dcf(const ProductModel& model, const std::string& path, std::string_view date) {
    TempFile temp;
    if (!open_temp(path, new_file_mode(), temp)) return ST_OPEN_FAILED;
    DcfSink sink{temp.file};
    write_new_dcf(sink, model, date);
    sink_flush(sink);
    return commit_temp(temp, sink, path, ST_OPEN_FAILED);
}

// The rest of the file, in pieces of the stream buffer's size rather than
// a character at a time.
std::string read_whole(std::ifstream& file) {
    std::string content;
    std::streambuf& buffer = *file.rdbuf();
    char piece[8192];
    for (;;) {
        const std::streamsize got = buffer.sgetn(piece, sizeof piece);
        if (got <= 0) break;
        content.append(piece, static_cast<std::size_t>(got));
    }
    return content;
}

Status replace_dcf(const ProductModel& model, const std::string& path, mode_t mode,
                   std::string_view date) {
    std::ifstream file;
    TempFile temp;
    if (!file_open_read(file, path.c_str()))
        return ST_OPEN_FAILED | ST_MISSING;  // the rewrite never saw the old sections
    // The rewrite looks ahead and may go back; on a file stream every such
    // seek is a system call and a new read.
    TextLineBuffer old_text(read_whole(file), std::ios::in);
    file.close();
    std::istream old(&old_text);
    if (!open_temp(path, mode, temp)) return ST_OPEN_FAILED | ST_MISSING;
    DcfSink sink{temp.file};
    Status status = rewrite_dcf(old, sink, model, date);
    // What the rewrite wrote goes to the file even when it failed, as it
    // would have line by line: a failing write still adds its status.
    sink_flush(sink);
    if (sink.failed) status |= ST_REPLACE_FAILED;
    if (is_error(status)) {
        discard_temp(temp);
        return status;
    }
    return status | commit_temp(temp, sink, path, ST_REPLACE_FAILED);
}

}  // namespace

std::string dcf_temp_prefix(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "tmp.tmp";
    return path.substr(0, slash + 1) + "tmp.tmp";
}

Status save_dcf(const ProductModel& model, const std::string& path) {
    line_number = 0;
    const std::string date = format_dcf_date(std::time(nullptr));
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return save_new_dcf(model, path, date);
    return replace_dcf(model, path, info.st_mode & 07777, date);
}

}  // namespace grabtune
