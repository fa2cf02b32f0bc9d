// The operations the editor's forms share: the copies between the value
// sets, the checks of choice and number fields with the parameter's rule,
// the choice lists filtered by the digitizer's capabilities, and the
// frequency display. Messages go to the session (edgp_message's codes).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/form_definition.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

class EditorSession;

// Message codes.
inline constexpr int EDGP_INVALID_VALUE = 1;
inline constexpr int EDGP_NOT_SUPPORTED = 2;
inline constexpr int EDGP_GIVEN_TEXT = 3;
inline constexpr int EDGP_NO_MEMORY = 4;

inline constexpr std::string_view EDGP_INVALID_VALUE_TEXT = "Invalid parameter value";
inline constexpr std::string_view EDGP_NOT_SUPPORTED_TEXT = "Characteristic not supported by digitizer";
inline constexpr std::string_view EDGP_NO_MEMORY_TEXT = "Insufficient memory to correctly use the editor";
inline constexpr std::string_view EDGP_BAD_MODE_TEXT =
    "Internal error: edgp choice list, bad function parameter value.";
inline constexpr std::string_view EDGP_DIVISION_LIST_TEXT = "Internal error: edgp chlist I/O clock freq not supported.";

// The text a code shows: its fixed text, `text` for EDGP_GIVEN_TEXT, and
// nothing for any other code.
std::string_view edgp_message_text(int code, std::string_view text);

// Index -1 in a pair: no parameter (validation) or always offered (lists).
inline constexpr int EDGP_NONE = -1;

// A validation pair (parameter, value-text slot) or a list pair (capability
// option, value-text slot).
struct ChoicePair {
    int index = EDGP_NONE;
    int text = 0;
};

// Copies between the value sets.
void edgp_open_summary(EditorSession& session);   // description -> editor copy
void edgp_commit_summary(EditorSession& session); // editor copy -> description
void edgp_open_form(EditorSession& session);      // editor copy -> form copy
// Form copy -> editor copy, then the summary's texts are rebuilt.
void edgp_commit_form(EditorSession& session);

// The choice check of the current field's text: 1 accepts, 0 refuses.
// Mode 1: each pair's parameter is a 0/1 flag of one group, the matching
// text sets its own; mode 2: all pairs name one parameter, which receives
// the matching pair's position.
int edgp_check_choice(EditorSession& session, ValueSet& values, int mode, std::span<const ChoicePair> pairs);

// A yes/no field that sets a flag the editor keeps for itself (no
// parameter, so no rule): 1 for "yes", 0 for "no"; any other text is refused
// and leaves the flag as it was.
bool edgp_check_yes_no(EditorSession& session, int item, int& flag);

// Number kinds of edgp_check_number.
inline constexpr int EDGP_NUMBER_TEXT = 1;    // the field's text, any base ("0x", leading 0)
inline constexpr int EDGP_NUMBER_COPY = 2;    // the text copied to `buffer`
inline constexpr int EDGP_NUMBER_BOUND = 3;   // the field bound to the parameter: decimal

// The number check of the current field into the form copy's `param`
// (EDGP_NONE: no rule check; kind 2 only), then the parameter's rule.
int edgp_check_number(EditorSession& session, int param, int kind, std::string* buffer = nullptr);

// The rule of one parameter on `values`: 1 when it finds nothing; 0 after
// showing what it found as one message. Out of memory: message 4 and 1.
int edgp_check_param(EditorSession& session, int param, const ValueSet& values);

// Whether a 0/1 flag parameter is set.
inline bool flag_set(const ValueSet& values, int param) { return values[param].value == 1; }

// The display rule of a group of 0/1 flags: the value text of the first
// pair whose parameter is 1, else the text of slot `otherwise`.
std::string edgp_flag_text(const ValueSet& values, std::span<const ChoicePair> flags, int otherwise);

// The rule of `param` on `values`; when it fails, `hint` (the menu where it
// is corrected) follows the rule's own text. 1 when the rule passes.
int edgp_check_param_hint(EditorSession& session, int param, const ValueSet& values, std::string_view hint);

// The rows of a field's list: filter 1 offers the pairs whose capability
// option is available (and those of option -1), filter 0 every pair; in
// pair order.
ChoiceRows edgp_choice_list(int filter, std::span<const ChoicePair> pairs);

// The exponent (0 to 7) of a product's largest clock division factor for
// the lists of factors 1 to 128; a factor that is no such power of two
// shows EDGP_DIVISION_LIST_TEXT and gives -1 (no list).
int edgp_division_exponent(EditorSession& session, std::uint32_t largest_factor);

// A group that may not apply: while it applies, its flag text ("unknown"
// when no flag is set); otherwise every flag is set to 0 and it shows
// "unused".
std::string edgp_group_text(ValueSet& values, bool applies, std::span<const ChoicePair> flags);

// A frequency in hertz as five significant digits and its unit ("25.000 MHz");
// returns 1, or 0 for "** overflow **". Below 0.1 Hz: "0.0000 Hz".
int edgp_format_frequency(double hz, std::string& text);
std::string edgp_frequency_text(double hz);

// Whether a text reads "unused", ignoring case.
bool is_unused_text(std::string_view text);
bool equals_ignoring_case(std::string_view a, std::string_view b);
// Strict decimal or automatic-base readers of a 32-bit number: false for no
// digits, characters after the number or a value above 4294967295.
bool parse_number_auto(std::string_view text, std::uint32_t& value);
bool parse_number_decimal(std::string_view text, std::uint32_t& value);

}  // namespace grabtune

namespace grabtune {

// Hints after a rule of another form's parameter failed.
inline constexpr std::string_view HINT_VIDEO_TIMINGS = "Select the Video timings menu to correct the error";
inline constexpr std::string_view HINT_SYNCHRONISATION = "Select the Synchronisation menu to correct the error";
inline constexpr std::string_view HINT_PIXEL_CLOCK = "Select the Pixel clock menu to correct the error";
inline constexpr std::string_view HINT_DIGITAL_SIGNAL =
    "Select the Digital signal characteristic menu to correct the error";

}  // namespace grabtune
