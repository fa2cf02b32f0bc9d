// Path helpers of the start-up and the status window, and where the shared
// files of the program are found.
#pragma once

#include <string>
#include <string_view>

namespace grabtune {

inline constexpr const char* DESKTOP_FILE = "desktop.vvd";
inline constexpr const char* DESKTOP_FALLBACK = "../util/desktop.vvd";
inline constexpr const char* PRODUCT_DOCUMENT = "inf_list.doc";
// The shared files of an installed system, relative to the program's folder.
inline constexpr const char* INSTALLED_DATA_FOLDER = "../share/grabtune";

bool file_exists(const std::string& path);

// The folder of the running program without a final "/" ("/usr/bin"), or
// empty when the system does not tell it.
std::string executable_directory();
// INSTALLED_DATA_FOLDER beside the running program ("/usr/share/grabtune"),
// or empty when the program's folder is unknown. It need not exist.
std::string installed_data_directory();

// "desktop.vvd" in the current directory, else "../util/desktop.vvd", else
// the installed one; empty when there is none.
std::string find_desktop_file();
// "inf_list.doc" in the current directory, else the installed one; empty
// when there is none.
std::string find_product_document();
// A product file named in the product list at `document_path`: relative
// names are relative to the list's folder, absolute ones stay.
std::string listed_product_path(const std::string& document_path, const std::string& file_name);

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
