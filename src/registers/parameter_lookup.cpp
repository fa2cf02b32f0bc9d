#include "registers/parameter_lookup.hpp"

#include <unordered_map>

#include "camera/general_parameters.hpp"

namespace grabtune {

namespace {

using NameIndex = std::unordered_map<std::string_view, int>;

// The names are the catalogue's constant texts, so the views stay valid for
// the whole run. emplace keeps the first index of a name that appears twice.
NameIndex build_name_index() {
    NameIndex index;
    index.reserve(GENERAL_PARAMETER_COUNT * 2);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        index.emplace(general_parameter_name(i), i);
    return index;
}

}  // namespace

std::optional<int> lookup_general_parameter(std::string_view name) {
    static const NameIndex index = build_name_index();
    auto found = index.find(name);
    if (found == index.end()) return std::nullopt;
    return found->second;
}

}  // namespace grabtune
