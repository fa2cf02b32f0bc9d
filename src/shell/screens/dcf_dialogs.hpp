// The DCF load and save dialogs, and the two choice lists they share with
// the grab test: the DCF files of the chosen directory and its
// subdirectories, opened by F2 or a left-button double click in a field.
#pragma once

#include <string>

#include "ui/events.hpp"
#include "ui/form.hpp"
#include "ui/menu.hpp"

namespace grabtune {

struct ProductModel;

// Which dialog the choice lists serve: the load or save dialog (path field
// first, file name field second), or the grab test (the program's path,
// the DCF's path, then the file name).
inline constexpr int DCF_DIALOG_KIND = 1;
inline constexpr int GRAB_DIALOG_KIND = 2;

inline constexpr const char* CHOICE_FIELD_MESSAGE = "<F1> - Help   <F2> - Choice list           ";
inline constexpr const char* DIALOG_MESSAGE = "<F1> - Help  ";
inline constexpr int PATH_COLUMNS = 35;  // shown; the field scrolls up to PATH_CAPACITY
inline constexpr int NAME_COLUMNS = 12;

int load_conff(ui::Menu& menu);  // the load dialog; 0
int save_conff(ui::Menu& menu);  // the save dialog; 0

inline constexpr const char* LOAD_NO_MEMORY_TEXT = "Insufficient memory to get the configuration load utility!!";
inline constexpr const char* SAVE_NO_MEMORY_TEXT = "Insufficient memory to get the configuration save utility!!";

// The choice lists for `key` in `form` (a dialog of `dialog_kind`): 1 when
// the list was for the current field (shown, or a message why not), 0 when
// the key is left to the toolkit's own handling.
int file_choice_list(ui::Form& form, int key, int dialog_kind);
int directory_choice_list(ui::Form& form, int key, int dialog_kind);

// Binds F2 and the left-button double click of `form`'s fields to the
// choice lists, in the form's own table: other forms (a question the dialog
// asks) keep the bindings they have.
void bind_choice_lists(ui::Form& form, int dialog_kind);

// A path field (35 columns shown, PATH_CAPACITY held) or a file name field
// (12 shown) of a dialog, with the choice-list message and `help`.
ui::Item* dialog_path_field(ui::Form& form, int row, int col, const std::string& prompt, std::string& value,
                            const std::string& help);
ui::Item* dialog_name_field(ui::Form& form, int row, int col, std::string& value, const std::string& help);

// Reads the path field, normalises it and shows it normalised; false (with
// the reason on the message line) when it would grow too long.
bool read_normalised_path(ui::Form& form, ui::Item& field, std::string& path);

// The message line text of a failed load or save: `what` followed by
// line_number, ", status = 0x", the low 16 bits of `status` and ") ".
std::string line_status_message(const char* what, std::uint32_t status);

}  // namespace grabtune
