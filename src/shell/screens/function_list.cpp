// The function list: the names desktop.vvd calls. Every function of the
// program's menu is entered here once it exists.
#include "registers/screens/register_screens.hpp"
#include "shell/screens/menu_functions.hpp"

namespace grabtune {

ui::FunctionList grabtune_function_list() {
    return {
        {"dshell", dshell},
        {"edit_reg", edit_reg},
        {"quit", quit},
        {"up_window_info", up_window_info},
        {"update_submenu", update_submenu},
        {"redisplay", redisplay},
        {"compute_hw_reg", compute_hw_reg},
    };
}

}  // namespace grabtune
