#include "shell/screens/status_window.hpp"

#include <memory>

#include "shell/paths.hpp"
#include "ui/text.hpp"
#include "ui/window.hpp"

namespace grabtune {

namespace {

constexpr int FILE_TEXT_COLUMNS = 14;

std::unique_ptr<ui::Window> g_window;
std::string g_product_text = "no product";
// The whole file name is kept, since the save dialog offers it again; the
// window shows what fits.
std::string g_file_text = NO_FILE_TEXT;
bool g_registers_computed = true;  // no file: nothing to mark

void draw() {
    ui::Window& window = *g_window;
    ui::window_clear(window);
    ui::window_write(window, 0, 1, "Product name:", ui::Attr::normal);
    ui::window_write_centred(window, 1, g_product_text, ui::Attr::heading);
    ui::window_write(window, 2, 1, "Current file:", ui::Attr::normal);
    // The file text shows in 14 characters, a longer name shortened in its
    // middle so that its end shows.
    ui::window_write(window, 3, 5, ui::shorten_middle(g_file_text, FILE_TEXT_COLUMNS), ui::Attr::heading);
    ui::window_set_footer(window, g_registers_computed ? "" : REGISTERS_NOT_COMPUTED_MARK, ui::Attr::error);
}

}  // namespace

void status_window_create() {
    g_window = ui::window_open(ui::WindowSpec{.row = 14, .col = 54, .height = 6, .width = 22, .shadow = true, .title = {}});
}

void status_window_remove() {
    g_window.reset();
    ui::screen_refresh();
}

int status_window_update(int mode, std::string_view text) {
    switch (mode) {
    case 1:
    case 5:
        if (!g_window) break;
        draw();
        ui::window_show(*g_window);
        ui::screen_refresh();
        break;
    case 2:
    case 3: g_product_text = std::string(text); break;
    case 4: g_file_text = file_name_part(text); break;
    default: break;
    }
    return 0;
}

void status_window_registers_computed(bool computed) { g_registers_computed = computed; }

// Both getters return references to the live strings, so a caller that needs the old text after an
// update must copy it.
const std::string& status_product_text() { return g_product_text; }
const std::string& status_file_text() { return g_file_text; }

}  // namespace grabtune
