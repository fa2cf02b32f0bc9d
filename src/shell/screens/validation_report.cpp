#include "shell/screens/validation_report.hpp"

#include "shell/screens/messages.hpp"
#include "ui/input.hpp"
#include "ui/window.hpp"

namespace grabtune {

namespace {

constexpr int FIRST_REPORT_ROW = 4;
constexpr int PRESS_ROW = 14;

}  // namespace

void show_validation_outcome(ui::Form* form, const ValidationOutcome& outcome) {
    if (outcome.status == ST_NO_MEMORY)
        show_form_message(form, 2, VALIDATION_MEMORY_MESSAGE);
    else if (outcome.count > 0)
        show_validation_report(outcome.report);
}

int show_validation_report(std::string_view report) {
    auto window = ui::window_open(
        ui::WindowSpec{.row = 5, .col = 7, .height = 17, .width = 65, .shadow = true,
                       .title = " DCF validation error report "});
    ui::window_write(*window, 1, 0, " The following errors/warnings occurred in the DCF.", ui::Attr::normal);
    ui::window_write(*window, 2, 0, " (Verify if the digitizer can support your camera)", ui::Attr::normal);
    ui::window_write_centred(*window, 3, "------------------------------------------", ui::Attr::normal);
    int row = FIRST_REPORT_ROW;
    for (std::size_t start = 0; start < report.size() && row < PRESS_ROW; ++row) {
        std::size_t end = report.find('\n', start);
        if (end == std::string_view::npos) end = report.size();
        ui::window_write(*window, row, 0, report.substr(start, end - start), ui::Attr::normal);
        start = end + 1;
    }
    ui::window_write_centred(*window, PRESS_ROW, "Press any key to continue", ui::Attr::normal);
    ui::window_show(*window);
    ui::screen_refresh();
    ui::wait_for_press();
    return 1;
}

ProgressSink form_progress(ui::Form* form) {
    return [form](std::string_view text) { show_form_message(form, 2, text); };
}

int validate_description(ui::Form* form, const ProductModel& model, const ValueSet& values) {
    ValidationOutcome outcome = validate_description(model, values, form_progress(form));
    show_validation_outcome(form, outcome);
    return outcome.count;
}

DcfValidationHooks dcf_validation_hooks(ui::Form* form) {
    DcfValidationHooks hooks;
    hooks.progress = form_progress(form);
    hooks.finished = [form](const ValidationOutcome& outcome) { show_validation_outcome(form, outcome); };
    return hooks;
}

}  // namespace grabtune
