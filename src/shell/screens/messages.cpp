#include "shell/screens/messages.hpp"

#include <string>
#include <vector>

#include "model/file_ops.hpp"
#include "shell/paths.hpp"
#include "ui/form.hpp"
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/menu.hpp"
#include "ui/text.hpp"

namespace grabtune {

int show_form_message(ui::Form* form, int mode, std::string_view text) {
    std::string message = mode == 1 ? file_access_message(last_file_error(), std::string(text)) : std::string(text);
    if (form) ui::message_line_write(*form, message);
    else ui::status_line_write(message);
    return 1;
}

namespace {

// A text longer than this is not centred but starts at TEXT_COLUMN.
constexpr int CENTRED_WIDTH = 40;
constexpr int TEXT_COLUMN = 5;
constexpr int TEXT_ROWS = 3;  // rows 1 to 3; row 4 holds the prompt

// From TEXT_COLUMN, broken at blanks over as many rows as it needs: 43
// columns a row hold a comment line of 79 characters in three rows
// whatever its words.
void write_description(ui::Window& window, std::string_view text) {
    if (ui::text_width(text) <= CENTRED_WIDTH) {
        ui::window_write_centred(window, 1, text, ui::Attr::normal);
        return;
    }
    std::vector<std::string> rows = ui::wrap_text(text, ui::window_cols(window) - TEXT_COLUMN);
    for (int i = 0; i < TEXT_ROWS && i < static_cast<int>(rows.size()); ++i)
        ui::window_write(window, 1 + i, TEXT_COLUMN, rows[i], ui::Attr::normal);
}

}  // namespace

void show_until_press(std::string_view text, std::string_view restored) {
    ui::status_line_write(text);
    const ui::Event press = ui::wait_for_press();
    ui::status_line_write(restored);
    ui::event_post(press);
}

int show_file_description(std::string_view text) {
    auto window = ui::window_open(
        ui::WindowSpec{.row = 5, .col = 13, .height = 7, .width = 50, .border = ui::Border::double_line,
                       .shadow = true, .title = " File description "});
    write_description(*window, text);
    ui::window_write_centred(*window, 4, "Press any key to continue", ui::Attr::normal);
    ui::window_show(*window);
    ui::screen_refresh();
    ui::wait_for_press();
    return 1;
}

}  // namespace grabtune
