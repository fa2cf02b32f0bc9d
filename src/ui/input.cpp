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

// The terminal library resolves clicks: a click becomes a press and a
// release, a double (or triple) click the double click and its release.
std::vector<Event> map_mouse() {
    MEVENT m{};
    if (getmouse(&m) != OK) return {};
    struct Button {
        mmask_t pressed, released, clicked, doubled, tripled;
        int press;  // the button's press code; release and double follow it
    };
    static const Button buttons[] = {
        {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, BUTTON1_DOUBLE_CLICKED, BUTTON1_TRIPLE_CLICKED,
         mouse::LEFT_PRESS},
        {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, BUTTON2_DOUBLE_CLICKED, BUTTON2_TRIPLE_CLICKED,
         mouse::MIDDLE_PRESS},
        {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, BUTTON3_DOUBLE_CLICKED, BUTTON3_TRIPLE_CLICKED,
         mouse::RIGHT_PRESS},
    };
    std::vector<Event> events;
    for (const Button& button : buttons) {
        auto add = [&](int code) { events.push_back(Event{code, m.y, m.x}); };
        if (m.bstate & button.pressed) add(button.press);
        if (m.bstate & button.clicked) add(button.press);
        if (m.bstate & (button.doubled | button.tripled)) add(button.press + 2);
        if (m.bstate & (button.released | button.clicked | button.doubled | button.tripled)) add(button.press + 1);
    }
    return events;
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
        std::vector<Event> raw;
        if (kind == KEY_CODE_YES && code == KEY_MOUSE) raw = map_mouse();
        else raw.push_back(Event{kind == KEY_CODE_YES ? map_function_key(code) : map_character(code)});
        for (const Event& event : raw)
            if (event.code != key::NONE) g_decoder.feed(event, now_ms(), decoded);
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
