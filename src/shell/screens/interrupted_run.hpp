// The terminal program's side of the recovery DCF (shell/recovery.hpp): what
// an ending session does with unsaved changes, and the next start's notice.
#pragma once

namespace grabtune {

namespace ui {
struct Menu;
}

// From now on, a session that ends on SIGHUP, SIGTERM or a lost terminal
// (ui::end_session) first keeps the changes of the product model since now
// (or since its last DCF load or save) as a recovery DCF, and prints its
// path on the console after the terminal is given back. Until
// stop_keeping_unsaved_changes(): a quit keeps nothing.
void keep_unsaved_changes_on_ending();
void stop_keeping_unsaved_changes();

// When an interrupted run left a recovery DCF, the menu's first showing says
// where on the status line, until the next key or button press (which then
// goes to the menu).
void announce_interrupted_run(ui::Menu& menu);

}  // namespace grabtune
