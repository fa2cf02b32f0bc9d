// The terminal half of the input: keys and mouse events read through the
// terminal library and the decoder.
#include <algorithm>
#include <chrono>
#include <cwchar>
#include <deque>
#include <vector>

#include "ui/curses/curses_port.hpp"
#include "ui/input_decoder.hpp"
#include "ui/terminal.hpp"
#include "ui/utf8_input.hpp"

namespace grabtune::ui {

namespace {

// The longest wait for input: a resize that comes just before the wait
// began is seen this late at most.
constexpr int READ_SLICE_MS = 250;

// Two reads in a row that gave nothing although the terminal reported input
// cannot be a key that came just as a wait ended: the reads fail.
constexpr int EMPTY_READS_OF_A_LOST_TERMINAL = 2;

std::deque<Event> g_queue;
InputDecoder g_decoder;
Utf8Assembler g_utf8;
WINDOW* g_input = nullptr;
int g_empty_reads = 0;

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

int map_function_key(int code) {
    for (int n = 1; n <= 12; ++n)
        if (code == KEY_F(n)) return key::function_key(n);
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

// Characters that take one cell; C1 controls, wide and combining
// characters would upset the screen's grid, so they are no keys.
int map_character(char32_t code) {
    if (code >= 0x80 && wcwidth(static_cast<wchar_t>(code)) != 1) return key::NONE;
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

// What one read from the terminal library gives: a key, mouse events, or
// nothing while a character's bytes are not all there (or were garbage).
// Bytes are put together here rather than by the library, which waits for
// the rest of an invalid character and drops the keys typed after it.
std::vector<Event> map_input(int input) {
    if (input == KEY_MOUSE) {
        g_utf8.reset();
        return map_mouse();
    }
    if (input >= KEY_MIN) {
        g_utf8.reset();
        return {Event{map_function_key(input)}};
    }
    char32_t code = 0;
    if (!g_utf8.feed(static_cast<unsigned char>(input), code)) return {};
    return {Event{map_character(code)}};
}

void read_terminal() {
    WINDOW* window = input_window();
    int wait = g_decoder.wait_ms(now_ms());
    wtimeout(window, wait < 0 ? READ_SLICE_MS : std::min(wait, READ_SLICE_MS));
    int input = wgetch(window);
    std::vector<Event> decoded;
    if (input == ERR) {
        g_empty_reads = input_waiting() ? g_empty_reads + 1 : 0;
        if (g_empty_reads >= EMPTY_READS_OF_A_LOST_TERMINAL) note_terminal_lost();
        g_decoder.expire(now_ms(), decoded);
    } else {
        g_empty_reads = 0;
        for (const Event& event : map_input(input))
            if (event.code != key::NONE) g_decoder.feed(event, now_ms(), decoded);
    }
    // While the terminal is too small for the screen nobody sees what a key
    // would do: keys wait for nobody and are dropped.
    if (!screen_too_small()) g_queue.insert(g_queue.end(), decoded.begin(), decoded.end());
}

}  // namespace

Event terminal_event() {
    while (g_queue.empty()) {
        end_if_asked();
        if (!screen_active()) return Event{key::ESC};
        // The screen is repainted (or the terminal gets the size message)
        // before anyone hears of the resize.
        if (screen_follow_resize() && !screen_too_small()) return Event{key::RESIZE};
        read_terminal();
    }
    Event event = g_queue.front();
    g_queue.pop_front();
    if (event.code == key::RESIZE || event.code == key::REDRAW) screen_repaint();
    return event;
}

}  // namespace grabtune::ui
