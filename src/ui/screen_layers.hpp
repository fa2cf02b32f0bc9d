// Internal to the toolkit: the order of the windows shown, kept by the
// screen and changed by the windows themselves.
#pragma once

namespace grabtune::ui {

struct Window;

// On top of every other window; a window already shown moves there.
void screen_raise(Window& window);
// Off the screen; false when it was not shown.
bool screen_remove(Window& window);
bool screen_shows(const Window& window);

}  // namespace grabtune::ui
