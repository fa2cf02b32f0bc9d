#include "common.hpp"

#include <cstdio>
#include <string_view>

#include "files/product_info.hpp"
#include "model/line_reader.hpp"
#include "ui/text.hpp"

namespace dcftool {

using namespace grabtune;

Status load_product(ProductModel& model, const std::string& path) {
    create(model);
    Status status = load_product_info(model, path);
    if (is_error(status)) {
        std::printf("%s\n", line_status_text(status).c_str());
        return status;
    }
    set_general_parameter_defaults(model, DefaultsMode::product);
    return status;
}

bool apply_set(ValueSet& values, const std::string& assignment) {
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
    values[static_cast<std::size_t>(*index)].value = value;
    return true;
}

void print_report(const ValidationOutcome& outcome, const char* prefix) {
    if (outcome.status == ST_NO_MEMORY) std::printf("%s%s\n", prefix, VALIDATION_MEMORY_MESSAGE);
    std::string_view report = outcome.report;
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        const std::string_view line = report.substr(0, end);
        std::printf("%s%s\n", prefix, ui::visible_text(line).c_str());
        if (end == std::string_view::npos) break;
        report.remove_prefix(end + 1);
    }
}

std::string line_status_text(Status status) {
    return "line " + std::to_string(line_number) + ", status = " + format_status(status);
}

}  // namespace dcftool
