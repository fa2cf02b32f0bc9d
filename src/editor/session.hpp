// The camera description editor without a terminal: the session owns the
// editor's value sets and the stack of open forms (the summary at the
// bottom, a sub-form above it, the synchronisation detail form above that),
// and offers the operations a user performs on the open form. Each returns
// what happened; messages, the validation report and questions also reach
// the front end through its callbacks the moment they arise, so the
// terminal shows them in order and a script prints them in order.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "camera/validation.hpp"
#include "editor/form_definition.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

struct ProductModel;

inline constexpr const char* EDITOR_QUIT_QUESTION =
    "Do you want to quit this form and cancel any changes [y/n] ?";

// A question in a dialog of its own: text lines, the last of them the prompt
// that the one-letter answer field follows.
struct EditorQuestion {
    std::vector<std::string> lines;
    char initial = 'A';              // the answer field's first content
    // The dialog on the screen, border included; a height of 0 sizes and
    // centres it on its lines. The lines start at interior row 1, column 3.
    int row = 0;
    int col = 0;
    int height = 0;
    int width = 0;
};

struct EditorCallbacks {
    std::function<void(std::string_view)> message;                  // one error-window message
    std::function<void(const ValidationOutcome&)> report;           // the validation report
    std::function<char(const EditorQuestion&)> question;            // returns the answer
};

// What one operation did.
struct Outcome {
    bool accepted = true;
    std::vector<std::string> messages;  // in the order shown
    int item = -1;                      // the item the cursor is on afterwards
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

// Values the editor keeps for the whole run (never saved).
struct EditorRunValues {
    bool other_outputs_required = false;
    bool exposure_required = false;
    double exposure_clock_hz = 0;
    double t0_seconds = 0;
    double t1_seconds = 0;
};

class EditorSession {
public:
    explicit EditorSession(ProductModel& model, EditorCallbacks callbacks = {});

    ProductModel& model;
    ValueSet editor_copy;  // what the summary works on
    ValueSet form_copy;    // what the open sub-form works on
    EditorRunValues run;
    EditorCallbacks callbacks;

    // The stack of open forms; empty while the editor is closed.
    bool is_open() const { return !stack_.empty(); }
    int depth() const { return static_cast<int>(stack_.size()); }
    OpenForm& top() { return stack_.back(); }
    const OpenForm& top() const { return stack_.back(); }
    const FormDefinition& form() const { return *stack_.back().definition; }
    // The value set the open form works on: the summary's editor copy, a
    // sub-form's form copy.
    ValueSet& values();

    // Opens the summary on a copy of the description.
    void open_summary();
    // Moves the cursor to `item` as the cursor keys would: a changed current
    // field is checked first, and a refusal keeps the cursor.
    Outcome move_to(int item);
    // Replaces the item's content (the cursor is on it) and checks it as
    // leaving the field does.
    Outcome enter_text(int item, std::string text);
    // Presses a push button (the cursor is on it): a button of a sub-form
    // opens it on top.
    Outcome press(int item);
    // The rows of the item's F2 list; none: no list of the form's own.
    std::optional<ChoiceRows> choice_list(int item, Outcome& outcome);
    // Row `row` (from 0) of the item's list becomes its content and is checked.
    Outcome pick(int item, int row);
    // F10 as a whole: the current field, every changed field, the exit check,
    // then the commit and the form closes. Refused: the form stays open.
    Outcome accept();
    // The pieces of accept for a front end that checks the fields itself:
    // the exit check (cursor placed on refusal), then the commit.
    Outcome exit_check();
    void commit();
    // ESC answered "y": the form closes, its copy dropped.
    void cancel();

    // For the forms' rules.
    void message(int code, std::string_view text = {});
    std::string& item_text(int item) { return top().items[item].text; }
    // The display text of id `display` (its place in the form's displays).
    void set_text(int display, std::string value);
    const std::string* find_text(std::string_view name) const;
    char ask(const EditorQuestion& question);
    // Runs the open form's refresh, then skips every field showing "unused".
    void refresh();

private:
    void push(FormId id);
    void pop();
    bool check_field(int item);
    // The item's check: its hook, else its choice rule, else the form's.
    bool item_passes(int item);
    void accepted_change();
    // The form's exit check; a refusal places the cursor where it says.
    bool exit_check_passes();
    bool current_changed() const;
    std::optional<ChoiceRows> list_rows(int item);
    Outcome finish(bool accepted);

    std::vector<OpenForm> stack_;
    Outcome outcome_;  // of the operation running
};

}  // namespace grabtune
