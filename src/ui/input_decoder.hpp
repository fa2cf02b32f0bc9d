// The one place where terminal input becomes toolkit events, apart from the
// curses reading itself (input.cpp). It is pure: the reader feeds it the keys
// and button presses it got, with the time they arrived, and the decoder
//  - tells a lone ESC (cancel) from ESC followed quickly by a digit, which
//    stands for a function key (1..9 for F1..F9, 0 for F10) on terminals that
//    keep F1 or F10 for themselves;
//  - turns a second press of the same button on the same cell within the
//    double-click time into that button's double click;
//  - drops the escape sequences the terminal library did not know (keys the
//    terminal description lacks, reports nobody asked for): ESC followed at
//    once by "[" or "O", the parameters and the final byte, and the three
//    bytes of an old-style mouse report after "ESC [ M". Without this, such a
//    sequence would arrive as ESC (cancel) and characters that may be hot
//    keys. A person cannot type ESC and "[" that fast: the library itself
//    holds a lone ESC for its escape delay first.
// Header-only so that the core tests can exercise it without the terminal
// library.
#pragma once

#include <vector>

#include "ui/keys.hpp"

namespace grabtune::ui {

inline constexpr int ESC_DIGIT_TIMEOUT_MS = 400;
inline constexpr int DOUBLE_CLICK_MS = 400;
// Bytes of one escape sequence follow each other at most this far apart.
inline constexpr int SEQUENCE_GAP_MS = 20;

class InputDecoder {
public:
    explicit InputDecoder(int esc_timeout_ms = ESC_DIGIT_TIMEOUT_MS,
                          int double_click_ms = DOUBLE_CLICK_MS)
        : esc_timeout_ms_(esc_timeout_ms), double_click_ms_(double_click_ms) {}

    // One input read at `now_ms`; the events it completes are appended to `out`.
    void feed(const Event& input, long long now_ms, std::vector<Event>& out) {
        if (sequence_ != Sequence::none) {
            bool in_time = now_ms - sequence_time_ <= SEQUENCE_GAP_MS;
            if (in_time && swallow(input.code)) {
                sequence_time_ = now_ms;
                return;
            }
            sequence_ = Sequence::none;
        }
        if (esc_pending_) {
            bool in_time = now_ms - esc_time_ <= esc_timeout_ms_;
            esc_pending_ = false;
            if (in_time && input.code >= '0' && input.code <= '9') {
                int n = input.code == '0' ? 10 : input.code - '0';
                out.push_back(Event{key::function_key(n)});
                return;
            }
            if (now_ms - esc_time_ <= SEQUENCE_GAP_MS && (input.code == '[' || input.code == 'O')) {
                sequence_ = Sequence::control;
                sequence_time_ = now_ms;
                sequence_started_ = input.code == '[';
                return;
            }
            out.push_back(Event{key::ESC});
        }
        if (input.code == key::ESC) {
            esc_pending_ = true;
            esc_time_ = now_ms;
            return;
        }
        if (is_single_press(input.code)) {
            out.push_back(press(input, now_ms));
            return;
        }
        out.push_back(input);
    }

    // Nothing arrived until `now_ms`: a pending ESC whose time is over is
    // delivered as ESC.
    void expire(long long now_ms, std::vector<Event>& out) {
        if (esc_pending_ && now_ms - esc_time_ >= esc_timeout_ms_) {
            esc_pending_ = false;
            out.push_back(Event{key::ESC});
        }
    }

    // How long the reader may wait for input before it must call expire():
    // -1 when nothing is pending.
    int wait_ms(long long now_ms) const {
        if (!esc_pending_) return -1;
        long long left = esc_time_ + esc_timeout_ms_ - now_ms;
        return left > 0 ? static_cast<int>(left) : 0;
    }

private:
    enum class Sequence { none, control, mouse_report };

    // Whether `code` still belongs to the sequence being dropped (ECMA-48:
    // parameter bytes 0x30..0x3F and intermediate bytes 0x20..0x2F, ended by
    // a final byte 0x40..0x7E).
    bool swallow(int code) {
        if (sequence_ == Sequence::mouse_report) {
            if (code <= 0 || code >= EVENT_CODE_BASE) return false;
            if (--report_bytes_left_ == 0) sequence_ = Sequence::none;
            return true;
        }
        if (code >= 0x20 && code <= 0x3F) {
            sequence_started_ = false;
            return true;
        }
        if (code < 0x40 || code > 0x7E) return false;
        bool report = sequence_started_ && code == 'M';  // "ESC [ M" and no parameter
        sequence_ = report ? Sequence::mouse_report : Sequence::none;
        report_bytes_left_ = 3;
        return true;
    }

    static bool is_single_press(int code) {
        return code == mouse::LEFT_PRESS || code == mouse::MIDDLE_PRESS || code == mouse::RIGHT_PRESS;
    }

    Event press(const Event& input, long long now_ms) {
        bool is_double = !last_was_double_ && input.code == last_press_.code &&
                         input.row == last_press_.row && input.col == last_press_.col &&
                         now_ms - last_press_time_ <= double_click_ms_;
        last_press_ = input;
        last_press_time_ = now_ms;
        last_was_double_ = is_double;
        Event event = input;
        if (is_double) event.code = input.code + 2;  // press -> double click of the same button
        return event;
    }

    int esc_timeout_ms_;
    int double_click_ms_;
    bool esc_pending_ = false;
    long long esc_time_ = 0;
    Sequence sequence_ = Sequence::none;
    long long sequence_time_ = 0;  // when its last byte came
    bool sequence_started_ = false;  // nothing after "ESC [" yet
    int report_bytes_left_ = 0;
    Event last_press_{};
    long long last_press_time_ = 0;
    bool last_was_double_ = false;
};

}  // namespace grabtune::ui
