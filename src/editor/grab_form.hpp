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
enum : int { MODE, START, TRIGGER, ACTIVATION, SIGNAL, FORMAT, POLARITY, COUNT };
}  // namespace grab_item

// Every item's text from the form copy, with the flags of what does not
// apply cleared.
void rebuild_grab_texts(EditorSession& session);
// The starting field's list: only "any field" without interlacing.
std::optional<ChoiceRows> start_field_list(EditorSession& session, int item);

}  // namespace grabtune
