/*
 * Checks how a chosen directory entry changes a path string and how the final separator is added,
 * without touching the file system. change_directory applies the choice, normalize_directory then
 * closes the path with "/", and both must respect PATH_CAPACITY.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/directory_path.hpp"

namespace grabtune {
namespace {

struct PathCase {
    const char* chosen;
    const char* before;
    const char* after;  // after change_directory and normalize_directory
    PathResult result;
};

TEST(NormalizeDirectory, AppendsOneSeparatorOnly) {
    for (auto [before, after] : {std::pair{"", "/"}, {"/", "/"}, {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"},
                                 {"dcf", "dcf/"}}) {
        std::string path = before;
        EXPECT_EQ(normalize_directory(path), PathResult::ok) << before;
        EXPECT_EQ(path, after) << before;
    }
}

TEST(NormalizeDirectory, RefusesToGrowPastTheCapacity) {
    std::string full(PATH_CAPACITY, 'a');
    std::string path = full;
    // The missing separator would be character PATH_CAPACITY + 1. The refusal must leave the text
    // as it was, while one character less leaves just enough room.
    EXPECT_EQ(normalize_directory(path), PathResult::too_long);
    EXPECT_EQ(path, full);
    path = std::string(PATH_CAPACITY - 1, 'a');
    EXPECT_EQ(normalize_directory(path), PathResult::ok);
    EXPECT_EQ(path.size(), PATH_CAPACITY);
    path = std::string(PATH_CAPACITY - 1, 'a') + "/";  // already normalised at the limit
    EXPECT_EQ(normalize_directory(path), PathResult::ok);
}

TEST(ChangeDirectory, AppliesTheChosenEntry) {
    const PathCase cases[] = {
        {".", "/a/b/", "/a/b/", PathResult::ok},
        {"..", "/a/b/", "/a/", PathResult::ok},
        {"..", "/a/", "/", PathResult::ok},
        {"..", "/", "/", PathResult::cannot_change},
        {"..", "dcf/", "dcf/", PathResult::cannot_change},  // cut to "dcf", then no "/" left
        {"sub", "/a/", "/a/sub/", PathResult::ok},
        {"with blank", "/", "/with blank/", PathResult::ok},
    };
    for (const PathCase& c : cases) {
        std::string path = c.before;
        EXPECT_EQ(change_directory(c.chosen, path), c.result) << c.chosen << " from " << c.before;
        // The expected paths are the closed form, so the path is normalised even after a refusal:
        // "dcf" cut from "dcf/" gets its separator back here.
        normalize_directory(path);
        EXPECT_EQ(path, c.after) << c.chosen << " from " << c.before;
    }
}

TEST(ChangeDirectory, ARefusedNameLeavesThePathWhole) {
    std::string base = "/" + std::string(200, 'd') + "/";
    // base has 202 characters, so the name gets PATH_CAPACITY - 203 and the last place stays free
    // for the separator. One more character must already be refused by change_directory, before
    // normalize_directory is reached.
    std::string name(PATH_CAPACITY - base.size() - 1, 'n');  // fits with its final "/"
    std::string path = base;
    EXPECT_EQ(change_directory(name, path), PathResult::ok);
    EXPECT_EQ(normalize_directory(path), PathResult::ok);
    EXPECT_EQ(path.size(), PATH_CAPACITY);

    path = base;
    EXPECT_EQ(change_directory(name + "x", path), PathResult::too_long);
    EXPECT_EQ(path, base);
}

}  // namespace
}  // namespace grabtune
