// Path helpers of the start-up and the status window.
#pragma once

#include <string>
#include <string_view>

namespace grabtune {

inline constexpr const char* DESKTOP_FILE = "desktop.vvd";
inline constexpr const char* DESKTOP_FALLBACK = "../util/desktop.vvd";

bool file_exists(const std::string& path);
// "desktop.vvd" in the current directory, else "../util/desktop.vvd", else
// empty.
std::string find_desktop_file();
// The part of `path` after its last "/" (all of it when there is none).
std::string file_name_part(std::string_view path);
// True when the program was started with exactly one argument and it is
// exactly "-hwreg".
bool hwreg_switch(int argc, const char* const* argv);

// The file access message of a dialog for the last failed file operation:
// its errno and, when known, the path it concerned (a missing directory on
// the way to the file makes "Path not found" of ENOENT).
std::string file_access_message(int error_number, const std::string& path);

}  // namespace grabtune
