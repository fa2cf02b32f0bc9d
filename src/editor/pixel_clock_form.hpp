// The pixel clock form: who generates the pixel clock, whether the digitizer
// sends one to an external circuit, and the frequency (as a multiple or
// fraction of the pixel clock), format and edge of the clock the digitizer
// receives and of the one it sends. It works on the form copy.
#pragma once

#include <optional>

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

// Item numbers.
namespace pixel_clock_item {
enum : int {
    CLOCK_SOURCE = 0,
    EXTERNAL_OUTPUT = 1,
    PIXEL_CLOCK = 2,
    INPUT_FREQUENCY = 3,
    INPUT_FORMAT = 4,
    INPUT_EDGE = 5,
    OUTPUT_FREQUENCY = 6,
    OUTPUT_FORMAT = 7,
    OUTPUT_EDGE = 8,
};
}  // namespace pixel_clock_item

void rebuild_pixel_clock_texts(EditorSession& session);
bool check_pixel_clock_field(EditorSession& session, int item);
std::optional<ChoiceRows> pixel_clock_choice_list(EditorSession& session, int item);
// -1 when the clock agrees; else the item the cursor goes to.
int check_pixel_clock_on_accept(EditorSession& session);

}  // namespace grabtune
