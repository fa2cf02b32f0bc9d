// An editor form as data: its window, a table of its items and background,
// and the few rules of its own (texts, field checks, choice lists, exit
// check). The terminal's screen runner builds any form from this table, and
// `dcftool edit` and the tests drive the same table through the session.
#pragma once

#include <optional>
#include <span>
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

// Index -1 in a pair: no parameter (validation) or always offered (lists).
inline constexpr int EDGP_NONE = -1;

// A validation pair (parameter, value-text slot) or a list pair (capability
// option, value-text slot).
struct ChoicePair {
    int index = EDGP_NONE;
    int text = 0;
};

// How a choice check stores the pair whose text matches (edgp_check_choice).
enum class CheckMode {
    flags = 1,     // each pair's parameter is a 0/1 flag of one group: the match's is set, the others cleared
    position = 2,  // all pairs name one parameter, which receives the match's position (from 0)
};

// Which pairs a choice list offers (edgp_choice_list).
enum class ListFilter {
    all = 0,        // every pair
    available = 1,  // those whose capability option is available, and those of EDGP_NONE
};

// A choice list's rows, and where it pops up when the form says (screen
// coordinates; -1: next to the field).
struct ChoiceRows {
    std::vector<std::string> rows{};
    int screen_row = -1;
    int screen_col = -1;
    int width = 22;
};

// The common rule of a choice field: the check matches the field's text
// against `pairs`, and F2 lists the texts of `rows`. The pairs are arrays of
// static storage; an empty span means the item has none of that rule.
struct ChoiceRule {
    std::span<const ChoicePair> pairs{};
    CheckMode mode = CheckMode::flags;
    std::span<const ChoicePair> rows{};
    ListFilter filter = ListFilter::available;
};

// An item's own rules. A check returns whether the field's text (the item's
// text) is accepted; a list gives the rows of its F2 list, or none for the
// kit's ordinary list action.
using ItemCheck = bool (*)(EditorSession&, int item);
using ItemList = std::optional<ChoiceRows> (*)(EditorSession&, int item);

struct ItemSpec {
    const char* name = "";       // the script's name: lower case, words joined by "_"
    ItemKind kind = ItemKind::field;
    int row = 0;                 // interior coordinates of the prompt (field) or label (button)
    int col = 0;
    std::string prompt{};        // a field's prompt
    int position = -1;           // a field's first data column; -1: right after the prompt
    std::string picture{};       // a field's picture; its length is the width shown
    bool choice = false;         // a choice field: F2 lists; holds every text its list offers
    bool display_only = false;   // shown, never current
    std::string help{};          // F1; lines separated by "\n"
    std::string message{};       // message line while current; empty: the form's default for its kind
    std::optional<FormId> opens{}; // a button that opens a sub-form
    // The session checks a changed field with `check`, else with the rule's
    // pairs, else with the form's check; it lists with `list`, else with the
    // rule's rows, else with the form's list.
    ChoiceRule rule{};
    ItemCheck check = nullptr;
    ItemList list = nullptr;
    // A row picked from the list, already the item's text; none: it is
    // checked like typed text.
    ItemCheck pick = nullptr;
};

struct BackgroundSpec {
    int row = 0;
    int col = 0;
    std::string text{};          // empty: a horizontal line of `line_length`
    int line_length = 0;
    bool heading = false;
};

// A display text of the form that is no item (a frequency, a total, a
// drawing), drawn at an interior position and redrawn after every change.
// The form's rules set it by its place in the form's displays (an id of the
// form's own, as its item numbers are); `name` is what a script shows.
struct DisplaySpec {
    const char* name = "";
    int row = 0;
    int col = 0;
    int width = 0;               // columns cleared before drawing; 0: the text's own
    bool heading = false;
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
    // The check and the list of the items without a rule of their own
    // (ItemSpec): the check of a changed field whose text is the item's text
    // (true accepts it and the form is refreshed, false keeps the cursor
    // there); the F2 list, none for the kit's ordinary list action.
    ItemCheck check = nullptr;
    ItemList choice_list = nullptr;
    // After any item's change was accepted, before the refresh: the working
    // values that follow every change.
    void (*changed)(EditorSession&) = nullptr;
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
    std::string title{};
    std::string memory_text{};   // shown when the form cannot be built
    std::string message_line = EDITOR_MESSAGE_LINE;
    // Whether the left double click opens the form's list as F2 does (else
    // the kit's standard mouse choice list).
    bool double_click_lists = true;
    // A nested form that works on its parent's form copy instead of a copy
    // of its own (the synchronisation detail form).
    bool shares_parent_values = false;
    FormRules rules{};
    std::vector<ItemSpec> items{};
    std::vector<BackgroundSpec> background{};
    std::vector<DisplaySpec> displays{};
};

// The definition of every form; the summary opens the others.
const FormDefinition& form_definition(FormId id);
// The form of a script name ("summary", "timings", ...), or none.
std::optional<FormId> find_form(std::string_view name);
// The script names of all forms, the summary first.
std::vector<std::string_view> form_names();
// The message line an item shows while it is current.
const std::string& item_message_line(const FormDefinition& form, const ItemSpec& item);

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
