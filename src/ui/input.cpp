#include "ui/input.hpp"

#include <chrono>
#include <deque>
#include <vector>

#include "ui/curses_port.hpp"
#include "ui/input_decoder.hpp"

namespace grabtune::ui {

namespace {

std::deque<Event> g_queue;
InputDecoder g_decoder;
WINDOW* g_input = nullptr;

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Keys are read from a window of their own that is never drawn: reading from
// a window refreshes it when it changed, which would paint it over the
// panels.
WINDOW* input_window() {
    if (g_input == nullptr) {
        g_input = newwin(1, 1, 0, 0);
        keypad(g_input, TRUE);
        untouchwin(g_input);
    }
    return g_input;
}

int map_function_key(wint_t code) {
    for (int n = 1; n <= 12; ++n)
        if (code == static_cast<wint_t>(KEY_F(n))) return key::function_key(n);
    switch (code) {
    case KEY_UP: return key::UP;
    case KEY_DOWN: return key::DOWN;
    case KEY_LEFT: return key::LEFT;
    case KEY_RIGHT: return key::RIGHT;
    case KEY_HOME: return key::HOME;
    case KEY_END: return key::END;
    case KEY_PPAGE: return key::PAGE_UP;
    case KEY_NPAGE: return key::PAGE_DOWN;
    case KEY_IC: return key::INSERT;
    case KEY_DC: return key::DELETE;
    case KEY_BACKSPACE: return key::BACKSPACE;
    case KEY_BTAB: return key::BACKTAB;
    case KEY_ENTER: return key::ENTER;
    case KEY_RESIZE: return key::RESIZE;
    default: return key::NONE;
    }
}

int map_character(wint_t code) {
    switch (code) {
    case 27: return key::ESC;
    case '\r':
    case '\n': return key::ENTER;
    case '\t': return key::TAB;
    case 8:
    case 127: return key::BACKSPACE;
    case 12: return key::REDRAW;
    default: return static_cast<int>(code);
    }
}

Event map_mouse() {
    MEVENT m{};
    if (getmouse(&m) != OK) return {};
    struct Bit {
        mmask_t mask;
        int code;
    };
    static const Bit bits[] = {
        {BUTTON1_PRESSED, mouse::LEFT_PRESS},    {BUTTON1_RELEASED, mouse::LEFT_RELEASE},
        {BUTTON2_PRESSED, mouse::MIDDLE_PRESS},  {BUTTON2_RELEASED, mouse::MIDDLE_RELEASE},
        {BUTTON3_PRESSED, mouse::RIGHT_PRESS},   {BUTTON3_RELEASED, mouse::RIGHT_RELEASE},
    };
    for (const Bit& bit : bits)
        if (m.bstate & bit.mask) return Event{bit.code, m.y, m.x};
    return {};
}

void read_terminal() {
    WINDOW* window = input_window();
    wtimeout(window, g_decoder.wait_ms(now_ms()));
    wint_t code = 0;
    int kind = wget_wch(window, &code);
    std::vector<Event> decoded;
    if (kind == ERR) {
        g_decoder.expire(now_ms(), decoded);
    } else {
        Event raw;
        if (kind == KEY_CODE_YES)
            raw = code == KEY_MOUSE ? map_mouse() : Event{map_function_key(code)};
        else
            raw = Event{map_character(code)};
        if (raw.code != key::NONE) g_decoder.feed(raw, now_ms(), decoded);
    }
    g_queue.insert(g_queue.end(), decoded.begin(), decoded.end());
}

}  // namespace

Event event_get() {
    while (g_queue.empty()) {
        if (!screen_active()) return Event{key::ESC};
        read_terminal();
    }
    Event event = g_queue.front();
    g_queue.pop_front();
    if (event.code == key::RESIZE || event.code == key::REDRAW) screen_repaint();
    return event;
}

void event_post(const Event& event) { g_queue.push_back(event); }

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
