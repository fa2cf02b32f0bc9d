// Validation of a camera description against the digitizer's capabilities:
// one rule per general parameter, messages collected in a report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/general_parameters.hpp"
#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

inline constexpr int REPORT_LIMIT = 8;

// Adds `text` unless the report already contains it anywhere or `count` is
// at the limit; returns 0x00000001 either way (0x00000081 when out of memory).
Status append_message(std::string& report, int& count, std::string_view text);

// "text" + number + suffix: hexadecimal (lower case) when the text ends in
// "0x", decimal otherwise.
std::string compose_message(std::string_view text, std::uint32_t number, std::string_view suffix);

// Runs the rule of the general parameter at `index` on `values`.
Status check_parameter(const ProductModel& model, int index, const ValueSet& values,
                       std::string& report, int& count);

struct ValidationOutcome {
    int count = 0;         // messages found, 0..8
    Status status = 0;     // status of the last index checked (0x81: out of memory)
    std::string report;    // the messages, plus the "Too many errors" line
};

// Shown on the form's message line instead of the report when a run ends
// with the status 0x00000081 (the outcome then holds no report).
inline constexpr const char* VALIDATION_MEMORY_MESSAGE =
    "Insufficient memory to validate the configuration file values!!";

// Where the progress text goes (a form's message line); may be empty.
using ProgressSink = std::function<void(std::string_view)>;

ValidationOutcome validate_description(const ProductModel& model, const ValueSet& values,
                                       const ProgressSink& progress = {});

// How the validation that follows a DCF load reaches the screen. Both may be
// empty; the terminal program connects them to the dialog's message line
// and to the report window.
struct DcfValidationHooks {
    // Progress texts for the form's message line ("Validating ...", " ").
    ProgressSink progress;
    // Called once after the validation of a committed load, whatever its
    // count; shows the report when count > 0, or the memory message when
    // status is 0x00000081.
    std::function<void(const ValidationOutcome&)> finished;
};

// The check to hand a DCF load (load_dcf): validates the loaded description,
// sets description_has_errors and tells `hooks` the outcome.
std::function<void(ProductModel&)> dcf_validation(DcfValidationHooks hooks = {});

}  // namespace grabtune
