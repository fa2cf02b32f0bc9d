// dcftool load PRODUCT_FILE DCF_FILE: the terminal program's DCF load on the
// command line. Prints the messages of the validation that follows a load,
// one a line, then "description_has_errors = 0|1", then in words what the
// status's high half tells (when it tells something), then a failure in
// words, and last "line N, status = 0xS". Exits 0 when the status has no
// error bit.
#include <cstdio>
#include <string>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

constexpr StatusWords HIGH_HALF_WORDS[] = {
    {STATUS_FOREIGN, "a DCF of another product: only its camera description was taken"},
    {STATUS_WARN_REGISTERS, "entries missing from the DCF: their values were derived or kept"},
    {STATUS_TOO_WIDE, "a register value is wider than its register"},
};

}  // namespace

int cmd_load(const Args& args) {
    if (args.size() != 2) return usage();
    ProductModel model;
    if (is_error(load_product(model, args[0]))) return 1;
    description_has_errors = 0;
    ValidationOutcome outcome;  // stays empty when the load fails
    DcfValidationHooks hooks;
    hooks.finished = [&outcome](const ValidationOutcome& result) { outcome = result; };
    const Status status = load_dcf(model, args[1], dcf_validation(hooks));
    print_report(outcome);
    std::printf("description_has_errors = %d\n", description_has_errors);
    const std::string words = status_words(status, HIGH_HALF_WORDS);
    if (!words.empty()) std::printf("%s\n", words.c_str());
    print_load_status(args[1], status);
    return is_error(status) ? 1 : 0;
}

}  // namespace dcftool
