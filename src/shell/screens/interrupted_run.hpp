// The terminal program's side of the recovery DCF (shell/recovery.hpp): what
// an ending session does with unsaved changes, and the next start's notice.
#pragma once

#include <functional>

#include "model/general_parameters.hpp"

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

// What an open editor holds beyond the description: its values, or none
// while no editor form is open. An ending session keeps them in place of
// the description's (unchecked, as the user left them). Set by the editor's
// screen while it runs.
using OpenFormValues = std::function<const ValueSet*()>;
void keep_open_form_values(OpenFormValues source);

// When an interrupted run left a recovery DCF, the menu's first showing says
// where on the status line, until the next key or button press (which then
// goes to the menu).
void announce_interrupted_run(ui::Menu& menu);

}  // namespace grabtune
