// The questions the register computation asks before it overwrites registers
// edited by hand, and its report window.
#pragma once

#include <string_view>

#include "registers/compute.hpp"

namespace grabtune {

// Each returns the letter left in the dialog's answer field (it starts as
// CONFIRM_INITIAL_ANSWER; a blank field gives ' ').
char ask_overwrite_all();
char ask_overwrite_register(std::string_view register_name);

// The report window until a key or button press.
void show_compute_report(const ComputeReport& report);

}  // namespace grabtune
