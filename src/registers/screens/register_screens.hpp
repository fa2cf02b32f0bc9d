// The menu actions of the register subsystem: the register editor and the
// computation of the registers from the camera description. Both run their
// forms and windows modally, write their texts on the status line, and
// return 0 to the menu.
#pragma once

namespace grabtune {

struct ProductModel;

namespace ui {
struct Menu;
}

// Lists every register of `model` for editing by hand; rows that change a
// register mark it manually_altered, accepting the list stores the values.
int edit_registers(ProductModel& model);

// Computes the define values and the registers, asking before registers
// edited by hand are overwritten, and shows the report. Refuses, with a
// message, while description_has_errors is set.
int compute_registers_with_report(ProductModel& model);

// The menu functions "edit_reg" and "compute_hw_reg", on the program's model.
int edit_reg(ui::Menu& menu);
int compute_hw_reg(ui::Menu& menu);

}  // namespace grabtune
