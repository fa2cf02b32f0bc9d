// The PLL check: when the camera generates the synchronisation and no pixel
// clock is exchanged, the digitizer's PLL runs at the pixel clock times a
// power of two, which must lie within the digitizer's limits. The pixel
// clock, video timings and synchronisation forms all run it on the form copy.
#pragma once

namespace grabtune {

class EditorSession;

// Chooses the internal division (PCK_INTDVED, PCK_INTDIVF), recomputes
// PCK_OFREQDV and returns true, or false after showing why the pixel clock is
// refused (the division then keeps its previous values).
bool check_pll_limits(EditorSession& session);

}  // namespace grabtune
