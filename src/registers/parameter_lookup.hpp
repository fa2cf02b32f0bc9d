// Constant-time lookup of general parameter names for the equation evaluator,
// which meets one name per operand token.
#pragma once

#include <optional>
#include <string_view>

namespace grabtune {

// Same answer as find_general_parameter (the first catalogue index whose name
// equals `name` exactly), from a table built once on first use.
std::optional<int> lookup_general_parameter(std::string_view name);

}  // namespace grabtune
