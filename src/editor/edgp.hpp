// The operations the editor's forms share: the copies between the value
// sets, the checks of choice and number fields with the parameter's rule,
// the choice lists filtered by the digitizer's capabilities, and the
// frequency display. Messages go to the session (edgp_message's codes).
#pragma once

#include <cstdint>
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

// Hints after a rule of another form's parameter failed.
inline constexpr std::string_view HINT_VIDEO_TIMINGS = "Select the Video timings menu to correct the error";
inline constexpr std::string_view HINT_SYNCHRONISATION = "Select the Synchronisation menu to correct the error";
inline constexpr std::string_view HINT_PIXEL_CLOCK = "Select the Pixel clock menu to correct the error";
inline constexpr std::string_view HINT_DIGITAL_SIGNAL =
    "Select the Digital signal characteristic menu to correct the error";

// The text a code shows: its fixed text, `text` for EDGP_GIVEN_TEXT, and
// nothing for any other code.
std::string_view message_text(int code, std::string_view text);

// Copies between the value sets.
void edgp_open_summary(EditorSession& session);   // description -> editor copy
void edgp_commit_summary(EditorSession& session); // editor copy -> description
void edgp_open_form(EditorSession& session);      // editor copy -> form copy
// Form copy -> editor copy, then the summary's texts are rebuilt.
void edgp_commit_form(EditorSession& session);

// The choice check of the current field's text against `pairs` (CheckMode
// says what the match sets), then the rule of what it set: true accepts.
bool edgp_check_choice(EditorSession& session, ValueSet& values, CheckMode mode, std::span<const ChoicePair> pairs);

// What edgp_check_number reads from the current field.
enum class NumberKind {
    text = 1,   // the field's text, any base ("0x", leading 0)
    copy = 2,   // the text copied to `buffer`
    bound = 3,  // the field bound to the parameter: decimal
};

// The number check of the current field into the form copy's `param`
// (EDGP_NONE: no rule check; NumberKind::copy only), then the parameter's
// rule: true accepts.
bool edgp_check_number(EditorSession& session, int param, NumberKind kind, std::string* buffer = nullptr);

// The rule of one parameter on `values`: true when it finds nothing; false
// after showing what it found as one message. Out of memory: message 4 and
// true.
bool edgp_check_param(EditorSession& session, int param, const ValueSet& values);

// The rows of a field's list, in pair order, as the filter says.
ChoiceRows edgp_choice_list(ListFilter filter, std::span<const ChoicePair> pairs);

// A frequency in hertz as five significant digits and its unit ("25.000 MHz");
// false for "** overflow **". Below 0.1 Hz: "0.0000 Hz".
bool edgp_format_frequency(double hz, std::string& text);

// Whether a text reads "unused", ignoring case.
bool is_unused_text(std::string_view text);
bool equals_ignoring_case(std::string_view a, std::string_view b);
// Strict decimal or automatic-base readers of a 32-bit number: false for no
// digits, characters after the number or a value above 4294967295.
bool parse_number_auto(std::string_view text, std::uint32_t& value);
bool parse_number_decimal(std::string_view text, std::uint32_t& value);

}  // namespace grabtune
