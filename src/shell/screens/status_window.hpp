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
const std::string& status_product_text();
const std::string& status_file_text();

}  // namespace grabtune
