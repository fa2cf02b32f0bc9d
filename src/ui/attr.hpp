// Attribute roles of screen cells. The terminal adapter maps them to colours,
// or to bold, underline and reverse on a monochrome terminal; the headless
// screen keeps them as they are, so tests can check what role a cell plays.
#pragma once

namespace grabtune::ui {

enum class Attr {
    desktop,         // the screen behind every window
    normal,          // window text
    border,
    title,
    heading,         // background texts that stand out
    field,           // data fields
    highlight,       // the current field, button, list row or menu entry
    inactive,        // skipped fields, greyed texts
    button,
    menu,            // menu bar and pull-downs
    menu_highlight,
    menu_hotkey,
    menu_inactive,   // entries that cannot be chosen
    status,          // the status line
    message,         // a form's message line
    error,           // error window, quit question
    help,            // help window
    shadow,
    scroll_bar,
};
inline constexpr int ATTR_COUNT = static_cast<int>(Attr::scroll_bar) + 1;

}  // namespace grabtune::ui
