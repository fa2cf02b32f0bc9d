/*
 * Checks the wildcard matcher, the file and directory listings and the existence checks against
 * real entries on disk. Pattern cases need no disk, while the other tests fill a fresh temporary
 * directory, call the function under test on its path and compare the result. Failure reasons come
 * from last_file_error(), shared by the calls, so each is read straight after the call it belongs
 * to.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/file_ops.hpp"
#include "shell/directory_listing.hpp"

namespace grabtune {
namespace {

namespace fs = std::filesystem;

class ListingDir : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/grabtune-listing-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        // The helpers and tests append names directly to root_, so it has to end in a slash.
        root_ += "/";
    }
    void TearDown() override { fs::remove_all(root_); }
    void touch(const std::string& name) { std::ofstream(root_ + name) << "x"; }
    void mkdir(const std::string& name) { fs::create_directories(root_ + name); }
    std::string root_;
};

TEST(FilePattern, MatchesWildcardsWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.dcf", "cam1.dcf", true},   {"*.dcf", "CAM1.DCF", true},  {"*.DCF", "cam1.Dcf", true},
        {"*.dcf", "cam1.dcfx", false}, {"*.dcf", "dcf", false},      {"cam?.dcf", "cam7.dcf", true},
        {"cam?.dcf", "cam.dcf", false}, {"*a*b", "xxaxxb", true},    {"*a*b", "xxaxxbc", false},
        {"*.*", "README", true},       {"*.*", "a.b", true},         {"cam*.*", "camera", true},
        {"noname.dcf", "NONAME.DCF", true}, {"*", "anything", true},
    };
    // "*.*" accepts README although it has no dot, yet "*.dcf" refuses "dcf", and "?" needs one
    // character, so "cam?.dcf" refuses "cam.dcf".
    for (const Case& c : cases)
        EXPECT_EQ(file_pattern_matches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST_F(ListingDir, FilesMatchThePatternSortedWithoutHiddenOnesOrDirectories) {
    for (const char* name : {"b.dcf", "A.DCF", "c.txt", ".hidden.dcf"}) touch(name);
    // This directory's name fits the pattern, so only its kind can keep it out.
    mkdir("dir.dcf");
    Listing listing = list_matching_files(root_, "*.dcf");
    ASSERT_EQ(listing.result, ListingResult::ok);
    EXPECT_EQ(listing.names, (std::vector<std::string>{"A.DCF", "b.dcf"}));
}

TEST_F(ListingDir, NoMatchOrNoDirectoryRecordsTheReason) {
    touch("c.txt");
    EXPECT_EQ(list_matching_files(root_, "*.dcf").result, ListingResult::not_found);
    EXPECT_EQ(last_file_error(), ENOENT);
    EXPECT_EQ(list_matching_files(root_ + "missing/", "*.dcf").result, ListingResult::not_found);
    // A missing directory gives ENOTDIR, where an existing one without a match gives ENOENT.
    EXPECT_EQ(last_file_error(), ENOTDIR);
    EXPECT_EQ(list_directories(root_ + "missing/").result, ListingResult::not_found);
    EXPECT_EQ(last_file_error(), ENOTDIR);
}

TEST_F(ListingDir, FiftyEntriesAreListedFiftyOneRefused) {
    for (int i = 0; i < CHOICE_LIMIT; ++i) touch("f" + std::to_string(i) + ".dcf");
    EXPECT_EQ(list_matching_files(root_, "*.dcf").names.size(), static_cast<std::size_t>(CHOICE_LIMIT));
    touch("last.dcf");
    Listing listing = list_matching_files(root_, "*.dcf");
    EXPECT_EQ(listing.result, ListingResult::too_many);
    // Past the limit the names are dropped, not cut to the first CHOICE_LIMIT.
    EXPECT_TRUE(listing.names.empty());
}

TEST_F(ListingDir, DirectoriesIncludeDotsAndLeaveOutHiddenAndClosedOnes) {
    mkdir("sub");
    mkdir("Alpha");
    mkdir(".git");
    mkdir("closed");
    touch("file.dcf");
    // Without the execute permission an ordinary user can't enter the directory.
    fs::permissions(root_ + "closed", fs::perms::owner_read);
    Listing listing = list_directories(root_);
    // Restored before the ASSERT, which would leave the test at once on failure.
    fs::permissions(root_ + "closed", fs::perms::owner_all);
    ASSERT_EQ(listing.result, ListingResult::ok);
    std::vector<std::string> expected{".", "..", "Alpha", "sub"};
    if (geteuid() == 0) expected = {".", "..", "Alpha", "closed", "sub"};  // root enters everything
    EXPECT_EQ(listing.names, expected);
}

TEST_F(ListingDir, FiftyOneDirectoriesCountTheDots) {
    // "." and ".." take two of the CHOICE_LIMIT places.
    for (int i = 0; i < CHOICE_LIMIT - 2; ++i) mkdir("d" + std::to_string(i));
    EXPECT_EQ(list_directories(root_).result, ListingResult::ok);
    mkdir("one_more");
    EXPECT_EQ(list_directories(root_).result, ListingResult::too_many);
}

TEST_F(ListingDir, ExistenceChecksTellAMissingFileFromAMissingDirectory) {
    touch("cam.dcf");
    mkdir("sub");
    EXPECT_TRUE(regular_file_exists(root_ + "cam.dcf"));
    EXPECT_FALSE(regular_file_exists(root_ + "other.dcf"));
    EXPECT_EQ(last_file_error(), ENOENT);
    // The missing parent is reported, not the missing file.
    EXPECT_FALSE(regular_file_exists(root_ + "nowhere/cam.dcf"));
    EXPECT_EQ(last_file_error(), ENOTDIR);
    EXPECT_FALSE(regular_file_exists(root_ + "sub"));
    EXPECT_TRUE(directory_exists(root_ + "sub/"));
    EXPECT_FALSE(directory_exists(root_ + "nowhere/"));
    EXPECT_EQ(last_file_error(), ENOTDIR);
    EXPECT_FALSE(directory_exists(root_ + "cam.dcf"));
}

}  // namespace
}  // namespace grabtune
