#include "model/general_parameters.hpp"

#include <array>
#include <cstring>

namespace grabtune {

namespace {

struct CatalogueEntry {
    const char* name;
    std::uint32_t default_value;
};

constexpr CatalogueEntry catalogue[GENERAL_PARAMETER_COUNT] = {
#define X(index, ident, name, def) {name, def},
#include "model/general_parameter_catalogue.inc"
#undef X
};

// An open-addressing table of the catalogue names: a product's equations
// name parameters millions of times, and a general-purpose hash map costs a
// hash of the whole token and a node per look-up. Names differ mostly in
// their length and their first and last characters, which is what the hash
// mixes, eight characters at a time.
class NameIndex {
public:
    NameIndex() {
        slots_.fill(EMPTY);
        for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) names_[i] = catalogue[i].name;
        for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) {
            std::string_view name = names_[i];
            std::size_t slot = hash(name);
            while (slots_[slot] != EMPTY && names_[slots_[slot]] != name)
                slot = (slot + 1) % SLOTS;
            // The first index of a name that appears twice stays.
            if (slots_[slot] == EMPTY) slots_[slot] = static_cast<std::int16_t>(i);
        }
    }

    std::optional<int> find(std::string_view name) const {
        if (name.empty()) return std::nullopt;
        for (std::size_t slot = hash(name);; slot = (slot + 1) % SLOTS) {
            int index = slots_[slot];
            if (index == EMPTY) return std::nullopt;
            if (names_[index] == name) return index;
        }
    }

private:
    static constexpr std::size_t SLOTS = 1024;  // a power of two, well above the names
    static constexpr std::int16_t EMPTY = -1;

    // The first and the last eight characters (overlapping in a shorter
    // name; a name under eight characters is taken whole).
    static std::size_t hash(std::string_view name) {
        std::uint64_t head = 0, tail = 0;
        if (name.size() >= 8) {
            std::memcpy(&head, name.data(), 8);
            std::memcpy(&tail, name.data() + name.size() - 8, 8);
        } else {
            for (char c : name) head = (head << 8) | static_cast<unsigned char>(c);
        }
        std::uint64_t h = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ name.size();
        h ^= h >> 31;
        h *= 0x94D049BB133111EBu;
        return static_cast<std::size_t>(h >> 40) % SLOTS;
    }

    std::array<std::string_view, GENERAL_PARAMETER_COUNT> names_;
    std::array<std::int16_t, SLOTS> slots_;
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

// Every token of every equation a product holds, and every entry line of a
// DCF, is looked up here.
std::optional<int> find_general_parameter(std::string_view name) {
    static const NameIndex index;
    return index.find(name);
}

void bind_general_parameter_names(ValueSet& values) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) {
        values[i].name = catalogue[i].name;
        values[i].equation.reset();
    }
}

}  // namespace grabtune
