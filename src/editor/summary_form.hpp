// The summary form: the camera type and one push button per aspect of the
// description, each labelled with a summary of it and opening its sub-form.
// It works on the editor copy, which goes into the description on accept.
#pragma once

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

inline constexpr const char* SUMMARY_MEMORY_TEXT = "Insufficient memory to get the configuration load utility!!";

namespace summary_item {
enum : int { CAMERA_TYPE, VIDEO_SIGNAL, TIMINGS, PIXEL_CLOCK, SYNC, EXPOSURE, GRAB, COUNT };
}  // namespace summary_item

// The seven item texts from the editor copy (the summary must be open; it
// is the bottom of the session's stack).
void rebuild_summary_texts(EditorSession& session);
// -1 when the values agree; else the item the cursor stays on.
int check_summary_on_accept(EditorSession& session);
// Just before the commit: the description's GEN_MATCH_HW becomes 0 when any
// other value changed (its registers no longer follow), else keeps its value.
void update_match_flag(EditorSession& session);

}  // namespace grabtune
