// The register editor's rules without a screen: the layout and texts of the
// register list and the field editor, the label shown for a value, the check
// that runs when a register or field row is left (protected bits put back,
// `manually_altered` marking), and the linking of a register row's value with
// its fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/hex_field.hpp"
#include "model/product_model.hpp"
#include "registers/compute_texts.hpp"

namespace grabtune {

// Status line around the editor: before it, when it could not be built, and
// once it is gone.
inline constexpr std::string_view STATUS_LINE_EDITOR_START = "Calling the HW register editor ...";
inline constexpr std::string_view STATUS_LINE_EDITOR_NO_MEMORY =
    "Error found: insufficient memory to run the register editor.";
inline constexpr std::string_view STATUS_LINE_EDITOR_END = "<F1> - Help  ";

// Message lines of the rows.
inline constexpr std::string_view MESSAGE_LINE_PLAIN =
    "<F1> - Help                                <F10> - Accept   <ESC> - Cancel";
inline constexpr std::string_view MESSAGE_LINE_CHOICE_LIST =
    "<F1> - Help   <F2> - Choice list           <F10> - Accept   <ESC> - Cancel";
inline constexpr std::string_view MESSAGE_LINE_EDIT_REGISTER =
    "<F1> - Help   <F2> - Edit register         <F10> - Accept   <ESC> - Cancel";
inline constexpr std::string_view PROTECTED_FIELD_MESSAGE =
    "The value has been modified cause of protected field. Press enter to continue";

// Register list: window on the screen, headings on row 1, register i on row
// 2i + 3 (see register_row), columns inside the window.
inline constexpr WindowGeometry REGISTER_LIST_WINDOW = {1, 11, 16, 64};
inline constexpr int REGISTER_LIST_COLUMNS = 64;
inline constexpr std::string_view REGISTER_LIST_TITLE = " HW register Editor ";
inline constexpr int REGISTER_HEADING_ROW = 1;
inline constexpr std::string_view REGISTER_HEADING_NAME = "Register name";
inline constexpr std::string_view REGISTER_HEADING_WIDTH = "Width";
inline constexpr std::string_view REGISTER_HEADING_VALUE = "Value";
inline constexpr int REGISTER_NAME_COLUMN = 4;
inline constexpr int REGISTER_WIDTH_HEADING_COLUMN = 24;
inline constexpr int REGISTER_WIDTH_COLUMN = 25;
inline constexpr int REGISTER_VALUE_HEADING_COLUMN = 32;
inline constexpr int REGISTER_VALUE_COLUMN = 30;
inline constexpr int REGISTER_LABEL_COLUMN = 41;  // the label, or the field marker
// Character code 29 of the display's character set: a left-right arrow.
inline constexpr unsigned char FIELD_MARKER_CODE = 29;

// Field editor: register name on row 1, field i on row i + 3.
inline constexpr WindowGeometry FIELD_EDITOR_WINDOW = {8, 14, 10, 63};
inline constexpr int FIELD_EDITOR_COLUMNS = 63;
inline constexpr std::string_view FIELD_EDITOR_TITLE = "Field Editor";
inline constexpr int FIELD_EDITOR_NAME_ROW = 1, FIELD_EDITOR_NAME_COLUMN = 2;
inline constexpr int FIELD_NAME_COLUMN = 4;
inline constexpr int FIELD_WIDTH_COLUMN = 24;
inline constexpr int FIELD_VALUE_COLUMN = 29;
inline constexpr int FIELD_LABEL_COLUMN = 40;

// Both value fields: picture of 9 hexadecimal positions.
inline constexpr std::string_view VALUE_PICTURE = "HHHHHHHHH";
// Labels are shown in 21 columns; a choice list of labels is 35 wide.
inline constexpr int LABEL_COLUMNS = 21;
inline constexpr int LABEL_LIST_COLUMNS = 35;
// Where the label text starts in a stored label entry ("       aH  text").
inline constexpr std::size_t LABEL_TEXT_START = 11;

constexpr int register_row(int index) { return 2 * index + 3; }
constexpr int register_list_rows(int register_count) { return 2 * register_count + 16; }
constexpr int field_row(int index) { return index + 3; }
constexpr int field_editor_rows(int field_count) { return field_count + 8; }

// "<8>" for a width of 8.
std::string width_text(int width);
// 0 to 2^width - 1.
HexRange value_range(int width);

// Whether an item carries labels (entry 0 is then set, as are all entries up
// to 2^width - 1).
bool has_value_labels(const ValueLabels& labels);
// The label of `value` as shown beside it (the entry's text after the value
// and "H"), at most LABEL_COLUMNS characters; empty when there is none.
std::string value_label_text(const ValueLabels& labels, std::uint32_t value);
// The value a label entry stands for: its leading hexadecimal digits.
std::uint32_t label_entry_value(std::string_view entry);

std::string_view register_row_message(const Register& reg);
std::string_view field_row_message(const RegisterField& field);

// What leaving a register row does to the typed value.
struct RegisterRowLeave {
    std::uint32_t value = 0;               // what the row holds afterwards
    bool protected_bits_restored = false;  // the row changed: PROTECTED_FIELD_MESSAGE
};

// `typed` with the bits of every protected field taken from the register's
// current `value`. The fields' own values are not used: a DCF load sets only
// register values, so they can be stale.
std::uint32_t restore_protected_bits(const Register& reg, std::uint32_t typed);
// The leave check of a register row holding `typed`: protected bits put back
// (registers with fields), and `manually_altered` set when the result differs
// from the register's `value`. Never refuses.
RegisterRowLeave leave_register_row(Register& reg, std::uint32_t typed);
// The leave check of a field row: `manually_altered` of the register set when
// `typed` differs from the field's `value`.
void leave_field_row(Register& reg, const RegisterField& field, std::uint32_t typed);

// The fields' values from the value a register row holds, as the field editor
// opens; and the value the row gets back from the fields when it closes. The
// register's own `value` is changed by neither: only accepting the list does.
void fields_from_row(ProductModel& model, int index, std::uint32_t row_value);
std::uint32_t row_from_fields(const Register& reg);

}  // namespace grabtune
