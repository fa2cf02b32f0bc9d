// The function list: the names desktop.vvd calls. Every function of the
// program's menu is entered here once it exists.
#include "editor/screens/editor_screen.hpp"
#include "registers/screens/register_screens.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/grab_test.hpp"
#include "shell/screens/menu_functions.hpp"

namespace grabtune {

ui::FunctionList grabtune_function_list() {
    return {
        {"edit_gen_parm", edit_gen_parm},
        {"prg_grab", prg_grab},
        {"dshell", dshell},
        {"edit_reg", edit_reg},
        {"load_conff", load_conff},
        {"quit", quit},
        {"save_conff", save_conff},
        {"up_window_info", up_window_info},
        {"update_submenu", update_submenu},
        {"redisplay", redisplay},
        {"compute_hw_reg", compute_hw_reg},
    };
}

}  // namespace grabtune
