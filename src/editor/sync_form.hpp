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
enum : int { SOURCE, FORMAT, LATENCY, SIGNALS, BLOCK_SYNC, EXTERNAL_VSYNC, MORE, SIGNAL_TYPE, COUNT };
}  // namespace sync_item

namespace sync_detail_item {
// The five items of signal group g (0 hsync, 1 vsync, 2 csync) start at
// IO_TYPE + GROUP_ITEMS * g, in the order of the first group's.
inline constexpr int GROUP_ITEMS = 5;
enum : int {
    OTHER_OUTPUTS, IO_TYPE, IN_FORMAT, IN_POLARITY, OUT_FORMAT, OUT_POLARITY,
    SERRATION = IO_TYPE + 3 * GROUP_ITEMS, EQUALISATION, COUNT
};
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

// The main form's items' own rules.
bool check_sync_source(EditorSession& session, int item);
bool check_sync_format(EditorSession& session, int item);
std::optional<ChoiceRows> sync_format_list(EditorSession& session, int item);
bool check_latency(EditorSession& session, int item);
bool check_sync_signals(EditorSession& session, int item);
std::optional<ChoiceRows> sync_signals_list(EditorSession& session, int item);
std::optional<ChoiceRows> block_sync_list(EditorSession& session, int item);
bool check_external_vsync(EditorSession& session, int item);
std::optional<ChoiceRows> signal_type_list(EditorSession& session, int item);

// The main form's rules.
void open_sync_form(EditorSession& session);
void cancel_sync_form(EditorSession& session);
// -1 passes, else the item the cursor stays on.
int check_sync_on_accept(EditorSession& session);

// The detail form's rules: the signal groups' items, the other outputs'
// flag, and the opening and cancel that keep what it found.
bool check_other_outputs(EditorSession& session, int item);
bool check_sync_group_item(EditorSession& session, int item);
std::optional<ChoiceRows> sync_group_list(EditorSession& session, int item);
void open_sync_detail_form(EditorSession& session);
void cancel_sync_detail_form(EditorSession& session);

}  // namespace grabtune
