// Every function of the program's menu, guarded with the text that tells it
// could not run for lack of memory.
#include "programs/grabtune/function_list.hpp"

#include "editor/screens/editor_screen.hpp"
#include "editor/summary_form.hpp"
#include "registers/register_editor.hpp"
#include "registers/screens/register_screens.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/grab_test.hpp"
#include "shell/screens/guarded.hpp"
#include "shell/screens/menu_functions.hpp"

namespace grabtune {

// The strings are the names looked up from the user interface description, so they must stay as
// they are even if a C++ function is renamed. Five entries have a memory text of their own; the
// other six, dshell among them, share ACTION_NO_MEMORY_TEXT. main builds the list once, after
// creating the model, and hands it to run_grabtune.
ui::FunctionList grabtune_function_list() {
    return {
        {"edit_gen_parm", guarded(edit_gen_parm, SUMMARY_MEMORY_TEXT)},
        {"prg_grab", guarded(prg_grab, GRAB_NO_MEMORY_TEXT)},
        {"dshell", guarded(dshell, ACTION_NO_MEMORY_TEXT)},
        {"edit_reg", guarded(edit_reg, STATUS_LINE_EDITOR_NO_MEMORY)},
        {"load_conff", guarded(load_conff, LOAD_NO_MEMORY_TEXT)},
        {"quit", guarded(quit, ACTION_NO_MEMORY_TEXT)},
        {"save_conff", guarded(save_conff, SAVE_NO_MEMORY_TEXT)},
        {"up_window_info", guarded(up_window_info, ACTION_NO_MEMORY_TEXT)},
        {"update_submenu", guarded(update_submenu, ACTION_NO_MEMORY_TEXT)},
        {"redisplay", guarded(redisplay, ACTION_NO_MEMORY_TEXT)},
        {"compute_hw_reg", guarded(compute_hw_reg, ACTION_NO_MEMORY_TEXT)},
    };
}

}  // namespace grabtune
