// Saving a DCF. The content always goes to a temporary file created
// exclusively beside the target and renamed over it only when complete
// (files/replacement.hpp); every failure removes the temporary file and
// leaves the target as it was.
#include <ctime>
#include <istream>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/replacement.hpp"
#include "model/file_ops.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

Status save_new_dcf(const ProductModel& model, const ReplacementTarget& target, std::string_view date) {
    EndingSignalsHeld held;
    TempFile temp;
    if (!open_temp_file(target, temp)) return ST_OPEN_FAILED;
    DcfSink sink{temp.file};
    write_new_dcf(sink, model, date);
    sink_flush(sink);
    if (sink.failed) {
        discard_temp_file(temp);
        return ST_OPEN_FAILED;
    }
    return commit_temp_file(temp, target.path) ? 0 : ST_OPEN_FAILED;
}

// The old file is read as the rewrite goes, so only what it carries over
// (lines of at most 119 characters) is held, however large the file.
Status replace_dcf(const ProductModel& model, const ReplacementTarget& target, std::string_view date) {
    // Either failure means the rewrite never saw the old sections.
    constexpr Status unread = ST_OPEN_FAILED | ST_MISSING;
    FileLineBuffer file;
    if (!file.open(target.path)) return unread;
    std::istream old(&file);
    EndingSignalsHeld held;
    TempFile temp;
    if (!open_temp_file(target, temp)) return unread;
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
    return status | (commit_temp_file(temp, target.path) ? 0 : ST_REPLACE_FAILED);
}

}  // namespace

Status save_dcf(const ProductModel& model, const std::string& path) {
    line_number = 0;
    const std::string date = format_dcf_date(std::time(nullptr));
    ReplacementTarget target;
    switch (find_replacement_target(path, target)) {
    case Refusal::none: break;
    case Refusal::unfollowed_link: return ST_OPEN_FAILED;
    case Refusal::protected_link:
    case Refusal::not_regular:
    case Refusal::not_writable: return ST_REPLACE_FAILED;
    }
    return target.exists ? replace_dcf(model, target, date) : save_new_dcf(model, target, date);
}

}  // namespace grabtune
