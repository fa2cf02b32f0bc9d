// The global and the per-register question of the register computation: a
// small form with one letter to type, left with Enter, F10 or ESC.
#include <memory>
#include <string>

#include "editor/screens/edgp.hpp"
#include "registers/screens/confirm_dialogs.hpp"
#include "ui/form.hpp"

namespace grabtune {

namespace {

std::unique_ptr<ui::Form> question_form(const WindowGeometry& at) {
    std::unique_ptr<ui::Form> form =
        ui::fm_def(at.top, at.left, at.rows, at.columns, ui::Attr::normal, ui::Border::double_line);
    if (form) ui::sw_shad(*form);
    return form;
}

// Runs the form with its answer field after `prompt`; the answer is what the
// field holds when the form is accepted, the initial letter when it is left
// with ESC.
char answer_of(std::unique_ptr<ui::Form>& form, int row, int col, std::string_view prompt) {
    std::string answer(1, CONFIRM_INITIAL_ANSWER);
    ui::Item* field = ui::fld_def(*form, row, col, std::string(prompt), -1, "A", &answer);
    if (field == nullptr) {
        edgp_message(EDGP_GIVEN_TEXT, CONFIRM_NO_MEMORY_TEXT, nullptr);
        return CONFIRM_INITIAL_ANSWER;
    }
    ui::fm_proc(0, *form);
    ui::fm_free(form);
    return answer.empty() ? ' ' : answer[0];
}

void key_help(ui::Form& form) {
    for (const KeyHelpPiece& piece : OVERWRITE_ONE_KEY_HELP)
        ui::bg_txtdef(form, OVERWRITE_ONE_KEY_HELP_ROW, piece.column, std::string(piece.text),
                      piece.highlight ? ui::Attr::heading : ui::Attr::normal);
}

}  // namespace

char ask_overwrite_all() {
    std::unique_ptr<ui::Form> form = question_form(OVERWRITE_ALL_WINDOW);
    if (!form) {
        edgp_message(EDGP_GIVEN_TEXT, CONFIRM_NO_MEMORY_TEXT, nullptr);
        return CONFIRM_INITIAL_ANSWER;
    }
    ui::bg_txtdef(*form, OVERWRITE_ALL_NOTICE_ROW, OVERWRITE_ALL_NOTICE_COLUMN, std::string(OVERWRITE_ALL_NOTICE));
    return answer_of(form, OVERWRITE_ALL_PROMPT_ROW, OVERWRITE_ALL_PROMPT_COLUMN, OVERWRITE_ALL_PROMPT);
}

char ask_overwrite_register(std::string_view register_name) {
    std::unique_ptr<ui::Form> form = question_form(OVERWRITE_ONE_WINDOW);
    if (!form) {
        edgp_message(EDGP_GIVEN_TEXT, CONFIRM_NO_MEMORY_TEXT, nullptr);
        return CONFIRM_INITIAL_ANSWER;
    }
    std::string notice = std::string(register_name) + std::string(OVERWRITE_ONE_NOTICE);
    // The name and the notice are centred as one text in the whole width.
    int col = (OVERWRITE_ONE_WINDOW.columns - static_cast<int>(notice.size())) / 2;
    ui::bg_txtdef(*form, OVERWRITE_ONE_NOTICE_ROW, col < 0 ? 0 : col, notice);
    key_help(*form);
    return answer_of(form, OVERWRITE_ONE_PROMPT_ROW, OVERWRITE_ONE_PROMPT_COLUMN, OVERWRITE_ONE_PROMPT);
}

}  // namespace grabtune
