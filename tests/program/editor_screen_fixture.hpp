// Grabtune in a pseudo-terminal with the shipped products and sample DCFs
// and a menu of the camera editor and the DCF dialogs, for the tests of the
// editor's forms on the screen.
//
//   EditorScreens: starts on KESTREL-M (product 0) at the main menu (desktop,
//   editor_desktop() unless a derived fixture sets another); the helpers of
//   DialogsScreen, and
//   open_summary()        "Camera": the summary form, cursor on the camera type
//   open_button(n)        the summary's push button n (1 video signal, 2 timings,
//                         3 pixel clock, 4 synchronisation, 5 exposure, 6 grab)
//   open_form(n, title)   the summary, then button n, until its form's title shows
//   enter(text)           type(text), then Tab
//   message(text)         waits for an error-window message holding `text`, then
//                         dismisses it with a key
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dcf_dialogs_fixture.hpp"

namespace grabtune::harness {

inline constexpr const char* CAMERA_KEY = "a";
inline constexpr const char* SUMMARY_TITLE = " General Characteristics Editor ";

inline std::string editor_desktop() {
    return desktop_of({{"Camera", "A", "edit_gen_parm", "Describes the camera."}, LOAD_ENTRY, SAVE_ENTRY, QUIT_ENTRY});
}

// The summary window's interior starts at screen row 2, column 11; its push
// buttons' labels at interior column 25.
inline constexpr int SUMMARY_TOP = 2, SUMMARY_LEFT = 11;
inline constexpr int SUMMARY_BUTTON_ROWS[] = {1, 3, 7, 9, 11, 15, 17};  // interior rows of items 0..6
inline constexpr int CAMERA_TYPE_COL = SUMMARY_LEFT + 4 + 21, SUMMARY_LABEL_COL = SUMMARY_LEFT + 25;

class EditorScreens : public DialogsScreen {
protected:
    void SetUp() override {
        d.dir.write_file("desktop.vvd", desktop);
        term = std::make_unique<TerminalSession>(d.options());
        ASSERT_TRUE(start_to_menu(*term, product));
    }

    ::testing::AssertionResult open_summary() { return open(CAMERA_KEY, SUMMARY_TITLE); }
    // From the camera type: Tab to the button, Enter presses it.
    void open_button(int item) {
        term->send_key(Key::Tab, item);
        term->send_key(Key::Enter);
    }
    ::testing::AssertionResult open_form(int button, const char* title) {
        auto summary = open_summary();
        if (!summary) return summary;
        open_button(button);
        return term->wait_for_text(title);
    }
    // Types into the current field and leaves it with Tab.
    void enter(const std::string& text) {
        type(text);
        term->send_key(Key::Tab);
    }
    // The summary's item text (button label or camera type).
    ::testing::AssertionResult summary_shows(int item, const std::string& text) {
        return shows(SUMMARY_TOP + SUMMARY_BUTTON_ROWS[item], item == 0 ? CAMERA_TYPE_COL : SUMMARY_LABEL_COL, text);
    }
    ::testing::AssertionResult message(const std::string& text) {
        auto shown = term->wait_for_text(text);
        if (shown) term->send_key(Key::Enter);
        return shown;
    }
    // ESC and "y" to the quit question.
    ::testing::AssertionResult cancel_form() {
        term->send_key(Key::Esc);
        auto asked = term->wait_for_text("Do you want to quit this form and cancel any changes [y/n] ?");
        if (asked) term->send_text("y");
        return asked;
    }

    int product = 0;  // 0 KESTREL-M, 1 KESTREL-CX
    std::string desktop = editor_desktop();
};

}  // namespace grabtune::harness
