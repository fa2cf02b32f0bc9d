// The grab form: continuous grabbing or on a trigger, the field it starts
// on, software or hardware trigger, how the camera timing reacts to it
// (activation mode), and the hardware trigger input with its format and
// polarity. The left double click keeps the toolkit's standard list here;
// only F2 opens the form's own.
#pragma once

#include <optional>

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

namespace grab_item {
inline constexpr int MODE = 0;
inline constexpr int START = 1;
inline constexpr int TRIGGER = 2;
inline constexpr int ACTIVATION = 3;
inline constexpr int SIGNAL = 4;
inline constexpr int FORMAT = 5;
inline constexpr int POLARITY = 6;
}  // namespace grab_item

// Every item's text from the form copy, with the flags of what does not
// apply cleared.
void rebuild_grab_texts(EditorSession& session);
bool check_grab_field(EditorSession& session, int item);
std::optional<ChoiceRows> grab_choice_list(EditorSession& session, int item);

}  // namespace grabtune
