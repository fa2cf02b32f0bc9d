#include "editor/pll_limits.hpp"

namespace grabtune {

// Placeholder until the pixel clock form brings the check.
int check_pll_limits(EditorSession&) { return 1; }

}  // namespace grabtune
