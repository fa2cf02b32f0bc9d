// Texts from files made safe to print on the terminal. A control character
// in a product list or a menu file would reach the terminal as a command (an
// escape sequence can retitle the window or move the cursor), so each is
// shown instead: C0 controls and DEL in caret notation ("^[" for ESC, "^?"
// for DEL), C1 controls and bytes that are not UTF-8 as "\x9b". Printable
// text, UTF-8 included, is kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace grabtune {

std::string visible_text(std::string_view text);

}  // namespace grabtune
