#include "camera/general_parameters.hpp"

namespace grabtune {

namespace {

struct CatalogueEntry {
    const char* name;
    std::uint32_t default_value;
};

constexpr CatalogueEntry catalogue[GENERAL_PARAMETER_COUNT] = {
#define X(index, ident, name, def) {name, def},
#include "camera/general_parameter_catalogue.inc"
#undef X
};

}  // namespace

const char* general_parameter_name(int index) {
    if (index < 0 || index >= GENERAL_PARAMETER_COUNT) return nullptr;
    return catalogue[index].name;
}

std::uint32_t general_parameter_default(int index) {
    if (index < 0 || index >= GENERAL_PARAMETER_COUNT) return 0;
    return catalogue[index].default_value;
}

std::optional<int> find_general_parameter(std::string_view name) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        if (name == catalogue[i].name) return i;
    return std::nullopt;
}

void bind_general_parameter_names(ValueSet& values) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) {
        values[i].name = catalogue[i].name;
        values[i].equation.reset();
    }
}

}  // namespace grabtune
