// The register actions as the main menu calls them: on the program's model.
#include "registers/screens/register_screens.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {

int edit_reg(ui::Menu&) { return edit_registers(product_model()); }

int compute_hw_reg(ui::Menu&) { return compute_registers_with_report(product_model()); }

}  // namespace grabtune
