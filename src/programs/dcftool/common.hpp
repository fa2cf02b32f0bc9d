// Pieces the dcftool commands share.
#pragma once

#include <span>
#include <string>

#include "camera/validation.hpp"
#include "model/product_model.hpp"

namespace dcftool {

// create() the model, load the product information file and set the
// `product` defaults. On failure prints the failure in words and
// "line N, status = 0xS" on standard output and returns the status.
grabtune::Status load_product(grabtune::ProductModel& model, const std::string& path);

// load_product, then the DCF at `dcf_path` with the validation that follows
// a load; "-" keeps the product's defaults. Returns the status of the last
// load (0 for "-"); when it has the error bit, the failure was printed (the
// DCF's as print_load_status does).
grabtune::Status load_description(grabtune::ProductModel& model, const std::string& product_path,
                                  const std::string& dcf_path);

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

// What one bit of a status word says.
struct StatusWords {
    grabtune::Status bit;
    const char* words;
};

// The words of every bit of `status` that `table` names, "; " between them;
// empty when none is set.
std::string status_words(grabtune::Status status, std::span<const StatusWords> table);

// Whose codes a status word carries: a load's or a save's, or the equation
// evaluator's and the register computation's, which give 0x80 and 0x1000
// other meanings.
enum class StatusSource { file, equation };

// Why an operation with this status failed, in words: the system's reason
// when a file could not be opened, read or replaced, else what the cause
// bits say ("malformed line"; "division by zero"), "; " between them.
std::string status_reason(grabtune::Status status, StatusSource source = StatusSource::file);

// A failed load of the file at `path` in words: "cannot open PATH: REASON"
// (or "cannot read", when it failed after the first line began), else
// "cannot load PATH: line N: REASON". Reads line_number.
std::string load_failure_text(const std::string& path, grabtune::Status status);

// The closing lines of a load or a save: when the status has the error bit,
// what failed, on which file and why; then "line N, status = 0xS".
void print_load_status(const std::string& path, grabtune::Status status);
void print_save_status(const std::string& path, grabtune::Status status);

}  // namespace dcftool
