#include "editor/screens/edgp.hpp"

#include "ui/form.hpp"
#include "ui/input.hpp"

namespace grabtune {

std::string_view edgp_message_text(int code, std::string_view text) {
    switch (code) {
        case EDGP_INVALID_VALUE: return EDGP_INVALID_VALUE_TEXT;
        case EDGP_NOT_SUPPORTED: return EDGP_NOT_SUPPORTED_TEXT;
        case EDGP_GIVEN_TEXT: return text;
        case EDGP_NO_MEMORY: return EDGP_NO_MEMORY_TEXT;
        default: return {};
    }
}

// The kit's error window is the one its own field checks use: it stays until
// a key or button press, so a message never reaches the form as a keystroke.
void edgp_message(int code, std::string_view text, ui::Form*) {
    std::string_view message = edgp_message_text(code, text);
    if (message.empty()) {
        ui::wait_for_press();
        return;
    }
    ui::show_error(message);
}

}  // namespace grabtune
