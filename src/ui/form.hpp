// Forms: a window of data fields, push buttons and background texts and
// lines, run modally by fm_proc until the user accepts (F10) or cancels
// (ESC). Forms nest: a push button's function may run another form.
//
// Fields show the text of what they are bound to when the form starts (and
// on fld_upd / fm_updflds); the texts go back into the bound variables only
// when the form is accepted. A field whose text was changed is checked when
// the cursor leaves it: first by its field type (picture), then by its
// validation function; either can keep the cursor in the field. On accept
// every changed field not yet accepted is checked, then the form's exit
// check runs.
//
// An event goes to the running form's own binding (`form.events`), else to
// the global form_events() binding, else to the standard processing.
//
// Coordinates of items and background are interior coordinates of the form's
// window, or of its virtual area for a scrollable form (form_virtual), which
// scrolls to keep the current item in view and can also be scrolled to the
// rows the cursor cannot reach (form_view.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/events.hpp"
#include "ui/window.hpp"

namespace grabtune::ui {

struct Form;
struct Item;
struct ChoiceList;

// What a field shows and edits; the pointee outlives the form.
using BoundValue = std::variant<std::monostate, std::string*, std::uint32_t*, double*>;

// The values a field type may accept (the hexadecimal type checks it).
struct ValueRange {
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0xFFFFFFFFu;
};

// Validation and press functions return an int (see the constants below);
// leave functions cannot refuse.
using ItemFunction = std::function<int(Form&, Item&)>;
using LeaveFunction = std::function<void(Form&, Item&)>;
using FormFunction = std::function<int(Form&)>;

// Results of a push button's function.
inline constexpr int PB_EXIT = 0;     // the form ends; fm_proc returns FM_BUTTON_EXIT
inline constexpr int PB_STAY = 1;     // the form goes on
inline constexpr int PB_CANCEL = -1;  // as ESC
inline constexpr int PB_ACCEPT = 2;   // as F10

// Results of fm_proc.
inline constexpr int FM_CANCEL = 0;
inline constexpr int FM_ACCEPT = 1;
inline constexpr int FM_BUTTON_EXIT = 2;

inline constexpr const char* QUIT_QUESTION =
    "Do you want to quit this form and cancel any changes [y/n] ?";

enum class ItemKind { field, button };
enum class FieldOption { skip, display_only };
enum class FormOption { quit_confirmation, auto_exit };

struct Item {
    Form* owner = nullptr;
    ItemKind kind = ItemKind::field;
    int number = 0;                  // position in the form, from 0
    int row = 0;                     // prompt (field) or label (button)
    int col = 0;
    std::string prompt;
    int data_col = 0;                // first column of the field's data
    std::string picture;             // one character per position; its length is the capacity
    int display_width = 0;           // columns shown; below the capacity the field scrolls
    // While the field is not being edited, a text longer than the columns
    // shown keeps its start and end around "~" (shorten_middle): for file
    // names, whose extension would otherwise be cut off.
    bool shortened = false;
    BoundValue bound;
    std::optional<ValueRange> range;
    std::string* label = nullptr;    // button: the bound label text

    // Set by the program after definition.
    std::string help;                // F1
    std::string message;             // message line while the item is current
    ItemFunction validation;         // field: 0 keeps the cursor in the field
    LeaveFunction leave;             // runs whenever the cursor leaves the item
    ItemFunction press;              // button: PB_EXIT, PB_STAY, PB_CANCEL or PB_ACCEPT
    ChoiceList* choice_list = nullptr;  // sf_clist; not owned
    bool skip = false;               // the cursor does not stop here
    bool display_only = false;       // never edited, always skipped
    Attr attr = Attr::field;         // field: Attr::field or Attr::inactive

    // Editing state.
    std::u32string text;
    bool changed = false;            // changed since it was last accepted
    int cursor = 0;
    int offset = 0;                  // first character shown of a scrolling field
    bool fresh = true;               // the next typed character replaces the text
};

struct Background {
    int row = 0;
    int col = 0;
    std::string text;                // empty for a line
    int line_length = 0;
    Attr attr = Attr::normal;
};

struct Form {
    WindowSpec spec;                 // the window, opened when the form is shown
    std::unique_ptr<Window> window;
    int virtual_rows = 0;            // 0: not scrollable
    int virtual_cols = 0;
    int top = 0;                     // first virtual row shown
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Background> background;
    std::string message;             // message line when the current item has none
    std::string help;                // F1 when the current item has none
    FormFunction start;              // runs when fm_proc starts
    FormFunction exit_check;         // on accept: 0 keeps the form open
    // The form's own bindings: while it runs they come before the global
    // form_events() table, so a form nested in it never sees them.
    EventTable events;
    bool quit_confirmation = false;
    bool auto_exit = true;           // moving on from the last item accepts the form

    int current = 0;
    int next_item = -1;              // sfm_nextitem
    std::string message_text;        // what the message line shows
    std::unique_ptr<Window> message_window;
    bool running = false;
    bool redraw_held = false;        // within fm_batch: the item setters leave the drawing to its end
    bool exit_requested = false;
    int exit_code = FM_CANCEL;
    bool insert_mode = true;
};

// Definition.
std::unique_ptr<Form> fm_def(int row, int col, int height, int width, Attr attr, Border border,
                             std::string title = {});
void sw_shad(Form& form, bool on = true);
// A virtual area of rows x cols behind the window, with a scroll bar.
void form_virtual(Form& form, int rows, int cols);
// A data field: the prompt at (row, col), the data right after it
// (position -1) or at column `position`.
Item* fld_def(Form& form, int row, int col, std::string prompt, int position, std::string picture,
              BoundValue bound);
// A push button showing `label`, which it re-reads whenever it is drawn.
Item* pb_def(Form& form, int row, int col, std::string& label, ItemFunction press);
void bg_txtdef(Form& form, int row, int col, std::string text, Attr attr = Attr::normal);
void bg_linedef(Form& form, int row, int col, int length, Attr attr = Attr::normal);
void sf_opt(Item& item, FieldOption option, bool on);
void sfm_opt(Form& form, FormOption option, bool on);
// The attribute a field's data is drawn in (Attr::field or Attr::inactive).
void sf_att(Item& item, Attr attr);

// Running. fm_proc returns FM_ACCEPT, FM_CANCEL or FM_BUTTON_EXIT.
int fm_proc(int start_item, Form& form);
void fm_free(std::unique_ptr<Form>& form);
// The item that becomes current once the running function returns.
void sfm_nextitem(int item, Form& form);
Item* i_numptr(int item, Form& form);
Item* form_current(Form& form);
// The selectable item under a screen cell, or none.
Item* form_item_at(Form& form, int screen_row, int screen_col);
// Makes `target` current as the cursor keys would: the current field is
// checked and left first. False when the check kept the cursor.
bool form_move_to(Form& form, int target);
// The form's standard processing of one event (what an event without a
// handler gets); custom handlers call it to add to the standard behaviour.
void form_standard_event(Form& form, const Event& event);
void form_redraw(Form& form);

// Field contents.
std::string fld_get(const Item& item);                   // text, trailing blanks removed
bool fld_get(const Item& item, std::uint32_t& value);    // false when the text is no number
bool fld_get(const Item& item, double& value);
// Replaces the field's text; `changed` says whether it still needs checking.
void fld_put(Item& item, std::string_view text, bool changed = false);
void fld_upd(Item& item);                                // text again from the bound value
void fld_updatt(Item& item, Attr attr);
void fm_updflds(Form& form);
// Runs `change`, whose item setters (fld_put, sf_opt, sf_att, ...) would each
// redraw the running form, and draws the form once after it, so that the
// screen goes from the old state to the new one in one step.
void fm_batch(Form& form, const std::function<void()>& change);
// Writes the field's text into its bound value now.
bool field_store(Item& item);
// The field counts as accepted: the exit checks do not run its validation.
void field_mark_verified(Item& item);
// The check of a changed field that the cursor leaves: its type's check and
// transfer (field_types.hpp), whose message shows in the error window, then
// its validation. False keeps the cursor there: the field is entered afresh,
// so the next character typed replaces its text.
bool form_check_field(Form& form, Item& item);

// The message line (screen row 24 while the form runs); it shows `text`
// until the current item changes. Before fm_proc it also becomes the form's
// default message.
void message_line_write(Form& form, std::string_view text);
// A window with `text` (lines split at "\n") until a key or button press.
void show_error(std::string_view text);

// The kit's choice list of the current field (F2): the chosen row replaces
// the field's text and is checked at once. Returns the chosen row or -1.
int kd_clist(Form& form);

}  // namespace grabtune::ui
