// The terminal adapter: the one part of the toolkit that talks to the
// terminal (through ncurses, in src/ui/curses/, library grabtune_ui_curses).
// While it holds the terminal it is the screen's display and the event
// source (screen.hpp, input.hpp): it puts the composed screen on the
// terminal at its top left, and reads keys and mouse events through the
// decoder (input_decoder.hpp).
//
// vv_init() prepares without drawing (and refuses a terminal smaller than
// 80x25); the first vs_clr() takes the terminal over; screen_end() gives it
// back, also from the signal and exit handlers that vv_init() installs, so
// the terminal is restored however the program ends.
//
// SIGHUP (the terminal closed) and SIGTERM, and a terminal that went away
// (poll reports a hang-up, or reads give nothing although input is
// reported), end the session from wherever the program waits for input:
// the handlers only note the signal, and the next wait for an event (at most
// a quarter of a second later) calls end_session(). A program that waits
// for a child of its own looks at ending_signal() and end_if_asked() itself.
//
// The terminal library's screen is always exactly the 80x25 grid, whatever
// the terminal's size. When the terminal is resized, the next read repaints
// everything and then delivers key::RESIZE once; while the terminal is
// smaller than 80x25 it shows a message instead, nothing is drawn and keys
// are dropped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grabtune::ui {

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

// Hands the terminal to another program (normal mode, cursor shown) and takes
// it back afterwards, repainted.
void screen_suspend();
void screen_resume();
// Clears the terminal while it is handed over (what "cls" did).
void terminal_clear();

// A line on the console: printed at once while the screen is not active,
// otherwise shown on the screen and printed by screen_end().
void console_print(std::string_view line);

// What the program does before an ending session gives the terminal back:
// it runs once, outside any signal handler, and returns the lines to print
// on the console afterwards. Empty: nothing.
using EndingHook = std::function<std::vector<std::string>()>;
void set_ending_hook(EndingHook hook);
// SIGHUP or SIGTERM when one has come, else 0.
int ending_signal();
// Ends the session when an ending signal came (that signal) or the terminal
// has gone (as SIGHUP); returns otherwise.
void end_if_asked();
// Runs the ending hook, gives the terminal back, prints the hook's lines and
// ends the program by `signal_number`'s default action, so that its parent
// sees it ended by that signal (a shell reports 128 + the number).
[[noreturn]] void end_session(int signal_number);

}  // namespace grabtune::ui
