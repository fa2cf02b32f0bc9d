/*
 * Gives a form's rules a narrow way into the session: every call is passed on to the session, and
 * the public value sets are references, so writes through them land in the session's own data.
 * Item texts, skip flags and working state come from the top of the stack of open forms, so one
 * context follows whichever form is open.
 */
#include "editor/form_context.hpp"

#include "editor/session.hpp"

namespace grabtune {

FormContext::FormContext(EditorSession& session)
    : model(session.model), editor_copy(session.editor_copy), form_copy(session.form_copy), run(session.run),
      session_(session) {}

const FormDefinition& FormContext::form() const { return session_.form(); }
ValueSet& FormContext::values() { return session_.values(); }
int FormContext::current() const { return session_.top().current; }
std::string& FormContext::item_text(int item) { return session_.stack_.back().items[item].text; }
bool FormContext::skipped(int item) const { return session_.top().items[item].skipped; }
void FormContext::set_skipped(int item, bool skipped) { session_.stack_.back().items[item].skipped = skipped; }
std::any& FormContext::state() { return session_.stack_.back().state; }
const std::string* FormContext::find_text(std::string_view name) const { return session_.find_text(name); }
void FormContext::message(int code, std::string_view text) { session_.message(code, text); }

void FormContext::set_text(int display, std::string value) {
    // Replaces only the text half of the entry; an id outside the form's displays throws from
    // at().
    session_.stack_.back().texts.at(display).second = std::move(value);
}

void FormContext::report(const ValidationOutcome& outcome) {
    if (session_.callbacks.report) session_.callbacks.report(outcome);
}

void FormContext::progress(std::string_view text) {
    if (session_.callbacks.progress) session_.callbacks.progress(text);
}

char FormContext::ask(const EditorQuestion& question) {
    // Without a question callback the answer is the dialog's initial character, 'A' unless the
    // caller set another.
    return session_.callbacks.question ? session_.callbacks.question(question) : question.initial;
}

}  // namespace grabtune
