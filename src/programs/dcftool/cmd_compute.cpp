// dcftool compute PRODUCT_FILE DCF_FILE|- [-o OUT_DCF] [--answers LETTERS]
// [--comment TEXT]: the register computation of the terminal program on a
// DCF's description (or the product's defaults), with the answers to its
// confirmations given in advance.
#include <cstdio>
#include <optional>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/computation.hpp"
#include "programs/dcftool/dcftool.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

struct ComputeOptions {
    std::string product_file;
    std::string dcf_file;  // "-": the product defaults
    std::optional<std::string> out_file;
    std::optional<std::string> answers;
    std::optional<std::string> comment;
};

bool parse_options(const Args& args, ComputeOptions& options) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool takes_value = word == "-o" || word == "--answers" || word == "--comment";
        if (!takes_value) {
            positional.push_back(word);
            continue;
        }
        if (++i == args.size()) return false;
        if (word == "-o") options.out_file = args[i];
        else if (word == "--answers") options.answers = args[i];
        else options.comment = args[i];
    }
    if (positional.size() != 2) return false;
    if (options.comment && !dcf_comment_loadable(*options.comment)) {
        std::fputs("dcftool: a comment is one line of 1 to 79 characters, not beginning with \"/\"\n", stderr);
        return false;
    }
    options.product_file = positional[0];
    options.dcf_file = positional[1];
    return true;
}

}  // namespace

int cmd_compute(const Args& args) {
    ComputeOptions options;
    if (!parse_options(args, options)) return usage();
    ProductModel model;
    Status status = load_description(model, options.product_file, options.dcf_file);
    if (is_error(status)) return 1;
    // A half-computed description is not written.
    if (compute_and_report(model, options.answers) != Computation::computed) return 1;
    if (!options.out_file) {
        std::printf("%s\n", line_status_text(status).c_str());
        return 0;
    }
    if (options.comment) model.dcf_comment = *options.comment;
    status = save_dcf(model, *options.out_file);
    print_save_status(*options.out_file, status);
    return is_error(status) ? 1 : 0;
}

}  // namespace dcftool
