// The 80x25 screen the program's coordinates refer to, drawn at the
// terminal's top left, and the terminal's life cycle around it.
//
// vv_init() prepares without drawing (and refuses a terminal smaller than
// 80x25); the first vs_clr() takes the terminal over; screen_end() gives it
// back, also from the signal and exit handlers that vv_init() installs, so
// the terminal is restored however the program ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct _win_st;  // the terminal library's window

namespace grabtune::ui {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int STATUS_LINE_ROW = 24;  // the status line and forms' message lines

// Attribute roles; the screen maps them to colours, or to bold, underline
// and reverse on a monochrome terminal.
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

// Checks that standard input and output are a terminal of at least 80x25 and
// installs the handlers that restore it. On failure `error` says why (in
// lines separated by "\n") and nothing has been drawn.
bool vv_init(std::string& error);
// Takes the terminal over on the first call (the alternate screen, keys,
// mouse), then clears the screen to the desktop. Console lines printed before
// are forgotten: the screen no longer shows them.
void vs_clr();
bool screen_active();
// Gives the terminal back and prints the console lines written while the
// screen was active, so that messages stay readable after the program. Safe
// to call more than once.
void screen_end();

// Puts every change on the terminal.
void screen_refresh();
// Where the terminal cursor shows after each refresh (screen cell), or
// hidden with a row of -1.
void screen_cursor(int row, int col);
// Repaints the whole terminal from the program's screen, at its top left;
// while the terminal is smaller than 80x25 it shows a message instead (and
// the screen is kept, to be repainted once the terminal is large enough).
void screen_repaint();
// After the terminal changed size (SIGWINCH), repaints as screen_repaint()
// does and returns true; false when the size did not change. event_get()
// calls it, and delivers key::RESIZE once the screen is shown again.
bool screen_follow_resize();
// Whether the terminal is too small for the screen at the moment; nothing is
// drawn then and keys are dropped.
bool screen_too_small();
void screen_beep();

// Hands the terminal to another program (normal mode, cursor shown) and takes
// it back afterwards, repainted.
void screen_suspend();
void screen_resume();
// Clears the terminal while it is handed over (what "cls" did).
void terminal_clear();

// A line on the console: printed at once while the screen is not active,
// otherwise shown on the screen and printed by screen_end().
void console_print(std::string_view line);

// A copy of the whole screen (screen_image): saved once the main menu is
// drawn, put back after a program run through the shell.
struct ScreenImage {
    std::shared_ptr<_win_st> cells;
    bool empty() const { return !cells; }
};
ScreenImage screen_save();
// Puts the image behind every window that is shown (they stay on top).
void screen_restore(const ScreenImage& image);

}  // namespace grabtune::ui
