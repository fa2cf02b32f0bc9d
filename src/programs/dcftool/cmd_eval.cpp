// dcftool eval [--product PRODUCT_FILE] [--signed] [--set NAME=VALUE]... [--] EQUATION
//
// Evaluates one equation text against the general parameters: the `initial`
// defaults, or the product's `product` defaults, then every --set in order.
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "model/equation.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"

namespace dcftool {

namespace {

struct EvalOptions {
    std::optional<std::string> product;
    bool is_signed = false;
    std::vector<std::string> assignments;
    std::string equation;
};

// The equation is the last word, taken whole; after "--" it may be empty or
// begin with "-". Returns false on a usage error.
bool parse_eval_options(const Args& args, EvalOptions& options) {
    std::size_t at = 0;
    for (; at < args.size(); ++at) {
        const std::string& word = args[at];
        if (word == "--") {
            ++at;
            break;
        }
        if (word == "--signed") {
            options.is_signed = true;
        } else if ((word == "--product" || word == "--set") && at + 1 < args.size()) {
            const std::string& value = args[++at];
            if (word == "--product") options.product = value;
            else options.assignments.push_back(value);
        } else if (!word.empty() && word[0] == '-') {
            return false;
        } else {
            break;
        }
    }
    if (at + 1 != args.size()) return false;
    options.equation = args[at];
    return true;
}

void print_value(std::uint32_t value, bool is_signed) {
    if (is_signed)
        std::printf("value = %" PRId32 "\n", static_cast<std::int32_t>(value));
    else
        std::printf("value = %" PRIu32 "\n", value);
}

}  // namespace

int cmd_eval(const Args& args) {
    EvalOptions options;
    if (!parse_eval_options(args, options)) return usage();
    grabtune::ProductModel model;
    if (options.product) {
        if (grabtune::is_error(load_product(model, *options.product))) return 1;
    } else {
        grabtune::create(model);
    }
    for (const std::string& assignment : options.assignments)
        if (!apply_set(model.general_parameters, assignment)) return 2;
    std::uint32_t value = 0;
    grabtune::Status status = grabtune::evaluate_equation(model.general_parameters, options.equation,
                                                          options.is_signed ? 1 : 0, value);
    if (status != 0) {
        std::printf("the equation does not evaluate: %s\n", status_reason(status, StatusSource::equation).c_str());
        std::printf("status = %s\n", grabtune::format_status(status).c_str());
        return 1;
    }
    print_value(value, options.is_signed);
    return 0;
}

}  // namespace dcftool
