// The table of the 278 digitizer capability options: what the product
// supports, read from the "[OPTION]" section of its information file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/status.hpp"

namespace grabtune {

inline constexpr int CAPABILITY_OPTION_COUNT = 278;
inline constexpr int OPTION_LIST_CAPACITY = 10;

namespace opt {
enum Index : int {
#define X(index, ident, name, kind, def) ident = index,
#include "model/capability_option_catalogue.inc"
#undef X
};
}  // namespace opt

enum class OptionKind { flag, number, list, input, spec };

struct CapabilityOption {
    const char* name = nullptr;
    std::uint32_t value = 0;   // 1 = supported; or a limit, factor, number
    std::optional<std::vector<std::uint32_t>> list;  // up to 10 values, given by "array"
};

// The single global table; it lives for the whole run.
extern std::array<CapabilityOption, CAPABILITY_OPTION_COUNT> capability_options;

OptionKind capability_option_kind(int index);
std::uint32_t capability_option_default(int index);

// Names and defaults, no lists. Also restores the built-in value texts that
// "spec" lines relabel, so that a fresh table goes with fresh labels.
void init_capability_options();

// Convenience readers. `option_value` is the option's value; `option_list_count`
// the number of list values (0 without list); `option_list_value(i, k)` list
// value k counted from 1, and 0 for any k past the count or without list.
std::uint32_t option_value(int index);
bool option_available(int index);  // value is exactly 1
int option_list_count(int index);
std::uint32_t option_list_value(int index, int k);

}  // namespace grabtune
