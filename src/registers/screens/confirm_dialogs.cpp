// The global and the per-register question of the register computation: a
// small form with one letter to type, left with Enter, F10 or ESC.
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "registers/screens/confirm_dialogs.hpp"
#include "shell/screens/edgp_message.hpp"
#include "ui/form.hpp"

namespace grabtune {

namespace {

std::unique_ptr<ui::Form> question_form(const WindowGeometry& at) {
    std::unique_ptr<ui::Form> form =
        ui::fm_def(at.top, at.left, at.rows, at.columns, ui::Attr::normal, ui::Border::double_line);
    ui::sw_shad(*form);
    return form;
}

// Runs the form with its answer field after `prompt`; the answer is what the
// field holds when the form is accepted, the initial letter when it is left
// with ESC.
char answer_of(std::unique_ptr<ui::Form>& form, int row, int col, std::string_view prompt) {
    std::string answer(1, CONFIRM_INITIAL_ANSWER);
    ui::fld_def(*form, row, col, std::string(prompt), -1, "A", &answer);
    ui::fm_proc(0, *form);
    ui::fm_free(form);
    return answer.empty() ? ' ' : answer[0];
}

void key_help(ui::Form& form) {
    for (const KeyHelpPiece& piece : OVERWRITE_ONE_KEY_HELP)
        ui::bg_txtdef(form, OVERWRITE_ONE_KEY_HELP_ROW, piece.column, std::string(piece.text),
                      piece.highlight ? ui::Attr::heading : ui::Attr::normal);
}

// A question that cannot be built for lack of memory says so, and its
// initial answer is taken: the computation goes on.
char asked(const std::function<char()>& ask) {
    try {
        return ask();
    } catch (const std::bad_alloc&) {
        edgp_message(EDGP_GIVEN_TEXT, CONFIRM_NO_MEMORY_TEXT, nullptr);
        return CONFIRM_INITIAL_ANSWER;
    }
}

char overwrite_all_answer() {
    std::unique_ptr<ui::Form> form = question_form(OVERWRITE_ALL_WINDOW);
    ui::bg_txtdef(*form, OVERWRITE_ALL_NOTICE_ROW, OVERWRITE_ALL_NOTICE_COLUMN, std::string(OVERWRITE_ALL_NOTICE));
    return answer_of(form, OVERWRITE_ALL_PROMPT_ROW, OVERWRITE_ALL_PROMPT_COLUMN, OVERWRITE_ALL_PROMPT);
}

char overwrite_register_answer(std::string_view register_name) {
    std::unique_ptr<ui::Form> form = question_form(OVERWRITE_ONE_WINDOW);
    std::string notice = std::string(register_name) + std::string(OVERWRITE_ONE_NOTICE);
    // The name and the notice are centred as one text in the whole width.
    int col = (OVERWRITE_ONE_WINDOW.columns - static_cast<int>(notice.size())) / 2;
    ui::bg_txtdef(*form, OVERWRITE_ONE_NOTICE_ROW, col < 0 ? 0 : col, notice);
    key_help(*form);
    return answer_of(form, OVERWRITE_ONE_PROMPT_ROW, OVERWRITE_ONE_PROMPT_COLUMN, OVERWRITE_ONE_PROMPT);
}

}  // namespace

char ask_overwrite_all() { return asked(overwrite_all_answer); }

char ask_overwrite_register(std::string_view register_name) {
    return asked([register_name] { return overwrite_register_answer(register_name); });
}

}  // namespace grabtune
