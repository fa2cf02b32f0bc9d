// The function list: the names desktop.vvd calls. Every function of the
// program's menu is entered here once it exists.
#include "shell/screens/menu_functions.hpp"

namespace grabtune {

ui::FunctionList grabtune_function_list() {
    return {
        {"dshell", dshell},
        {"quit", quit},
        {"up_window_info", up_window_info},
        {"update_submenu", update_submenu},
        {"redisplay", redisplay},
    };
}

}  // namespace grabtune
