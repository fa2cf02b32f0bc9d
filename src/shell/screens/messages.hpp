// Messages of the dialogs and forms: the message line and the "File
// description" window.
#pragma once

#include <string_view>

namespace grabtune {

namespace ui {
struct Form;
}

// Writes a message into the message line of `form` (the status line when
// there is no form) and returns 1. Mode 1 shows the file access message for
// the last failed file operation (files/file_ops.hpp); its `text`, when
// given, is the path that operation concerned, which tells a missing
// directory from a missing file. Any other mode shows `text`.
int show_form_message(ui::Form* form, int mode, std::string_view text);

// `text` on the screen's status line until the next key or button press,
// which is then left for whoever reads events next (the menu), with
// `restored` back on the line: a success stays in sight after its dialog
// has closed.
void show_until_press(std::string_view text, std::string_view restored);

// `text` in the " File description " window until a key or button press;
// returns 1.
int show_file_description(std::string_view text);

}  // namespace grabtune
