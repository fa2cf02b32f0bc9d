#include "shell/screens/edgp_message.hpp"

#include "ui/form.hpp"
#include "ui/input.hpp"

namespace grabtune {

// The kit's error window is the one its own field checks use: it stays until
// a key or button press, so a message never reaches the form as a keystroke.
void edgp_message(int code, std::string_view text, ui::Form*) {
    std::string_view message = message_text(code, text);
    if (message.empty()) {
        ui::wait_for_press();
        return;
    }
    ui::show_error(message);
}

}  // namespace grabtune
