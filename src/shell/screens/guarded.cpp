/*
 * Turns an allocation failure inside an action into a message and a normal return, so the menu
 * keeps running.
 */
#include "shell/screens/guarded.hpp"

#include <new>

#include "shell/screens/messages.hpp"

namespace grabtune {

bool run_guarded(std::string_view memory_text, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        // Only std::bad_alloc is caught here; other exceptions pass on to the caller.
        show_form_message(nullptr, 2, memory_text);
        return false;
    }
}

ui::MenuFunction guarded(int (*function)(ui::Menu&), std::string_view memory_text) {
    return [function, memory_text](ui::Menu& menu) {
        int result = 0;
        run_guarded(memory_text, [&] { result = function(menu); });
        return result;
    };
}

}  // namespace grabtune
