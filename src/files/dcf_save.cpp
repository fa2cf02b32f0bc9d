// Saving a DCF. The content always goes to a temporary file created
// exclusively beside the target and renamed over it only when complete
// (files/replacement.hpp); every failure removes the temporary file and
// leaves the target as it was.
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <istream>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/file_ops.hpp"
#include "files/line_reader.hpp"
#include "files/product_model.hpp"
#include "files/replacement.hpp"

namespace grabtune {

namespace {

Status save_new_dcf(const ProductModel& model, const std::string& path, std::string_view date) {
    EndingSignalsHeld held;
    TempFile temp;
    if (!open_temp_file(dcf_temp_prefix(path), new_file_mode(), temp)) return ST_OPEN_FAILED;
    DcfSink sink{temp.file};
    write_new_dcf(sink, model, date);
    sink_flush(sink);
    if (sink.failed) {
        discard_temp_file(temp);
        return ST_OPEN_FAILED;
    }
    return commit_temp_file(temp, path) ? 0 : ST_OPEN_FAILED;
}

// The old file is read as the rewrite goes, so only what it carries over
// (lines of at most 119 characters) is held, however large the file.
Status replace_dcf(const ProductModel& model, const std::string& path, mode_t mode,
                   std::string_view date) {
    // Either failure means the rewrite never saw the old sections.
    constexpr Status unread = ST_OPEN_FAILED | ST_MISSING;
    FileLineBuffer file;
    if (!file.open(path)) return unread;
    std::istream old(&file);
    EndingSignalsHeld held;
    TempFile temp;
    if (!open_temp_file(dcf_temp_prefix(path), mode, temp)) return unread;
    DcfSink sink{temp.file};
    Status status = rewrite_dcf(old, sink, model, date);
    if (file.read_failed()) status = unread;
    // What the rewrite wrote goes to the file even when it failed, as it
    // would have line by line: a failing write still adds its status.
    sink_flush(sink);
    if (sink.failed) status |= ST_REPLACE_FAILED;
    if (is_error(status)) {
        discard_temp_file(temp);
        return status;
    }
    return status | (commit_temp_file(temp, path) ? 0 : ST_REPLACE_FAILED);
}

}  // namespace

std::string dcf_temp_prefix(const std::string& path) { return beside(path, "tmp.tmp"); }

Status save_dcf(const ProductModel& model, const std::string& path) {
    line_number = 0;
    const std::string date = format_dcf_date(std::time(nullptr));
    std::string target;
    if (!replacement_target(path, target)) {
        record_file_error(errno);
        return ST_OPEN_FAILED;
    }
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return save_new_dcf(model, target, date);
    if (!replaceable_file(target, info)) return ST_REPLACE_FAILED;
    return replace_dcf(model, target, info.st_mode & 07777, date);
}

}  // namespace grabtune
