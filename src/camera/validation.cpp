#include "camera/validation.hpp"

#include "model/product_model.hpp"

namespace grabtune {

namespace {

constexpr const char* PROGRESS_TEXT = "Validating the values listed ...";
constexpr const char* ABORTED_MESSAGE = " - Too many errors, validation aborted!! \n";

void show_progress(const ProgressSink& progress, std::string_view text) {
    if (progress) progress(text);
}

}  // namespace

// Each call of the sink rewrites the form's message line from its start: it
// is blanked, shows the progress text while the rules run, and is blanked
// again at the end.
ValidationOutcome validate_description(const ProductModel& model, const ValueSet& values,
                                       const ProgressSink& progress) {
    ValidationOutcome outcome;
    show_progress(progress, " ");
    show_progress(progress, PROGRESS_TEXT);
    for (int index = 0; index < GENERAL_PARAMETER_COUNT; ++index) {
        outcome.status = check_parameter(model, index, values, outcome.report, outcome.count);
        if (outcome.count >= REPORT_LIMIT || outcome.status == ST_NO_MEMORY) break;
    }
    show_progress(progress, " ");
    if (outcome.count >= REPORT_LIMIT) {
        // A counter of its own lets the line in although the report is full.
        int aborted_count = 1;
        outcome.status |= append_message(outcome.report, aborted_count, ABORTED_MESSAGE);
    }
    // Out of memory: the messages gathered so far are not shown.
    if (outcome.status == ST_NO_MEMORY) outcome.report.clear();
    return outcome;
}

std::function<void(ProductModel&)> dcf_validation(DcfValidationHooks hooks) {
    return [hooks = std::move(hooks)](ProductModel& model) {
        const ValidationOutcome outcome =
            validate_description(model, model.general_parameters, hooks.progress);
        description_has_errors = outcome.count > 0 ? 1 : 0;
        if (hooks.finished) hooks.finished(outcome);
    };
}

}  // namespace grabtune
