// The camera description editor on the terminal: one runner turns the
// session's open form into a toolkit form, forwards what the user does to
// the session and draws what the session says. Nothing of the editor's
// state lives here.
#pragma once

#include "editor/session.hpp"
#include "ui/menu.hpp"

namespace grabtune {

// The terminal as a session's front end: the error window, the validation
// report, the question dialogs and the running form's message line.
EditorCallbacks terminal_editor_callbacks();

// The session of the terminal program: one for the whole run, on the
// product model, with the error window, the validation report and the
// question dialog as its front end.
EditorSession& terminal_editor_session();

// Runs the session's top form until it is accepted or cancelled (sub-forms
// opened by its push buttons run inside it). False when the form could not
// be built; its memory text was shown and nothing changed.
bool run_editor_form(EditorSession& session);

// The menu function: the summary form on a copy of the description; 0.
int edit_gen_parm(ui::Menu& menu);

}  // namespace grabtune
