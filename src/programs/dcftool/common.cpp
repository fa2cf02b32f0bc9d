/*
 * Loads product and DCF files into a model, applies NAME=VALUE words to its parameters, and turns
 * status words into text for the commands. The loaders report their own failures, so a caller only
 * tests the error bit and stops. The texts depend on state outside the status: line_number for the
 * position, and last_file_error() for the system's reason. Print a failure before starting another
 * load or file operation, or the text may describe the wrong one. Load results and reports go to
 * standard output, malformed assignments to standard error.
 */
#include "programs/dcftool/common.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/dcf.hpp"
#include "files/product_info.hpp"
#include "model/equation.hpp"
#include "model/file_ops.hpp"
#include "model/line_reader.hpp"
#include "registers/compute.hpp"
#include "ui/text.hpp"

namespace dcftool {

using namespace grabtune;

Status load_product(ProductModel& model, const std::string& path) {
    create(model);
    Status status = load_product_info(model, path);
    if (is_error(status)) {
        print_load_status(path, status);
        return status;
    }
    // Reached only when the load has no error bit; after a failure the model has no product
    // defaults and should not be used. The returned status can still carry bits that are not
    // errors.
    set_general_parameter_defaults(model, DefaultsMode::product);
    return status;
}

Status load_description(ProductModel& model, const std::string& product_path, const std::string& dcf_path) {
    const Status product = load_product(model, product_path);
    if (is_error(product)) return product;
    // With "-" no second load runs, so without this reset line_status_text would pair status 0
    // with the position left by the product file.
    line_number = 0;
    const Status status = dcf_path == "-" ? 0 : load_dcf(model, dcf_path, dcf_validation());
    if (is_error(status)) print_load_status(dcf_path, status);
    return status;
}

bool apply_set(ValueSet& values, const std::string& assignment) {
    // The first "=" splits the word: "A=B=C" gives the name "A" and the value text "B=C", and "A="
    // hands an empty text to parse_ulong.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        std::fprintf(stderr, "dcftool: %s: NAME=VALUE expected\n", assignment.c_str());
        return false;
    }
    const std::string name = assignment.substr(0, equals);
    const auto index = find_general_parameter(name);
    if (!index) {
        std::fprintf(stderr, "dcftool: %s: no general parameter of that name\n", name.c_str());
        return false;
    }
    std::uint32_t value = 0;
    const Status status = parse_ulong(std::string_view(assignment).substr(equals + 1), value);
    if (is_error(status)) {
        std::fprintf(stderr, "dcftool: %s: the value is not a number word (status = %s)\n",
                     assignment.c_str(), format_status(status).c_str());
        return false;
    }
    // Written only after the name and number have both passed, so a refused assignment leaves the
    // set unchanged; assignments applied before it stay.
    values[static_cast<std::size_t>(*index)].value = value;
    return true;
}

void print_report(const ValidationOutcome& outcome, const char* prefix) {
    if (outcome.status == ST_NO_MEMORY) std::printf("%s%s\n", prefix, VALIDATION_MEMORY_MESSAGE);
    // A view into the outcome's own string, shortened from the front as lines are printed; nothing
    // is copied until visible_text.
    std::string_view report = outcome.report;
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        const std::string_view line = report.substr(0, end);
        std::printf("%s%s\n", prefix, ui::visible_text(line).c_str());
        // The last line may lack a newline. Going on would compute npos + 1, which wraps to 0,
        // removes nothing and repeats that line forever. "a\nb" prints two lines, and "a\n" prints
        // one with no blank line after it.
        if (end == std::string_view::npos) break;
        report.remove_prefix(end + 1);
    }
}

std::string line_status_text(Status status) {
    return "line " + std::to_string(line_number) + ", status = " + format_status(status);
}

namespace {

// Most telling first. The evaluator's codes stand here too: every equation
// of a product file is evaluated once while it loads.
constexpr StatusWords FILE_CAUSES[] = {
    {STATUS_MEMORY, "out of memory"},
    {STATUS_MALFORMED, "malformed line"},
    {STATUS_MISSING, "a required section or entry is missing"},
    {STATUS_HEADER, "not the expected header line"},
    {STATUS_NOT_DCF, "the file there is not a DCF"},
    {STATUS_LIMIT, "a limit is exceeded"},
    {STATUS_COMBINATION, "a combination that is not allowed"},
    {EQ_BAD_OPERAND & ~STATUS_ERROR, "an equation with a missing or unknown operand"},
    {EQ_SYNTAX & ~STATUS_ERROR, "an equation with a syntax error"},
    {EQ_DIVISION_BY_ZERO & ~STATUS_ERROR, "an equation divides by zero"},
    {STATUS_TOO_WIDE, "a value wider than its item"},
    {STATUS_FOREIGN, "the DCF there was made for another product"},
};

// The error bit is masked out of each code because status_words matches on any shared bit; left
// in, every failed status would match every entry. Table order is the order of the words in the
// output.
constexpr StatusWords EQUATION_CAUSES[] = {
    {EQ_NO_MEMORY & ~STATUS_ERROR, "out of memory, or groups nested too deeply"},
    {EQ_OVERFLOW & ~STATUS_ERROR, "overflow: the result is out of range"},
    {EQ_BAD_OPERAND & ~STATUS_ERROR, "a missing operand, or one that is no parameter name or number"},
    {EQ_SYNTAX & ~STATUS_ERROR, "syntax error"},
    {EQ_DIVISION_BY_ZERO & ~STATUS_ERROR, "division by zero"},
    {COMPUTE_STOPPED & ~STATUS_ERROR, "stopped by the answer Stop"},
};

// Reads the saved file error at the time of the call, with a general phrase when none is recorded.
std::string system_reason() {
    const int error = last_file_error();
    return error != 0 ? std::strerror(error) : "an error occurred";
}

void print_status(const std::string& failure, Status status) {
    if (is_error(status)) std::printf("%s\n", failure.c_str());
    std::printf("%s\n", line_status_text(status).c_str());
}

}  // namespace

std::string status_words(Status status, std::span<const StatusWords> table) {
    std::string text;
    for (const StatusWords& entry : table) {
        // One common bit is enough, so several causes can be joined: STATUS_MALFORMED with
        // STATUS_LIMIT gives "malformed line; a limit is exceeded" from FILE_CAUSES.
        if ((status & entry.bit) == 0) continue;
        if (!text.empty()) text += "; ";
        text += entry.words;
    }
    return text;
}

std::string status_reason(Status status, StatusSource source) {
    if (source == StatusSource::equation) {
        const std::string words = status_words(status, EQUATION_CAUSES);
        return words.empty() ? "an error occurred" : words;
    }
    // A file that could not be opened or read has no content to speak of.
    if (status & STATUS_OPEN) return system_reason();
    const std::string words = status_words(status, FILE_CAUSES);
    if (!words.empty()) return words;
    // The system's reason for a failed replacement is used only when no content cause was found,
    // so a named cause takes precedence.
    return status & STATUS_REPLACE ? system_reason() : "an error occurred";
}

std::string load_failure_text(const std::string& path, Status status) {
    const std::string shown = ui::visible_text(path);
    // A line_number of 0 means that the failure came before the first line was begun, which tells
    // "cannot open" from "cannot read".
    if (status & STATUS_OPEN)
        return (line_number == 0 ? "cannot open " : "cannot read ") + shown + ": " + status_reason(status);
    return "cannot load " + shown + ": line " + std::to_string(line_number) + ": " + status_reason(status);
}

void print_load_status(const std::string& path, Status status) {
    print_status(is_error(status) ? load_failure_text(path, status) : std::string(), status);
}

// A save reads the DCF it replaces: what is wrong with its content is told
// at its line.
void print_save_status(const std::string& path, Status status) {
    std::string failure = "cannot save " + ui::visible_text(path) + ": ";
    // The line number is added only for content errors; other save failures go straight from the
    // path to the reason.
    if (status & STATUS_CONTENT)
        failure += "the file there is no DCF: line " + std::to_string(line_number) + ": ";
    print_status(is_error(status) ? failure + status_reason(status) : std::string(), status);
}

}  // namespace dcftool
