// Operations shared by the camera editor's forms (and borrowed by the register
// computation): messages in the form's error window.
#pragma once

#include <string>
#include <string_view>

namespace grabtune {

namespace ui {
struct Form;
}

// Message codes of edgp_message.
inline constexpr int EDGP_INVALID_VALUE = 1;
inline constexpr int EDGP_NOT_SUPPORTED = 2;
inline constexpr int EDGP_GIVEN_TEXT = 3;
inline constexpr int EDGP_NO_MEMORY = 4;

inline constexpr std::string_view EDGP_INVALID_VALUE_TEXT = "Invalid parameter value";
inline constexpr std::string_view EDGP_NOT_SUPPORTED_TEXT = "Characteristic not supported by digitizer";
inline constexpr std::string_view EDGP_NO_MEMORY_TEXT = "Insufficient memory to correctly use the editor";

// The text a code shows: its fixed text, `text` for EDGP_GIVEN_TEXT, and
// nothing for any other code.
std::string_view edgp_message_text(int code, std::string_view text);

// Shows the message of `code` in the error window of `form` (none: the
// message is not tied to a form, as when a menu function refuses to run) and
// waits for a key or mouse button press; button releases do not end the wait,
// and the event that ends it is consumed. A code without a text shows nothing
// but still waits.
void edgp_message(int code, std::string_view text, ui::Form* form);

}  // namespace grabtune
