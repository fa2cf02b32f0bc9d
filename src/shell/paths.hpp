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
// In a build folder, beside the programs: the link the build makes to the
// checkout's data/, so that a program run from its build folder finds the
// checkout's files as an installed one finds its own.
inline constexpr const char* BUILD_DATA_LINK = "share/grabtune";

bool file_exists(const std::string& path);

// The folder of the running program without a final "/" ("/usr/bin"), or
// empty when the system does not tell it.
std::string executable_directory();
// INSTALLED_DATA_FOLDER beside the running program ("/usr/share/grabtune"),
// or empty when the program's folder is unknown. It need not exist.
std::string installed_data_directory();
// Where the program's shared files are: the installed folder when it is a
// folder, else the build folder's BUILD_DATA_LINK when that leads to one,
// else the installed folder all the same (empty when the program's folder
// is unknown), so that a message can say where they were looked for.
std::string shared_data_directory();

// "desktop.vvd" in the current directory, else "../util/desktop.vvd", else
// the shared one; empty when there is none.
std::string find_desktop_file();
// "inf_list.doc" in the current directory, else the shared one; empty when
// there is none.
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
