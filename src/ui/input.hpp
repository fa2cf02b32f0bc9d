// Reading events: keys and mouse from the terminal through the decoder
// (input_decoder.hpp), plus events the program posts itself.
#pragma once

#include "ui/keys.hpp"

namespace grabtune::ui {

// The next event; waits for one. Posted events come first.
Event event_get();
// Makes `event` the next one event_get() returns (after those posted before).
void event_post(const Event& event);
// Waits for a key or a mouse button press; releases, moves and resizes are
// passed over. The event is consumed.
Event wait_for_press();

}  // namespace grabtune::ui
