// The help window: F1 in menus, forms and choice lists shows the help text of
// what is current, or the default help, until a key or button press. Long
// texts scroll with the arrow and page keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/window.hpp"

namespace grabtune::ui {

// Place, border, shadow and title of the help window.
void help_define(const WindowSpec& spec);
// The text shown when what is current has none.
void help_default(std::string text);
// Shows `text`, or the default help when it is empty.
void help_show(std::string_view text);

// Lines of at most `width` cells: "\n" breaks a line; a longer line breaks
// at its last blank that fits, and the blanks at the break are dropped, so a
// text laid out with runs of blanks (and "." to hold an indent) keeps its
// columns.
std::vector<std::string> wrap_text(std::string_view text, int width);

}  // namespace grabtune::ui
