// Directory texts of the DCF dialogs and the grab test: a path ends with
// "/" once normalised, and a directory chosen from a list is applied to it.
// Paths are bounded so that a field, the configuration file and the
// globals that keep them can always hold them whole.
#pragma once

#include <string>
#include <string_view>

namespace grabtune {

// Most characters a directory path (or a file name) may hold.
inline constexpr std::size_t PATH_CAPACITY = 255;

// Shown when a path would grow past PATH_CAPACITY; the path is kept as it was.
inline constexpr const char* PATH_TOO_LONG_MESSAGE =
    " Path too long: at most 255 characters.  ";
inline constexpr const char* CHANGE_DIRECTORY_MESSAGE = "Error occurred in changing of directory !!";

enum class PathResult { ok, too_long, cannot_change };

// Appends "/" to a path that does not end with one ("" becomes "/"). A path
// that would exceed PATH_CAPACITY is left unchanged and too_long returned.
PathResult normalize_directory(std::string& path);

// Applies a directory entry chosen from a list: "." changes nothing; ".."
// cuts the path at its last "/" and again at the new last "/", so
// "/a/b/" becomes "/a" (normalising gives "/a/"); when either cut finds no
// "/" the path stays as cut so far and cannot_change is returned. Any other
// name is appended; when the result (with its final "/") would exceed
// PATH_CAPACITY the path is unchanged and too_long returned.
PathResult change_directory(std::string_view chosen, std::string& path);

}  // namespace grabtune
