#include "shell/directory_path.hpp"

namespace grabtune {

PathResult normalize_directory(std::string& path) {
    if (!path.empty() && path.back() == '/') return PathResult::ok;
    if (path.size() + 1 > PATH_CAPACITY) return PathResult::too_long;
    path += '/';
    return PathResult::ok;
}

namespace {

// Drops the last "/" and what follows; false when there is none.
bool cut_at_last_separator(std::string& path) {
    std::size_t last = path.rfind('/');
    if (last == std::string::npos) return false;
    path.erase(last);
    return true;
}

}  // namespace

PathResult change_directory(std::string_view chosen, std::string& path) {
    if (chosen == ".") return PathResult::ok;
    if (chosen == "..") {
        if (!cut_at_last_separator(path) || !cut_at_last_separator(path)) return PathResult::cannot_change;
        return PathResult::ok;
    }
    // The caller normalises afterwards: reserve room for the final "/".
    std::size_t length = path.size() + chosen.size() + 1;
    if (length > PATH_CAPACITY) return PathResult::too_long;
    path += chosen;
    return PathResult::ok;
}

}  // namespace grabtune
