// The entries the choice lists of the DCF dialogs and the grab test offer:
// the files of a directory that match a pattern such as "*.dcf", and the
// directories one can change into. Hidden entries (names starting with "."
// other than "." and "..") are never listed. Names come sorted, "." and
// ".." first, so a list looks the same on every visit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grabtune {

// A list holds at most this many entries; more is refused as a whole.
inline constexpr int CHOICE_LIMIT = 50;

enum class ListingResult {
    ok,            // names holds 1 .. CHOICE_LIMIT entries
    not_found,     // the directory cannot be read, or nothing matches (errno recorded)
    no_directory,  // the directory holds no directory one can enter
    too_many,      // more than CHOICE_LIMIT entries
};

struct Listing {
    ListingResult result = ListingResult::not_found;
    std::vector<std::string> names;
};

// '*' matches any run of characters, '?' any one; letters match without
// regard to case. As users of these files expect, a pattern ending in ".*"
// also matches names without an extension ("*.*" matches every name).
bool file_pattern_matches(std::string_view pattern, std::string_view name);

// Regular files of `directory` (which ends with "/") whose names match
// `pattern`. Records ENOENT (see file_ops.hpp) when none matches, or the
// errno of the failure when the directory cannot be read.
Listing list_matching_files(const std::string& directory, std::string_view pattern);

// "." and ".." and the directories of `directory` the user may enter.
Listing list_directories(const std::string& directory);

// Whether `directory` names a directory; records the failure's errno when
// not (ENOTDIR for a path that names something else).
bool directory_exists(const std::string& directory);

// Whether `path` names an existing regular file; otherwise records why:
// ENOENT for a missing file in an existing directory, ENOTDIR when the
// directory part itself is missing, EISDIR for a directory.
bool regular_file_exists(const std::string& path);

}  // namespace grabtune
