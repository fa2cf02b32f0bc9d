/*
 * Delivers events one at a time from a queue of posted events and, once that is empty, from a
 * replaceable source. Both are static state shared by all callers, so a modal window waiting for a
 * press also takes events posted earlier.
 */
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

}  // namespace

EventSource set_event_source(EventSource next) {
    // After the swap `next` holds the old source, which the caller can put back later.
    std::swap(source(), next);
    return next;
}

Event event_get() {
    std::deque<Event>& queue = posted();
    if (!queue.empty()) {
        Event event = queue.front();
        queue.pop_front();
        return event;
    }
    return source() ? source()() : Event{key::ESC};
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
