// The DCF (digitizer configuration file): the camera description, the value
// and manual-edit mark of every register, and the product it was made for.
// Nothing here displays anything; the validation of a loaded description
// is the check its caller passes (DcfLoadCheck).
#pragma once

#include <ctime>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

// What follows a committed load, on the loaded model: the caller's check of
// the description. The camera rules live above the file readers, so the
// validation that sets description_has_errors (dcf_validation) is handed in
// by whoever loads; an empty check leaves the description unchecked.
using DcfLoadCheck = std::function<void(ProductModel&)>;

// Reads the DCF at `path` into a scratch copy of the model and commits it
// (general parameter values, register values and marks, comment, date) only
// when the status has no error bit; a foreign DCF (0x01000000) commits its
// description only. After a commit `check` runs on the model. After a failure the model and
// description_has_errors are as before; line_number tells the failing line.
// A path that is not a regular file (or a link to one) is 0x00000041 without
// being opened, and so is a file whose reading fails part way, line_number
// then telling the line reached.
Status load_dcf(ProductModel& model, const std::string& path, const DcfLoadCheck& check);
Status load_dcf(ProductModel& model, std::istream& stream, const DcfLoadCheck& check);

// The header's lines that vary: the product identification, the date and
// the comment.
struct DcfHeader {
    std::string product_id;
    std::string date;
    std::string comment;
};

// Reads the five header lines, comment lines skipped: 0x00000411 when the
// first is not "[CONFIG_FILE]", 0x00000111 when the second is not "50CF" or
// a line is missing or too long.
Status read_dcf_header(std::istream& stream, DcfHeader& header);

// Writes the model as a DCF at `path`. The content always goes to a new
// temporary file beside the target (".NAME." and a unique suffix, see
// files/replacement.hpp), which is synced and renamed over the target only
// when everything was written, so a failure leaves an existing file byte
// for byte as it was and no partial file under the target's name. An
// existing target is rewritten with its unknown sections and comments
// carried over, and keeps its mode, its group and (saved by root) its
// owner. The model is not changed. A symbolic link stays one: the file it
// names is written (created, for a dangling link); a link that cannot be
// followed is 0x00000041. A target that is not a regular file, that the
// user may not write (read-only, or another user's), or that is reached
// through another user's link in a world-writable sticky folder, is refused
// with 0x00000021 and not opened. The signals that end a session wait until
// the rename is done; a file-size limit is a failed write.
Status save_dcf(const ProductModel& model, const std::string& path);

// The header's date line: "Mon Dec 21 02:51:54 2026" in local time, always
// with English names and 24 characters.
std::string format_dcf_date(std::time_t when);

// Entry lines: the name padded with blanks to 27 characters, then "  0x" and
// the value in lower-case hexadecimal, or the mark word.
inline constexpr std::size_t DCF_NAME_WIDTH = 27;
std::string dcf_value_line(std::string_view name, std::uint32_t value);
std::string dcf_mark_line(std::string_view name, int manually_altered);

// Whether a comment can stand as the header's comment line and be read back:
// 1 to 79 characters, one line, not beginning with "/" (which the reader
// skips as a comment line).
bool dcf_comment_loadable(std::string_view comment);

}  // namespace grabtune
