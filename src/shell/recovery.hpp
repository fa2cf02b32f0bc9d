// Keeping the camera description of a session that did not end by a quit.
// When the terminal program ends on SIGHUP or SIGTERM, or because its
// terminal went away, while the description or the registers differ from
// what was last loaded from or saved in a DCF, it saves them as a DCF in the
// recovery folder and leaves a notice there; the next start takes the
// notice and tells the user where the file is.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "model/status.hpp"

namespace grabtune {

struct ProductModel;

inline constexpr const char* RECOVERY_FOLDER = "grabtune";
// The notice of the last recovery DCF: its file name and a line end.
inline constexpr const char* RECOVERY_NOTICE = "interrupted_run";

// $XDG_STATE_HOME/grabtune, else $HOME/.local/state/grabtune, from the two
// variables' values (either may be null); empty with neither. An empty or
// relative XDG_STATE_HOME counts as unset, as the XDG convention says.
std::string recovery_directory(const char* xdg_state_home, const char* home);

// "PRODUCT-YYYYMMDD-HHMMSS.dcf" in local time. Characters of the product
// name other than letters, digits, "-" and "_" (a blank, a "/") become "_".
std::string recovery_file_name(std::string_view product_name, std::time_t when);

// The model as it is now counts as saved in a DCF: at start-up (the
// defaults) and after a save.
void mark_saved(const ProductModel& model);
// After a committed load with `status`: a DCF of another product brought
// the description only, so the registers keep what they had.
void mark_loaded(const ProductModel& model, Status status);
// Whether the description, a register's value or field or a manual-edit
// mark differs from what was marked last.
bool has_unsaved_changes(const ProductModel& model);

// Saves the model as a DCF (through save_dcf) in `directory`, which is
// created with its missing parents, private to the user (0700), when it is
// not there; the name is recovery_file_name, with "-2", "-3", ... before
// ".dcf" when that file exists already. Then the notice names it. `path` is
// the DCF's path; the status is save_dcf's, or 0x00000041 when the folder
// cannot be made.
Status save_recovery_dcf(const ProductModel& model, const std::string& directory, std::time_t when,
                         std::string& path);

// The path of the recovery DCF that the notice in `directory` names, when
// that file is still there; empty otherwise. The notice is removed, so that
// it is given once.
std::string take_recovery_notice(const std::string& directory);

}  // namespace grabtune
