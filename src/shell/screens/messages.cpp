#include "shell/screens/messages.hpp"

#include <string>

#include "files/file_ops.hpp"
#include "shell/paths.hpp"
#include "ui/form.hpp"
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

int show_file_description(std::string_view text) {
    auto window = ui::window_open(
        ui::WindowSpec{.row = 5, .col = 13, .height = 7, .width = 50, .border = ui::Border::double_line,
                       .shadow = true, .title = " File description "});
    if (ui::text_width(text) > 40) ui::window_write(*window, 1, 5, text, ui::Attr::normal);
    else ui::window_write_centred(*window, 1, text, ui::Attr::normal);
    ui::window_write_centred(*window, 4, "Press any key to continue", ui::Attr::normal);
    ui::window_show(*window);
    ui::screen_refresh();
    ui::wait_for_press();
    return 1;
}

}  // namespace grabtune
