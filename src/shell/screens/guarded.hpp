// Allocation failure: definitions (fm_def, fld_def, make_unique, ...) throw
// std::bad_alloc when memory runs out. An action that builds forms runs
// guarded, so that a failure abandons that action alone, with its own
// "Insufficient memory ..." text, and the program goes on; whatever the
// action had built is released as the exception leaves it.
#pragma once

#include <functional>
#include <string_view>

#include "ui/menu.hpp"

namespace grabtune {

// The text of actions that have none of their own.
inline constexpr const char* ACTION_NO_MEMORY_TEXT = "Insufficient memory to carry out this action!!";

// Runs `action`; when an allocation in it fails, shows `memory_text`
// through show_form_message (the status line) and returns false.
bool run_guarded(std::string_view memory_text, const std::function<void()>& action);

// A menu function that runs `function` guarded; abandoned, it gives 0 (the
// menu goes on). `memory_text` lives for the run (a literal).
ui::MenuFunction guarded(int (*function)(ui::Menu&), std::string_view memory_text);

}  // namespace grabtune
