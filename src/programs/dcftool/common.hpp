// Pieces the dcftool commands share.
#pragma once

#include <string>

#include "camera/validation.hpp"
#include "model/product_model.hpp"

namespace dcftool {

// create() the model, load the product information file and set the
// `product` defaults. On failure prints "line N, status = 0xS" on standard
// output and returns the status.
grabtune::Status load_product(grabtune::ProductModel& model, const std::string& path);

// Applies "NAME=VALUE" (VALUE read like a number word of a file) to a value
// set; prints a message on standard error and returns false when malformed.
bool apply_set(grabtune::ValueSet& values, const std::string& assignment);

// The messages of a validation, one a line, after the memory message when
// it ran out of memory; each line starts with `prefix`. Here as in every
// command, a text taken from a file (a product's names and comments, a
// DCF's names, a script's words) is printed through ui::visible_text, so
// that its control characters are shown in caret notation, not obeyed by
// the terminal.
void print_report(const grabtune::ValidationOutcome& outcome, const char* prefix = "");

// "line N, status = 0xS"
std::string line_status_text(grabtune::Status status);

}  // namespace dcftool
