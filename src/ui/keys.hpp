// Event codes of the toolkit. A typed character is its Unicode code point;
// keys without a character, mouse events and the resize notice have codes
// above the Unicode range, so one int tells every event apart and event
// tables can bind any of them.
#pragma once

namespace grabtune::ui {

inline constexpr int EVENT_CODE_BASE = 0x110000;

namespace key {
inline constexpr int NONE = 0;
inline constexpr int ENTER = EVENT_CODE_BASE + 1;
inline constexpr int ESC = EVENT_CODE_BASE + 2;
inline constexpr int TAB = EVENT_CODE_BASE + 3;
inline constexpr int BACKTAB = EVENT_CODE_BASE + 4;
inline constexpr int BACKSPACE = EVENT_CODE_BASE + 5;
inline constexpr int DELETE = EVENT_CODE_BASE + 6;
inline constexpr int INSERT = EVENT_CODE_BASE + 7;
inline constexpr int HOME = EVENT_CODE_BASE + 8;
inline constexpr int END = EVENT_CODE_BASE + 9;
inline constexpr int PAGE_UP = EVENT_CODE_BASE + 10;
inline constexpr int PAGE_DOWN = EVENT_CODE_BASE + 11;
inline constexpr int UP = EVENT_CODE_BASE + 12;
inline constexpr int DOWN = EVENT_CODE_BASE + 13;
inline constexpr int LEFT = EVENT_CODE_BASE + 14;
inline constexpr int RIGHT = EVENT_CODE_BASE + 15;
inline constexpr int REDRAW = EVENT_CODE_BASE + 16;  // Ctrl-L
inline constexpr int RESIZE = EVENT_CODE_BASE + 17;  // the terminal changed size
// F1 .. F12 are F1 + 0 .. F1 + 11.
inline constexpr int F1 = EVENT_CODE_BASE + 0x20;
inline constexpr int F2 = F1 + 1;
inline constexpr int F3 = F1 + 2;
inline constexpr int F4 = F1 + 3;
inline constexpr int F5 = F1 + 4;
inline constexpr int F6 = F1 + 5;
inline constexpr int F7 = F1 + 6;
inline constexpr int F8 = F1 + 7;
inline constexpr int F9 = F1 + 8;
inline constexpr int F10 = F1 + 9;
inline constexpr int F11 = F1 + 10;
inline constexpr int F12 = F1 + 11;
inline constexpr int function_key(int n) { return F1 + n - 1; }  // n = 1 .. 12
}  // namespace key

// Mouse events: three buttons with press, release and double click, and a
// move. The codes of one button are consecutive: press, release, double.
namespace mouse {
inline constexpr int LEFT_PRESS = EVENT_CODE_BASE + 0x40;
inline constexpr int LEFT_RELEASE = LEFT_PRESS + 1;
inline constexpr int LEFT_DOUBLE = LEFT_PRESS + 2;
inline constexpr int MIDDLE_PRESS = LEFT_PRESS + 3;
inline constexpr int MIDDLE_RELEASE = LEFT_PRESS + 4;
inline constexpr int MIDDLE_DOUBLE = LEFT_PRESS + 5;
inline constexpr int RIGHT_PRESS = LEFT_PRESS + 6;
inline constexpr int RIGHT_RELEASE = LEFT_PRESS + 7;
inline constexpr int RIGHT_DOUBLE = LEFT_PRESS + 8;
inline constexpr int MOVE = LEFT_PRESS + 9;
}  // namespace mouse

// One keyboard or mouse event. Mouse events carry the screen cell (row and
// column from 0 at the top left); keys carry -1.
struct Event {
    int code = key::NONE;
    int row = -1;
    int col = -1;
    bool operator==(const Event&) const = default;
};

inline bool is_character(int code) { return code >= 0x20 && code < EVENT_CODE_BASE && code != 0x7f; }
inline bool is_mouse(int code) { return code >= mouse::LEFT_PRESS && code <= mouse::MOVE; }
inline bool is_button_press(int code) {
    return code == mouse::LEFT_PRESS || code == mouse::MIDDLE_PRESS || code == mouse::RIGHT_PRESS ||
           code == mouse::LEFT_DOUBLE || code == mouse::MIDDLE_DOUBLE || code == mouse::RIGHT_DOUBLE;
}
inline bool is_button_release(int code) {
    return code == mouse::LEFT_RELEASE || code == mouse::MIDDLE_RELEASE || code == mouse::RIGHT_RELEASE;
}

}  // namespace grabtune::ui
