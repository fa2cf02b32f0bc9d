/*
 * Keeps the global option table and a constant catalogue of names, kinds and defaults beside it.
 * init_capability_options copies the catalogue into the table; until then names are null and
 * values 0.
 */
#include "model/capability_options.hpp"

#include "model/value_texts.hpp"

namespace grabtune {

std::array<CapabilityOption, CAPABILITY_OPTION_COUNT> capability_options;

namespace {

struct CatalogueEntry {
    const char* name;
    OptionKind kind;
    std::uint32_t default_value;
};

constexpr OptionKind flag = OptionKind::flag;
constexpr OptionKind number = OptionKind::number;
constexpr OptionKind list = OptionKind::list;
constexpr OptionKind input = OptionKind::input;
constexpr OptionKind spec = OptionKind::spec;

// Filled by position, the index being dropped here, so the .inc entries must stand in index order
// from 0 without gaps to agree with opt::Index.
constexpr CatalogueEntry catalogue[CAPABILITY_OPTION_COUNT] = {
#define X(index, ident, name, kind, def) {name, kind, def},
#include "model/capability_option_catalogue.inc"
#undef X
};

bool valid_index(int index) { return index >= 0 && index < CAPABILITY_OPTION_COUNT; }

}  // namespace

OptionKind capability_option_kind(int index) {
    return valid_index(index) ? catalogue[index].kind : OptionKind::flag;
}

std::uint32_t capability_option_default(int index) {
    return valid_index(index) ? catalogue[index].default_value : 0;
}

void init_capability_options() {
    for (int i = 0; i < CAPABILITY_OPTION_COUNT; ++i) {
        capability_options[i].name = catalogue[i].name;
        capability_options[i].value = catalogue[i].default_value;
        // A list left from an earlier load would otherwise outlive the reset.
        capability_options[i].list.reset();
    }
    reset_value_texts();
}

std::uint32_t option_value(int index) {
    return valid_index(index) ? capability_options[index].value : 0;
}

bool option_available(int index) { return option_value(index) == 1; }

int option_list_count(int index) {
    if (!valid_index(index) || !capability_options[index].list) return 0;
    return static_cast<int>(capability_options[index].list->size());
}

std::uint32_t option_list_value(int index, int k) {
    // The count is 0 for a bad index, so this one test guards both subscripts below: with three
    // values, k = 3 reads element 2 and k = 4 gives 0.
    if (k < 1 || k > option_list_count(index)) return 0;
    return (*capability_options[index].list)[static_cast<std::size_t>(k - 1)];
}

}  // namespace grabtune
