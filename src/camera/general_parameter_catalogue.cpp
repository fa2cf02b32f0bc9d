#include "camera/general_parameters.hpp"

#include <unordered_map>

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

// A DCF load looks up every one of its 215 entry lines; a scan of the names
// (each measured anew) cost a large part of it. emplace keeps the first
// index of a name, so the answer is the first match in catalogue order.
std::optional<int> find_general_parameter(std::string_view name) {
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> names;
        names.reserve(GENERAL_PARAMETER_COUNT * 2);
        for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) names.emplace(catalogue[i].name, i);
        return names;
    }();
    const auto found = index.find(name);
    if (found == index.end()) return std::nullopt;
    return found->second;
}

void bind_general_parameter_names(ValueSet& values) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) {
        values[i].name = catalogue[i].name;
        values[i].equation.reset();
    }
}

}  // namespace grabtune
