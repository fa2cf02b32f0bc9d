// The function list: the names the user interface description may call,
// bound to the screens of every subsystem. It belongs to the program, so
// that no subsystem's screens include another's.
#pragma once

#include "ui/menu.hpp"

namespace grabtune {

ui::FunctionList grabtune_function_list();

}  // namespace grabtune
