#include "ui/input.hpp"

#include <deque>

namespace grabtune::ui {

namespace {

std::deque<Event>& posted() {
    static std::deque<Event> queue;
    return queue;
}

EventSource& source() {
    static EventSource current;
    return current;
}

// The release event_consume_release waits for; key::NONE when none.
int g_release_to_consume = key::NONE;

// The release code of the button whose press, release or double click is
// `code` (each button's codes are consecutive: press, release, double).
int release_of(int code) { return code - (code - mouse::LEFT_PRESS) % 3 + 1; }

Event next_event() {
    std::deque<Event>& queue = posted();
    if (!queue.empty()) {
        Event event = queue.front();
        queue.pop_front();
        return event;
    }
    return source() ? source()() : Event{key::ESC};
}

}  // namespace

EventSource set_event_source(EventSource next) {
    // The clicks of the old source are over.
    g_release_to_consume = key::NONE;
    std::swap(source(), next);
    return next;
}

Event event_get() {
    for (;;) {
        Event event = next_event();
        if (g_release_to_consume == key::NONE || !is_mouse(event.code) ||
            release_of(event.code) != g_release_to_consume)
            return event;
        // The button again: its release is used up; a press of it means
        // that the release was lost.
        const bool release = event.code == g_release_to_consume;
        g_release_to_consume = key::NONE;
        if (!release) return event;
    }
}

void event_consume_release(int press_code) {
    if (is_button_press(press_code)) g_release_to_consume = release_of(press_code);
}

void event_post(const Event& event) { posted().push_back(event); }

Event wait_for_press() {
    for (;;) {
        Event event = event_get();
        if (event.code == key::RESIZE || event.code == key::REDRAW || event.code == mouse::MOVE ||
            is_button_release(event.code) || event.code == key::NONE)
            continue;
        return event;
    }
}

}  // namespace grabtune::ui
