// The editor's messages on the terminal (also borrowed by the register
// computation): the form's error window.
#pragma once

#include <string_view>

#include "editor/edgp.hpp"

namespace grabtune {

namespace ui {
struct Form;
}

// Shows the message of `code` in the error window of `form` (none: the
// message is not tied to a form, as when a menu function refuses to run) and
// waits for a key or mouse button press; button releases do not end the wait,
// and the event that ends it is consumed. A code without a text shows nothing
// but still waits.
void edgp_message(int code, std::string_view text, ui::Form* form);

}  // namespace grabtune
