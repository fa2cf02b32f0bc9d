// The grab test (" Grab Test Utility Box "): runs the digitizer's example
// grab program with a DCF on disk, then a command processor to look at the
// result in, and returns to the menu.
#pragma once

#include "ui/menu.hpp"

namespace grabtune {

int prg_grab(ui::Menu& menu);  // the grab test dialog; 0

inline constexpr const char* GRAB_NO_MEMORY_TEXT = "Insufficient memory to get the grab test utility!!";

}  // namespace grabtune
