#include "shell/screens/validation_report.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/screens/messages.hpp"
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/window.hpp"

namespace grabtune {

namespace {

constexpr int FIRST_REPORT_ROW = 4;
constexpr int WINDOW_TOP = 5, WINDOW_HEIGHT = 17;  // its place when the report fits
constexpr int MAX_WINDOW_HEIGHT = ui::STATUS_LINE_ROW - 2;  // below the menu bar, its shadow above the status line
constexpr int WINDOW_LEFT = 7, WINDOW_COLUMNS = 65;
constexpr int CONTINUATION_INDENT = 3;  // past the " - " of a message

void show_outcome(ui::Form* form, const ValidationOutcome& outcome) {
    // Lack of memory is tested first and hides the report whatever the count; an outcome with no
    // messages shows nothing.
    if (outcome.status == ST_NO_MEMORY)
        show_form_message(form, 2, "Insufficient memory to validate the configuration file values!!");
    else if (outcome.count > 0)
        show_validation_report(outcome.report);
}

// The report's rows in `width` columns: a message too long for one row goes
// on over the next ones, indented past its " - ", so that its end (the menu
// where it is corrected) is read.
std::vector<std::string> report_rows(std::string_view report, int width) {
    std::vector<std::string> rows;
    for (std::size_t start = 0; start < report.size();) {
        std::size_t end = std::min(report.find('\n', start), report.size());
        std::string_view message = report.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> first = ui::wrap_text(message, width);
        rows.push_back(first.empty() ? std::string() : first.front());
        std::string_view rest = message.substr(rows.back().size());
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        if (rest.empty()) continue;
        for (const std::string& row : ui::wrap_text(rest, width - CONTINUATION_INDENT))
            rows.push_back(std::string(CONTINUATION_INDENT, ' ') + row);
    }
    return rows;
}

// The header's rows, the report's, the prompt's and the border.
int window_height(const std::vector<std::string>& rows) {
    return std::max(WINDOW_HEIGHT, FIRST_REPORT_ROW + static_cast<int>(rows.size()) + 3);
}

}  // namespace

int show_validation_report(std::string_view report) {
    // Rows that do not fit grow the window, up to the screen's free rows;
    // past those, the window takes the screen's width, where every message
    // fits one row.
    int col = WINDOW_LEFT, width = WINDOW_COLUMNS;
    std::vector<std::string> rows = report_rows(report, width - 2);
    if (window_height(rows) > MAX_WINDOW_HEIGHT) {
        col = 0;
        width = ui::SCREEN_COLS;
        rows = report_rows(report, width - 2);
    }
    const int height = std::min(window_height(rows), MAX_WINDOW_HEIGHT);
    const int press_row = height - 3;
    auto window = ui::window_open(
        ui::WindowSpec{.row = std::min(WINDOW_TOP, ui::STATUS_LINE_ROW - 1 - height), .col = col, .height = height,
                       .width = width, .shadow = true, .title = " DCF validation error report "});
    ui::window_write(*window, 1, 0, " The following errors/warnings occurred in the DCF.", ui::Attr::normal);
    ui::window_write(*window, 2, 0, " (Verify if the digitizer can support your camera)", ui::Attr::normal);
    ui::window_write_centred(*window, 3, "------------------------------------------", ui::Attr::normal);
    for (int i = 0; i < static_cast<int>(rows.size()) && FIRST_REPORT_ROW + i < press_row; ++i)
        ui::window_write(*window, FIRST_REPORT_ROW + i, 0, rows[static_cast<std::size_t>(i)], ui::Attr::normal);
    ui::window_write_centred(*window, press_row, "Press any key to continue", ui::Attr::normal);
    ui::window_show(*window);
    ui::screen_refresh();
    ui::wait_for_press();
    return 1;
}

ProgressSink form_progress(ui::Form* form) {
    // The sink holds the bare pointer, so a form given here must outlive it.
    return [form](std::string_view text) { show_form_message(form, 2, text); };
}

int validate_description(ui::Form* form, const ProductModel& model, const ValueSet& values) {
    // The argument order picks the overload that takes a progress sink, so this is not a recursive
    // call.
    ValidationOutcome outcome = validate_description(model, values, form_progress(form));
    show_outcome(form, outcome);
    return outcome.count;
}

DcfValidationHooks dcf_validation_hooks(ui::Form* form) {
    DcfValidationHooks hooks;
    hooks.progress = form_progress(form);
    hooks.finished = [form](const ValidationOutcome& outcome) { show_outcome(form, outcome); };
    return hooks;
}

}  // namespace grabtune
