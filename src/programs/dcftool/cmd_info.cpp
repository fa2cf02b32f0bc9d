// dcftool info PRODUCT_FILE: what a product information file describes, and
// how its load ended.
#include <cstdio>

#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

void print_product(const ProductModel& model) {
    std::printf("product_id: %s\n", ui::visible_text(model.product_id).c_str());
    std::printf("product_name: %s\n", ui::visible_text(model.product_name).c_str());
    std::printf("info_revision: %s\n", ui::visible_text(model.info_revision).c_str());
    std::printf("comment: %s\n", ui::visible_text(model.info_comment).c_str());
    std::printf("registers: %d\n", model.register_count());
    // Names hold at most 19 characters, blanks included: the columns stay fixed.
    for (const Register& reg : model.registers)
        std::printf("%-19s  width %2d  value 0x%-8lx  fields %lu\n", ui::visible_text(reg.name).c_str(), reg.width,
                    static_cast<unsigned long>(reg.value), static_cast<unsigned long>(reg.field_count));
}

}  // namespace

int cmd_info(const Args& args) {
    if (args.size() != 1) return usage();
    ProductModel model;
    const Status status = load_product(model, args[0]);
    if (is_error(status)) return 1;  // load_product printed the status line
    print_product(model);
    std::printf("%s\n", line_status_text(status).c_str());
    return 0;
}

}  // namespace dcftool
