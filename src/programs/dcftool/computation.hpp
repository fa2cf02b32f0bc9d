// The register computation as `dcftool compute` runs it, for the commands
// that compute: the answers given in advance, the report printed.
#pragma once

#include <optional>
#include <string>

#include "model/product_model.hpp"

namespace dcftool {

enum class Computation { computed, refused, failed };

// Computes every register of `model` from its description. `answers` are
// the letters that answer the questions about registers edited by hand, in
// order; once they run out every question keeps its initial answer, and
// without them every register is overwritten. Prints the computing report;
// a refusal (the description has errors) prints why, a failure its reason
// in words and "line N, status = 0xS".
Computation compute_and_report(grabtune::ProductModel& model, const std::optional<std::string>& answers);

}  // namespace dcftool
