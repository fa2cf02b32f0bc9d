// Running the toolkit headless, the way a person uses it: a script of events
// is the event source, and the screen is read back from its cell grid.
//
//   ui::ScreenScript script;             // a fresh desktop, the script as source
//   script.type("abc").press(ui::key::TAB).look().press(ui::key::F10);
//   int code = ui::fm_proc(0, *form);    // the form runs on the script
//   EXPECT_TRUE(script.shown(0, "Invalid parameter value"));  // the first look
//
// look() records the screen when the script gets there (before the next
// event is read), so a test sees what a window that waits for a key showed.
// A script that runs out ends the run under test with ScriptEnded, so a form
// that would wait for more fails the test instead of hanging it.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "ui/input.hpp"
#include "ui/keys.hpp"
#include "ui/screen.hpp"

namespace grabtune::ui {

struct ScriptEnded : std::exception {
    const char* what() const noexcept override { return "the script ran out of events"; }
};

class ScreenScript {
public:
    ScreenScript() {
        screen_clear();
        previous_ = set_event_source([this] { return next(); });
    }
    ~ScreenScript() { set_event_source(std::move(previous_)); }
    ScreenScript(const ScreenScript&) = delete;
    ScreenScript& operator=(const ScreenScript&) = delete;

    ScreenScript& press(int code, int times = 1) {
        for (int i = 0; i < times; ++i) steps_.push_back(Event{code});
        return *this;
    }
    ScreenScript& press(const Event& event) {
        steps_.push_back(event);
        return *this;
    }
    ScreenScript& type(std::string_view text) {
        for (char c : text) steps_.push_back(Event{static_cast<unsigned char>(c)});
        return *this;
    }
    ScreenScript& then(std::function<void()> probe) {
        steps_.push_back(std::move(probe));
        return *this;
    }
    ScreenScript& look() {
        return then([this] { looks_.push_back(screen_text()); });
    }

    bool finished() const { return steps_.empty(); }
    const std::vector<std::vector<std::string>>& looks() const { return looks_; }
    // Whether look number `look` shows `text` somewhere.
    ::testing::AssertionResult shown(std::size_t look, std::string_view text) const {
        if (look >= looks_.size()) return ::testing::AssertionFailure() << "no look number " << look;
        for (const std::string& row : looks_[look])
            if (row.find(text) != std::string::npos) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure();
        failure << "\"" << text << "\" is not on the screen:\n";
        for (const std::string& row : looks_[look]) failure << "|" << row << "\n";
        return failure;
    }

private:
    using Step = std::variant<Event, std::function<void()>>;

    Event next() {
        for (;;) {
            if (steps_.empty()) throw ScriptEnded{};
            Step step = std::move(steps_.front());
            steps_.pop_front();
            if (auto* event = std::get_if<Event>(&step)) return *event;
            std::get<std::function<void()>>(step)();
        }
    }

    std::deque<Step> steps_;
    std::vector<std::vector<std::string>> looks_;
    EventSource previous_;
};

}  // namespace grabtune::ui
