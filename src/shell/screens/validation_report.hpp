// The validation report window and the validation of a camera description
// with its progress on a form's message line.
#pragma once

#include <string_view>

#include "camera/validation.hpp"
#include "files/dcf.hpp"

namespace grabtune {

namespace ui {
struct Form;
}

// The " DCF validation error report " window until a key or button press;
// returns 1.
int show_validation_report(std::string_view report);

// What a validation found: the report window, or the memory message on the
// message line of `form` (the status line without one); nothing when it
// found nothing.
void show_validation_outcome(ui::Form* form, const ValidationOutcome& outcome);

// Progress texts on the message line of `form` (the status line without one).
ProgressSink form_progress(ui::Form* form);

// Runs every rule on `values` with the progress on `form`'s message line,
// then shows the report, or the memory message; returns the message count.
int validate_description(ui::Form* form, const ProductModel& model, const ValueSet& values);

// What a DCF load run from `form` needs to show its validation.
DcfValidationHooks dcf_validation_hooks(ui::Form* form);

}  // namespace grabtune
