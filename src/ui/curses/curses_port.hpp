// Internal to the terminal adapter: the terminal library, and what its
// screen and input halves share. Nothing outside src/ui/curses includes this.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "ui/keys.hpp"

namespace grabtune::ui {

// Repaints the whole terminal from the last screen shown, at its top left;
// while the terminal is smaller than 80x25 it shows a message instead (and
// the screen is kept, to be repainted once the terminal is large enough).
void screen_repaint();
// After the terminal changed size (SIGWINCH), repaints as screen_repaint()
// does and returns true; false when the size did not change.
bool screen_follow_resize();
// Whether the terminal is too small for the screen at the moment.
bool screen_too_small();

// The event source while the adapter holds the terminal.
Event terminal_event();

// `handler` runs on `signal_number`, and a blocking wait that the signal
// interrupts returns rather than going on.
void catch_interrupting(int signal_number, void (*handler)(int));
// SIGHUP and SIGTERM only note the signal from now on (session_end.cpp).
void catch_ending_signals();
// The reads of the terminal give nothing although it reports input: its
// other end has gone.
void note_terminal_lost();
// Whether the terminal reports input (or an end) that a read would take now.
bool input_waiting();

}  // namespace grabtune::ui
