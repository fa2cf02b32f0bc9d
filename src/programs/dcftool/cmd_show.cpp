// dcftool show PRODUCT_FILE DCF_FILE: the description and the registers a DCF
// loads into the product's model, one per line.
#include <cstdio>

#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

void print_description(const ProductModel& model) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        std::printf("%s %lu\n", general_parameter_name(i),
                    static_cast<unsigned long>(model.general_parameters[i].value));
}

// Multi-field registers list their fields below them, indented, as the
// register value splits into them.
void print_registers(ProductModel& model) {
    for (int i = 0; i < model.register_count(); ++i) {
        const Register& reg = model.registers[i];
        std::printf("%s 0x%lx %s\n", ui::visible_text(reg.name).c_str(), static_cast<unsigned long>(reg.value),
                    reg.manually_altered == 1 ? "manually_altered" : "not_modified");
        if (reg.field_count < 2) continue;
        decompose_register_value(model, i, reg.value);
        for (const RegisterField& field : model.registers[i].fields)
            std::printf("  %s 0x%lx\n", ui::visible_text(field.name).c_str(), static_cast<unsigned long>(field.value));
    }
}

}  // namespace

int cmd_show(const Args& args) {
    if (args.size() != 2) return usage();
    ProductModel model;
    if (is_error(load_product(model, args[0]))) return 1;
    const Status status = load_dcf(model, args[1], dcf_validation());
    if (!is_error(status)) {
        print_description(model);
        print_registers(model);
    }
    print_load_status(args[1], status);
    return is_error(status) ? 1 : 0;
}

}  // namespace dcftool
