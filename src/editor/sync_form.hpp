// The synchronisation forms: the main form (who generates the sync, digital
// or analog, which signals, latency, block sync, external vsync, the analog
// sync's wiring) and its " more ... " detail form (direction, format and
// polarity of hsync, vsync and csync at the digitizer, serration and
// equalisation of an output csync). The detail form works on the main
// form's form copy; only the main form commits.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/form_definition.hpp"

namespace grabtune {

class EditorSession;

inline constexpr const char* SYNC_MEMORY_TEXT =
    "Insufficient memory to get the synchronisation signal information menu!!";
// The main form's button that opens the detail form.
inline constexpr const char* SYNC_MORE_LABEL = " more ... ";

namespace sync_item {
inline constexpr int SOURCE = 0;
inline constexpr int FORMAT = 1;
inline constexpr int LATENCY = 2;
inline constexpr int SIGNALS = 3;
inline constexpr int BLOCK_SYNC = 4;
inline constexpr int EXTERNAL_VSYNC = 5;
inline constexpr int MORE = 6;
inline constexpr int SIGNAL_TYPE = 7;
inline constexpr int COUNT = 8;
}  // namespace sync_item

namespace sync_detail_item {
inline constexpr int OTHER_OUTPUTS = 0;
// The five items of signal group g (0 hsync, 1 vsync, 2 csync) start at
// 1 + 5 * g: I/O type, input format, input polarity, output format, output
// polarity.
inline constexpr int IO_TYPE = 1;
inline constexpr int IN_FORMAT = 2;
inline constexpr int IN_POLARITY = 3;
inline constexpr int OUT_FORMAT = 4;
inline constexpr int OUT_POLARITY = 5;
inline constexpr int GROUP_ITEMS = 5;
inline constexpr int SERRATION = 16;
inline constexpr int EQUALISATION = 17;
inline constexpr int COUNT = 18;
}  // namespace sync_detail_item

// The display texts of both forms, by item number.
struct SyncTexts {
    std::array<std::string, sync_item::COUNT> main;
    std::array<std::string, sync_detail_item::COUNT> detail;
};

// When the main form opens: other_outputs_required from the form copy's
// directions (a mode whose condition is false leaves it as it was; no mode
// clears it).
void derive_other_outputs_flag(EditorSession& session);
// The texts of both forms from the form copy and other_outputs_required;
// clears in the form copy the flags that do not apply (external vsync out of
// the hsync-only mode, the unused signal groups and sides, the analog sync
// kind of a digital sync).
SyncTexts rebuild_sync_texts(EditorSession& session);
// The forms' refresh: rebuild_sync_texts into the open form's items.
void refresh_sync_fields(EditorSession& session);
void refresh_sync_detail_fields(EditorSession& session);

bool check_sync_field(EditorSession& session, int item);
bool check_sync_detail_field(EditorSession& session, int item);
std::optional<ChoiceRows> sync_choice_list(EditorSession& session, int item);
std::optional<ChoiceRows> sync_detail_choice_list(EditorSession& session, int item);
// The main form's exit check: -1 passes, else the item the cursor stays on.
int check_sync_on_accept(EditorSession& session);

}  // namespace grabtune
