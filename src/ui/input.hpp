// Reading events: those the program posts itself, then those of the event
// source. The terminal adapter (terminal.hpp) makes the terminal the source
// while it holds the terminal; a test gives a script of its own.
#pragma once

#include <functional>

#include "ui/keys.hpp"

namespace grabtune::ui {

// Gives the next event, waiting for it when it has to.
using EventSource = std::function<Event()>;
// Replaces the source (an empty one: every event is ESC, so that a form left
// without one cancels) and returns the one before.
EventSource set_event_source(EventSource source);

// The next event; waits for one. Posted events come first.
Event event_get();
// Makes `event` the next one event_get() returns (after those posted before).
void event_post(const Event& event);
// The press of a button that something used up and removed from under the
// pointer (a choice list that a double click accepts): the release that
// follows it is used up too, so that it does not reach what the press
// uncovered. A later press of the same button ends the wait, since the
// release was then lost.
void event_consume_release(int press_code);
// Waits for a key or a mouse button press; releases, moves and resizes are
// passed over. The event is consumed.
Event wait_for_press();

}  // namespace grabtune::ui
