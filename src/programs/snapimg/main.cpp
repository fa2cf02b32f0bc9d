// snapimg.exe: the example grab program of the grab test, standing in for
// the digitizer's own. It loads the DCF named on its command line with the
// product the DCF was made for, prints the acquisition the digitizer would
// run, and writes a synthetic test frame of the DCF's active size beside the
// DCF (in the current or the temporary folder when the DCF's cannot be
// written). Exit status 0 after a test frame, 1 when the DCF or its product
// cannot be read or the frame cannot be written, 2 for a usage error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "model/file_ops.hpp"
#include "model/input_file.hpp"
#include "model/product_model.hpp"
#include "programs/snapimg/acquisition.hpp"
#include "programs/snapimg/product_lookup.hpp"
#include "programs/snapimg/test_frame.hpp"
#include "ui/text.hpp"

namespace snapimg {
namespace {

using namespace grabtune;

constexpr const char* USAGE =
    "usage: snapimg.exe [--product PRODUCT_FILE] DCF_FILE\n"
    "Loads the DCF, prints the acquisition it sets up and writes a test frame\n"
    "(DCF_FILE with the extension .pgm; in the current folder, else in the\n"
    "temporary folder, when the DCF's folder cannot be written). The product is\n"
    "the one of inf_list.doc (in the current directory, beside this program or\n"
    "among its shared files) that the DCF names, or PRODUCT_FILE.\n";

// An empty product_file means that load_product has to find the product through the DCF's header
// and the product list.
struct Options {
    std::string product_file;
    std::string dcf_path;
};

// False after a usage error (reported) or --help (`done` set).
bool parse_options(int argc, char** argv, Options& options, bool& done) {
    // Paths are only collected here and counted after the loop, so options may stand before or
    // after the DCF. Arguments are handled in order: an unknown option ahead of --help still ends
    // in the usage error.
    std::vector<std::string> paths;
    bool only_paths = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An empty argument and a lone "-" count as paths. After "--" everything does, which lets
        // a DCF whose name starts with "-" be given.
        if (only_paths || arg.empty() || arg[0] != '-' || arg == "-") paths.push_back(arg);
        else if (arg == "--") only_paths = true;
        else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            done = true;
            return false;
        } else if (arg == "--product" && i + 1 < argc) options.product_file = argv[++i];
        else if (arg.rfind("--product=", 0) == 0) options.product_file = arg.substr(10);
        else {
            // A "--product" that is the last argument also ends here, because its own branch needs
            // an argument to follow.
            std::fprintf(stderr, "snapimg.exe: unknown option %s\n%s", arg.c_str(), USAGE);
            return false;
        }
    }
    // No path and several paths are both refused, since one run handles exactly one DCF.
    if (paths.size() != 1) {
        std::fputs(USAGE, stderr);
        return false;
    }
    options.dcf_path = paths[0];
    return true;
}

// A line of output. Its texts come from files and file names (the DCF's
// comment, the product's name, paths): a control character in them would
// reach the terminal as a command, so each is shown in caret notation.
void print_visible(const std::string& line) { std::printf("%s\n", grabtune::ui::visible_text(line).c_str()); }

int fail(const std::string& problem) {
    print_visible("snapimg: " + problem);
    return 1;
}

// The product the DCF is loaded with; `problem` says why there is none.
bool load_product(ProductModel& model, const Options& options, std::string& problem) {
    // A product file named by the user is taken as it is: its identification is not compared with
    // the one in the DCF.
    if (!options.product_file.empty()) return load_product_file(model, options.product_file, problem);
    std::string id;
    const Status status = dcf_product_id(options.dcf_path, id);
    // This test comes before the general error test, which would otherwise report a file that
    // cannot be opened as one without a DCF header.
    if (status == ST_OPEN_FAILED) {
        problem = "cannot read the DCF " + options.dcf_path + " (line " + std::to_string(line_number) +
                  ", status = " + format_status(status) + ")";
        return false;
    }
    // A header that reads without error but holds no identification is refused too, as there would
    // be nothing to search the list for.
    if (is_error(status) || id.empty()) {
        problem = "cannot read the DCF " + options.dcf_path + ": it does not start with a DCF header";
        return false;
    }
    std::string list = find_product_list();
    if (list.empty()) {
        problem = "inf_list.doc is neither in the current directory nor beside this program nor "
                  "installed; name the product information file with --product";
        return false;
    }
    // The search loads candidates straight into `model`, so after a failed search the model may
    // hold some other product and must not be used.
    ProductSearch search = load_listed_product(model, list, id);
    if (!search.found) problem = search.problem + "; name its product information file with --product";
    return search.found;
}

void print_line(const char* label, const std::string& text) {
    char padded[32];
    std::snprintf(padded, sizeof padded, "  %-16s: ", label);
    print_visible(padded + text);
}

void print_acquisition(const ProductModel& model, Status status) {
    print_line("Digitizer", model.product_name + " (" + model.product_id + ")");
    print_line("DCF comment", model.dcf_comment);
    if (status & STATUS_FOREIGN)
        std::printf("  Note: the DCF was made for another product; only its camera description is used.\n");
    for (const DescriptionLine& line : describe_acquisition(model.general_parameters))
        print_line(line.label.c_str(), line.text);
    if (!registers_computed(model))
        std::printf("  Note: the registers were not computed from this description; the digitizer\n"
                    "        would be set up with the register values the DCF holds.\n");
}

void print_report(const ValidationOutcome& outcome) {
    if (outcome.count == 0) return;
    std::printf("  Warning: the camera description does not suit this digitizer:\n");
    std::string report = outcome.report;
    for (std::size_t start = 0; start < report.size();) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        print_visible("   " + report.substr(start, end - start));
        start = end + 1;
    }
}

int grab(const Options& options) {
    print_visible("snapimg: grab test with " + options.dcf_path);
    if (!InputFileBuffer().open(options.dcf_path))
        return fail("cannot read the DCF " + options.dcf_path + ": " + std::strerror(last_file_error()));
    ProductModel model;
    std::string problem;
    if (!load_product(model, options, problem)) return fail(problem);
    ValidationOutcome outcome;
    DcfValidationHooks hooks;
    hooks.finished = [&outcome](const ValidationOutcome& result) { outcome = result; };
    Status status = load_dcf(model, options.dcf_path, dcf_validation(hooks));
    if (is_error(status))
        return fail("cannot read the DCF " + options.dcf_path + " (line " + std::to_string(line_number) +
                    ", status = " + format_status(status) + ")");
    print_acquisition(model, status);
    print_report(outcome);
    std::uint32_t width = model.general_parameters[gp::VDT_HACTIVE].value;
    std::uint32_t height = model.general_parameters[gp::VDT_VACTIVE].value;
    const FramePlace place = test_frame_place(options.dcf_path);
    if (place.instead)
        std::printf("  Note: the DCF's folder cannot be written; the test frame goes to %s.\n", place.instead);
    problem = frame_target_problem(place.path, options.dcf_path);
    if (!problem.empty() || !write_test_frame(place.path, width, height, problem))
        return fail("no test frame: " + problem);
    print_line("Test frame", place.path);
    return 0;
}

}  // namespace
}  // namespace snapimg

int main(int argc, char** argv) {
    snapimg::Options options;
    bool done = false;
    // False covers two cases that only `done` tells apart: help was shown (0) or the usage was
    // wrong (2).
    if (!snapimg::parse_options(argc, argv, options, done)) return done ? 0 : 2;
    return snapimg::grab(options);
}
