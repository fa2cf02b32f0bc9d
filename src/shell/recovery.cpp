/*
 * Tells whether the model differs from what was last saved or loaded, and stores unsaved work as a
 * DCF in a private folder. mark_saved and mark_loaded keep a snapshot of the model's values,
 * against which has_unsaved_changes compares. save_recovery_dcf writes the DCF under an unused
 * name and then a notice holding that name; take_recovery_notice later reads the notice, deletes
 * it and returns the DCF's path. The snapshot is shared by the whole process and is empty until
 * the first mark.
 */
#include "shell/recovery.hpp"

#include <ctime>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/dcf.hpp"
#include "files/replacement.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

// Every value a DCF holds besides its header, in a fixed order.
struct ModelValues {
    std::vector<std::uint32_t> parameters;
    std::vector<std::uint32_t> registers;  // value, mark, then the fields' values, register by register

    bool operator==(const ModelValues&) const = default;
};

ModelValues values_of(const ProductModel& model) {
    ModelValues values;
    for (const GeneralParameter& parameter : model.general_parameters) values.parameters.push_back(parameter.value);
    // A register with value 5, mark 0 and field values 1 and 2 adds 5, 0, 1, 2. The comparison
    // goes by position, so the order of registers and fields matters.
    for (const Register& reg : model.registers) {
        values.registers.push_back(reg.value);
        values.registers.push_back(static_cast<std::uint32_t>(reg.manually_altered));
        for (const RegisterField& field : reg.fields) values.registers.push_back(field.value);
    }
    return values;
}

ModelValues& saved_values() {
    static ModelValues values;
    return values;
}

// A name differs from the one before only in its number: at most this many
// runs may end in the same second.
constexpr int MAX_SAME_NAMES = 100;

bool exists(const std::string& path) {
    // lstat does not follow links, so a dangling link also counts as a name in use.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// `directory` and its missing parents, each private to the user; true when
// it is a folder afterwards.
bool make_private_directory(const std::string& directory) {
    // The search starts at 1 to pass over a leading "/": "/home/u" makes "/home", then the whole
    // path. mkdir fails for folders that already exist, so its result is ignored and the stat
    // below decides.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        ::mkdir(directory.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A path in `directory` for `name` that nothing uses yet; empty when there
// is none.
std::string unused_path(const std::string& directory, const std::string& name) {
    // The name must end in a four-character extension, which is cut off so that a number can go
    // before it.
    const std::string stem = directory + "/" + name.substr(0, name.size() - 4);
    std::string path = stem + ".dcf";
    // "x.dcf" is tried first, then "x-2.dcf" up to "x-100.dcf", 100 names in all.
    for (int number = 2; exists(path); ++number) {
        if (number > MAX_SAME_NAMES) return {};
        path = stem + "-" + std::to_string(number) + ".dcf";
    }
    return path;
}

// The notice goes in whole or not at all, as the DCF does.
void write_notice(const std::string& directory, const std::string& name) {
    ReplacementTarget target;
    if (find_replacement_target(directory + "/" + RECOVERY_NOTICE, target) == Refusal::none)
        replace_file(target, name + "\r\n");
}

bool plain_file_name(const std::string& name) {
    // The name must be a single component, so that joining it to the recovery folder cannot lead
    // elsewhere.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::string recovery_directory(const char* xdg_state_home, const char* home) {
    // A relative XDG_STATE_HOME is passed over and the home folder used instead.
    if (xdg_state_home != nullptr && xdg_state_home[0] == '/')
        return std::string(xdg_state_home) + "/" + RECOVERY_FOLDER;
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/state/" + RECOVERY_FOLDER;
    return {};
}

std::string recovery_file_name(std::string_view product_name, std::time_t when) {
    std::string name;
    // The work is done byte by byte: "A 1/b" becomes "A_1_b", and a two-byte UTF-8 character
    // becomes two underscores. No "/" survives, so the result is one file name.
    for (char c : product_name) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        name += kept ? c : '_';
    }
    std::tm local {};
    localtime_r(&when, &local);
    // With a four-digit year the text takes 20 characters and a terminating zero, well within the
    // buffer.
    char time_text[32];
    std::strftime(time_text, sizeof time_text, "-%Y%m%d-%H%M%S.dcf", &local);
    return name + time_text;
}

void mark_saved(const ProductModel& model) { saved_values() = values_of(model); }

void mark_loaded(const ProductModel& model, Status status) {
    ModelValues now = values_of(model);
    // With STATUS_FOREIGN set, the registers keep their earlier snapshot, so register values that
    // differ from it still count as unsaved.
    if (status & STATUS_FOREIGN) saved_values().parameters = std::move(now.parameters);
    else saved_values() = std::move(now);
}

bool has_unsaved_changes(const ProductModel& model) { return !(values_of(model) == saved_values()); }

Status save_recovery_dcf(const ProductModel& model, const std::string& directory, std::time_t when,
                         std::string& path) {
    // Cleared first, so that path is non-empty only when a DCF was saved.
    path.clear();
    if (directory.empty() || !make_private_directory(directory)) return ST_OPEN_FAILED;
    const std::string candidate = unused_path(directory, recovery_file_name(model.product_name, when));
    if (candidate.empty()) return ST_OPEN_FAILED;
    const Status status = save_dcf(model, candidate);
    if (is_error(status)) return status;
    path = candidate;
    // The notice is written only after the DCF has been saved, and holds just the name after the
    // folder and its "/".
    write_notice(directory, path.substr(directory.size() + 1));
    return status;
}

std::string take_recovery_notice(const std::string& directory) {
    if (directory.empty()) return {};
    const std::string notice = directory + "/" + RECOVERY_NOTICE;
    std::string name;
    const Status status = read_from_file(notice, [&name](std::istream& stream) {
        return read_line(stream, name, LINE_CAPACITY, stop_at_section, 0);
    });
    // Other errors continue to the deletion, so an unusable notice is not met again at the next
    // start.
    if (status == ST_OPEN_FAILED) return {};
    ::unlink(notice.c_str());
    const std::string path = directory + "/" + name;
    struct stat info {};
    // The DCF may have been moved or deleted since the notice was written, so it must still be a
    // regular file.
    if (is_error(status) || !plain_file_name(name) || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return path;
}

}  // namespace grabtune
