// The " Computing report " window of the register computation.
#include "registers/screens/confirm_dialogs.hpp"
#include "ui/input.hpp"
#include "ui/window.hpp"

namespace grabtune {

void show_compute_report(const ComputeReport& report) {
    const WindowGeometry& at = REPORT_WINDOW;
    std::unique_ptr<ui::Window> window = ui::window_open(ui::WindowSpec{
        at.top, at.left, at.rows, at.columns, ui::Border::double_line, true, std::string(REPORT_TITLE)});
    // Without a window the report is skipped, with no wait for a press.
    if (!window) return;
    for (const ReportLine& line : report.lines)
        ui::window_write(*window, line.row, line.column, line.text, ui::Attr::normal);
    ui::window_show(*window);
    ui::screen_cursor(-1, -1);
    // The refresh comes before the wait, so that the report is on the screen while the user reads
    // it.
    ui::screen_refresh();
    ui::wait_for_press();
    ui::window_hide(*window);
    // Redraws without the window, which is released on return.
    ui::screen_refresh();
}

}  // namespace grabtune
