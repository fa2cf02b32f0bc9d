// The camera description editor without a terminal: the session owns the
// editor's value sets and the stack of open forms (the summary at the
// bottom, a sub-form above it, the synchronisation detail form above that),
// and offers the operations a user performs on the open form. Each returns
// what happened; messages, the validation report and questions also reach
// the front end through its callbacks the moment they arise, so the
// terminal shows them in order and a script prints them in order. Every
// front end (the terminal's screen runner, `dcftool edit`, the tests) uses
// these operations, so a user's action runs one procedure whatever the front
// end.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "camera/validation.hpp"
#include "editor/field_text.hpp"
#include "editor/form_context.hpp"
#include "editor/form_definition.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

struct ProductModel;

struct EditorCallbacks {
    std::function<void(std::string_view)> message;                  // one error-window message
    std::function<void(const ValidationOutcome&)> report;           // the validation report
    std::function<char(const EditorQuestion&)> question;            // returns the answer
    // A progress text for the open form's message line while a validation
    // runs; an empty text puts the form's own line back.
    std::function<void(std::string_view)> progress;
};

// What one operation did.
struct Outcome {
    bool accepted = true;
    std::vector<std::string> messages;  // in the order shown
    int item = -1;                      // the item the cursor is on afterwards
};

// The rows of an item's list and what listing it showed.
struct Listing {
    std::optional<ChoiceRows> rows;     // none: no list of the form's own
    std::vector<std::string> messages;
};

struct ItemState {
    std::string text;      // what the field shows, or the button's label
    bool skipped = false;  // the cursor does not stop here
    bool changed = false;  // typed or picked since it was last accepted
};

struct OpenForm {
    const FormDefinition* definition = nullptr;
    std::vector<ItemState> items;
    // The display texts that are no item, by display id (the order of the
    // form's displays): each display's name and its text.
    std::vector<std::pair<std::string, std::string>> texts;
    int current = 0;
    std::any state;        // the form's own working values
};

class EditorSession {
public:
    explicit EditorSession(ProductModel& model, EditorCallbacks callbacks = {});

    ProductModel& model;
    ValueSet editor_copy;  // what the summary works on
    ValueSet form_copy;    // what the open sub-form works on
    EditorRunValues run;
    EditorCallbacks callbacks;

    // The stack of open forms, empty while the editor is closed. Only the
    // operations below open and close forms and move the cursor.
    bool is_open() const { return !stack_.empty(); }
    int depth() const { return static_cast<int>(stack_.size()); }
    const OpenForm& top() const { return stack_.back(); }
    const FormDefinition& form() const { return *stack_.back().definition; }
    // The item of the open form with that script name; -1 when none.
    int find_item(std::string_view name) const;
    // The value set the open form works on: the summary's editor copy, a
    // sub-form's form copy.
    ValueSet& values();
    const ValueSet& values() const;
    // The values the open forms hold, unchecked, as accepting each of them
    // now would put them into the description; none while the editor is
    // closed. Read when the program ends with the editor open, so that a
    // closed terminal loses nothing typed.
    const ValueSet* open_values() const;

    // What a user does on the open form. An operation that moves the cursor
    // to another item first checks the changed field it leaves, as the
    // cursor keys do; a refusal there, or a check that makes the item one the
    // cursor does not stop on, keeps the cursor and ends it. An item
    // the cursor does not stop on (skipped, or shown only), and typing or
    // picking in a button or pressing a field, are refused without a message.

    // Opens the summary on a copy of the description.
    void open_summary();
    Outcome move_to(int item);
    // Types `text` into the field (its content replaced) and leaves it: the
    // field's picture refuses what a user could not type, then the field's
    // check runs on the text as the field holds it (field_text).
    Outcome type(int item, std::string text);
    // Presses a push button: a button of a sub-form opens it on top.
    Outcome press(int item);
    // Presses the open form's button that opens form `id`; none when no
    // button of the open form opens it.
    std::optional<Outcome> open(FormId id);
    // The rows of the item's F2 list; the cursor stays where it is.
    Listing list(int item);
    // Row `row` (from 0) of the item's list becomes its content and is
    // checked; a row the list does not have is refused without a message.
    Outcome pick(int item, int row);
    // F10: the current field, every changed field, the exit check; then the
    // form's values go back and the form closes. Refused: the form stays
    // open, the cursor where the refusal put it.
    Outcome accept();
    // ESC: asks the quit question; "y" closes the form, its changes dropped.
    Outcome cancel();
    // Closes the open form as a confirmed cancel does, without asking: for a
    // front end that could not show it.
    void abandon();

    // A display text of the open form by name, or none.
    const std::string* find_text(std::string_view name) const;
    // The session as the forms' rules see it; a test of one rule works on it.
    FormContext& context() { return context_; }

private:
    friend class FormContext;

    void push(FormId id);
    void pop();
    // Runs the open form's refresh, then skips every field showing "unused".
    void refresh();
    bool check_field(int item);
    // The item's check: its hook, else its choice rule, else the form's.
    bool item_passes(int item);
    void accepted_change();
    bool reachable(int item, ItemKind kind) const;
    bool leave_for(int item);
    // The form's exit check; a refusal places the cursor where it says.
    bool exit_check_passes();
    void commit();
    bool current_changed() const;
    std::optional<ChoiceRows> list_rows(int item);
    Outcome finish(bool accepted);
    void message(int code, std::string_view text);

    std::vector<OpenForm> stack_;
    Outcome outcome_;  // of the operation running
    FormContext context_{*this};
};

}  // namespace grabtune
