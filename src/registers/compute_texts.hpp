// Texts and layout of the register computation's status line, dialogs and
// report window. Rows and columns are inside the window, as the forms toolkit
// counts them; centred texts start at (window columns - text length) / 2.
#pragma once

#include <cstddef>
#include <string_view>

namespace grabtune {

// Shown instead of computing while the camera description has errors.
inline constexpr std::string_view COMPUTE_DESCRIPTION_ERRORS_TEXT =
    "Error in camera general informations. Select Camera spec. Editor";

// Written at the start of the status line: before computing, after it (to
// clear it, before the report), and once the report is gone.
inline constexpr std::string_view STATUS_LINE_COMPUTING = "Computing the HW registers value ...";
inline constexpr std::string_view STATUS_LINE_CLEAR = " ";
inline constexpr std::string_view STATUS_LINE_HELP = "<F1> - Help   ";

// A rectangle on the 80x25 screen: top row, left column, rows, columns.
struct WindowGeometry {
    int top;
    int left;
    int rows;
    int columns;
};

// Global question: asked once when some register was edited by hand.
inline constexpr WindowGeometry OVERWRITE_ALL_WINDOW = {8, 15, 7, 52};
inline constexpr std::string_view OVERWRITE_ALL_NOTICE = "Some registers may have been manually edited.";
inline constexpr int OVERWRITE_ALL_NOTICE_ROW = 1, OVERWRITE_ALL_NOTICE_COLUMN = 3;
// The one-letter alphabetic answer field follows the prompt directly.
inline constexpr std::string_view OVERWRITE_ALL_PROMPT = "Ok to overwrite them all ? (y/n) ";
inline constexpr int OVERWRITE_ALL_PROMPT_ROW = 3, OVERWRITE_ALL_PROMPT_COLUMN = 7;

// Question per register edited by hand. Row 1 is the register name followed
// directly by the notice, the pair centred in the window.
inline constexpr WindowGeometry OVERWRITE_ONE_WINDOW = {8, 10, 9, 56};
inline constexpr std::string_view OVERWRITE_ONE_NOTICE = " , has been manually edited.";
inline constexpr int OVERWRITE_ONE_NOTICE_ROW = 1;
inline constexpr std::string_view OVERWRITE_ONE_PROMPT = "Ok to overwrite it ? ";
inline constexpr int OVERWRITE_ONE_PROMPT_ROW = 3, OVERWRITE_ONE_PROMPT_COLUMN = 18;
// Row 5, one sentence of pieces; the bracketed letters are highlighted.
struct KeyHelpPiece {
    int column;
    std::string_view text;
    bool highlight;
};
inline constexpr int OVERWRITE_ONE_KEY_HELP_ROW = 5;
inline constexpr KeyHelpPiece OVERWRITE_ONE_KEY_HELP[] = {
    {3, "( ", false},  {5, "<Y>", true},           {8, "es / ", false},
    {13, "<N>", true}, {16, "o / ", false},        {20, "<S>", true},
    {23, "top / compute ", false}, {37, "<A>", true}, {40, "ll others ) ", false},
};
// Both answer fields start with this letter; a dialog that cannot be built
// shows the message below and answers with it.
inline constexpr char CONFIRM_INITIAL_ANSWER = 'n';
inline constexpr std::string_view CONFIRM_NO_MEMORY_TEXT = "Insufficient memory to get the confirm menu!!";

// The report window; rows 1 to 3 come from the result, row 4 is fixed.
inline constexpr WindowGeometry REPORT_WINDOW = {8, 18, 7, 40};
inline constexpr std::string_view REPORT_TITLE = " Computing report ";
inline constexpr std::string_view REPORT_PRESS_KEY = "Press any key to continue";
inline constexpr int REPORT_PRESS_KEY_ROW = 4;

// Start column of a text centred in a window of `columns` columns (0 for a
// text wider than the window).
constexpr int centred_column(int columns, std::size_t length) {
    int spare = columns - static_cast<int>(length);
    return spare > 0 ? spare / 2 : 0;
}

}  // namespace grabtune
