// The menu action that computes the registers: refusal while the camera
// description has errors, the status line, the questions and the report.
#include "registers/compute.hpp"
#include "registers/screens/confirm_dialogs.hpp"
#include "registers/screens/register_screens.hpp"
#include "shell/screens/edgp_message.hpp"
#include "ui/menu.hpp"

namespace grabtune {

namespace {

char confirm(const ConfirmRequest& request) {
    if (request.kind == ConfirmKind::overwrite_all) return ask_overwrite_all();
    return ask_overwrite_register(request.register_name);
}

}  // namespace

int compute_registers_with_report(ProductModel& model) {
    if (description_has_errors) {
        edgp_message(EDGP_GIVEN_TEXT, COMPUTE_DESCRIPTION_ERRORS_TEXT, nullptr);
        return 0;
    }
    ui::status_line_write(STATUS_LINE_COMPUTING);
    ComputeResult result = compute_registers(model, confirm);
    ui::status_line_write(STATUS_LINE_CLEAR);
    show_compute_report(result.report);
    ui::status_line_write(STATUS_LINE_HELP);
    return 0;
}

}  // namespace grabtune
