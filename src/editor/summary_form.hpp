// The summary form: the camera type and one push button per aspect of the
// description, each labelled with a summary of it and opening its sub-form.
// It works on the editor copy, which goes into the description on accept.
#pragma once

#include <optional>

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

inline constexpr const char* SUMMARY_MEMORY_TEXT = "Insufficient memory to get the configuration load utility!!";

// Item numbers.
namespace summary_item {
inline constexpr int CAMERA_TYPE = 0;
inline constexpr int VIDEO_SIGNAL = 1;
inline constexpr int TIMINGS = 2;
inline constexpr int PIXEL_CLOCK = 3;
inline constexpr int SYNC = 4;
inline constexpr int EXPOSURE = 5;
inline constexpr int GRAB = 6;
}  // namespace summary_item

// The seven item texts from the editor copy (the summary must be open; it
// is the bottom of the session's stack).
void rebuild_summary_texts(EditorSession& session);
std::optional<ChoiceRows> summary_choice_list(EditorSession& session, int item);
bool check_camera_type(EditorSession& session, int item);
// -1 when the values agree; else the item the cursor stays on.
int check_summary_on_accept(EditorSession& session);
// Just before the commit: the description's GEN_MATCH_HW becomes 0 when any
// other value changed (its registers no longer follow), else keeps its value.
void update_match_flag(EditorSession& session);
// The summary's own copies: the description into the editor copy when it
// opens; on accept the match flag, then the editor copy into the description.
void open_summary(EditorSession& session);
void commit_summary(EditorSession& session);

}  // namespace grabtune
