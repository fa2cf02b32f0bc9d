// dcftool validate PRODUCT_FILE [--dcf DCF_FILE] [--set NAME=VALUE]...
//
// Validates a camera description against the product's capabilities: the
// product's `product` defaults, or the description of the DCF, then every
// --set in order. Prints each
// message of the report on its own line, then "count = N"; exits 0 when
// nothing was found and 1 otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

struct ValidateOptions {
    std::string product_file;
    // A DCF whose description replaces the product defaults; it is loaded
    // before the --set values are applied.
    std::string dcf_file;
    std::vector<std::string> assignments;
};

// Options may stand before or after the product file. Returns false on a
// usage error.
bool parse_validate_options(const Args& args, ValidateOptions& options) {
    bool have_product = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& word = args[at];
        if (word == "--set" && at + 1 < args.size()) {
            options.assignments.push_back(args[++at]);
        } else if (word == "--dcf" && at + 1 < args.size() && options.dcf_file.empty()) {
            options.dcf_file = args[++at];
        } else if (!word.empty() && word[0] != '-' && !have_product) {
            options.product_file = word;
            have_product = true;
        } else {
            return false;
        }
    }
    return have_product;
}

}  // namespace

int cmd_validate(const Args& args) {
    ValidateOptions options;
    if (!parse_validate_options(args, options)) return usage();
    ProductModel model;
    if (is_error(load_product(model, options.product_file))) return 1;
    if (!options.dcf_file.empty()) {
        const Status status = load_dcf(model, options.dcf_file, dcf_validation());
        if (is_error(status)) {
            print_load_status(options.dcf_file, status);
            return 1;
        }
    }
    for (const std::string& assignment : options.assignments)
        if (!apply_set(model.general_parameters, assignment)) return 2;
    const ValidationOutcome outcome = validate_description(model, model.general_parameters);
    print_report(outcome);
    std::printf("count = %d\n", outcome.count);
    return outcome.count == 0 ? 0 : 1;
}

}  // namespace dcftool
