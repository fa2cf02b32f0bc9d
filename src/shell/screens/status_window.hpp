// The status window: the product name and the DCF last loaded or saved, at
// row 14, column 54 from start-up to shutdown.
#pragma once

#include <string>
#include <string_view>

namespace grabtune {

inline constexpr const char* NO_FILE_TEXT = "no file used";

void status_window_create();
void status_window_remove();
// Mode 1 or 5: shows the window on top and writes its four rows; 2 or 3: the
// product text becomes `text`; 4: the file text becomes the file name part of
// `text`. Modes 2 to 4 show at the next redraw. Returns 0.
int status_window_update(int mode, std::string_view text = {});
// Whether the registers of the current file (last loaded or saved) were
// computed for its description, its GEN_MATCH_HW; when not, the window's
// lower border says so, leaving its four rows as they are. Shows at the
// next redraw, as modes 2 to 4 do.
void status_window_registers_computed(bool computed);
inline constexpr const char* REGISTERS_NOT_COMPUTED_MARK = " regs not computed ";
const std::string& status_product_text();
const std::string& status_file_text();

}  // namespace grabtune
