// An editor form as data: its window, a table of its items and background,
// and the few rules of its own (texts, field checks, choice lists, exit
// check). The terminal's screen runner builds any form from this table, and
// `dcftool edit` and the tests drive the same table through the session.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grabtune {

class EditorSession;

enum class FormId { summary, video_signal, timings, pixel_clock, sync, sync_detail, exposure, grab };

enum class ItemKind { field, button };

// Message-line texts of the editor's forms.
inline constexpr const char* EDITOR_MESSAGE_LINE =
    "<F1> - Help                                <F10> - Accept   <ESC> - Cancel";
inline constexpr const char* EDITOR_LIST_MESSAGE_LINE =
    "<F1> - Help   <F2> - Choice list           <F10> - Accept   <ESC> - Cancel";

struct ItemSpec {
    const char* name = "";       // the script's name: lower case, words joined by "_"
    ItemKind kind = ItemKind::field;
    int row = 0;                 // interior coordinates of the prompt (field) or label (button)
    int col = 0;
    std::string prompt;          // a field's prompt
    int position = -1;           // a field's first data column; -1: right after the prompt
    std::string picture;         // a field's picture; its length is the width shown
    bool choice = false;         // a choice field: F2 lists; holds every text its list offers
    bool display_only = false;   // shown, never current
    std::string help;            // F1; lines separated by "\n"
    std::string message;         // message line while current; empty: the form's default for its kind
    std::optional<FormId> opens; // a button that opens a sub-form
};

struct BackgroundSpec {
    int row = 0;
    int col = 0;
    std::string text;            // empty: a horizontal line of `line_length`
    int line_length = 0;
    bool heading = false;
};

// A display text of the form that is no item (a frequency, a total, a
// drawing): the session's text of that name, drawn at an interior position
// and redrawn after every change.
struct DisplaySpec {
    const char* name = "";
    int row = 0;
    int col = 0;
    int width = 0;               // columns cleared before drawing; 0: the text's own
    bool heading = false;
};

// A choice list's rows, and where it pops up when the form says (screen
// coordinates; -1: next to the field).
struct ChoiceRows {
    std::vector<std::string> rows;
    int screen_row = -1;
    int screen_col = -1;
    int width = 22;
};

// Each rule reads and writes the session's open form and value set. Every
// rule is optional.
struct FormRules {
    // After the values were copied in: derived flags, working values and the
    // first texts of every item (the display computation of the opening).
    void (*open)(EditorSession&) = nullptr;
    // After every accepted change and when the form starts: every item's
    // text (and form text) from the values. The session then skips the
    // fields that show "unused".
    void (*refresh)(EditorSession&) = nullptr;
    // After the refresh and the generic skipping: the fields the form skips
    // besides those (set `top().items[i].skipped`).
    void (*skip)(EditorSession&) = nullptr;
    // The validation of a changed field whose text is the item's text: true
    // accepts it (the form is refreshed), false keeps the cursor there.
    bool (*check)(EditorSession&, int item) = nullptr;
    // The F2 list of an item; none: the kit's ordinary list action.
    std::optional<ChoiceRows> (*choice_list)(EditorSession&, int item) = nullptr;
    // A row picked from the list, already the item's text; without this rule
    // it is checked like typed text.
    bool (*pick)(EditorSession&, int item) = nullptr;
    // On accept, after the fields: -1 passes, else the item the cursor goes to.
    int (*exit_check)(EditorSession&) = nullptr;
    // On cancel (ESC answered "y"), before the form closes.
    void (*cancel)(EditorSession&) = nullptr;
};

struct FormDefinition {
    FormId id = FormId::summary;
    const char* name = "";       // the script's name of the form
    int row = 0;                 // the window on the screen, border included
    int col = 0;
    int height = 0;
    int width = 0;
    std::string title;
    std::vector<ItemSpec> items;
    std::vector<BackgroundSpec> background;
    std::vector<DisplaySpec> displays;
    std::string memory_text;     // shown when the form cannot be built
    std::string message_line = EDITOR_MESSAGE_LINE;
    // Whether the left double click opens the form's list as F2 does (else
    // the kit's standard mouse choice list).
    bool double_click_lists = true;
    // A nested form that works on its parent's form copy instead of a copy
    // of its own (the synchronisation detail form).
    bool shares_parent_values = false;
    FormRules rules;
};

// The definition of every form; the summary opens the others.
const FormDefinition& form_definition(FormId id);
// The form of a script name ("summary", "timings", ...), or none.
std::optional<FormId> find_form(std::string_view name);
// The script names of all forms, the summary first.
std::vector<std::string_view> form_names();
// The message line an item shows while it is current.
const std::string& item_message_line(const FormDefinition& form, const ItemSpec& item);
// A data field of a form's table, its prompt right before its data.
ItemSpec field_item(const char* name, int row, int col, std::string prompt, std::string picture, std::string help = {});
// The same for a choice field, which offers a list.
ItemSpec choice_item(const char* name, int row, int col, std::string prompt, std::string picture,
                     std::string help = {});
// The same for a field that is only shown (a computed value): never current.
ItemSpec display_item(const char* name, int row, int col, std::string prompt, std::string picture);

// The definitions, one unit each.
const FormDefinition& summary_form_definition();
const FormDefinition& video_signal_form_definition();
const FormDefinition& timings_form_definition();
const FormDefinition& pixel_clock_form_definition();
const FormDefinition& sync_form_definition();
const FormDefinition& sync_detail_form_definition();
const FormDefinition& exposure_form_definition();
const FormDefinition& grab_form_definition();

}  // namespace grabtune
