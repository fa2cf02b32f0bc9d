// Replacing a file whole with given bytes (the pictures of dcftool): the
// DCF save's refusals and links, and a target that stays as it was, with no
// temporary file left, whichever step fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dcf_fixture.hpp"
#include "files/file_ops.hpp"
#include "files/replacement.hpp"

namespace grabtune {
namespace {

using namespace dcf_test;
namespace fs = std::filesystem;

// The file operations and their injected faults are shared by the whole process, so they are
// cleared on both sides of each test, even one that stopped at a failed assertion.
class WholeFileReplace : public ::testing::Test {
protected:
    void SetUp() override { clear_file_faults(); }
    void TearDown() override { clear_file_faults(); }

    // Uses lstat so that a link is reported as itself. The result holds the file type as well as
    // the permissions; callers mask with 07777 to compare permissions alone.
    mode_t mode_of(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode;
    }

    // Declared before target, whose initializer calls dir.file().
    ScratchDirectory dir;
    const std::string target = dir.file("pic.svg");
};

TEST_F(WholeFileReplace, ANewFileHasTheUmasksModeAndAReplacedOneKeepsItsOwn) {
    ASSERT_TRUE(replace_whole_file(target, "first"));
    EXPECT_EQ(read_file(target), "first");
    EXPECT_EQ(mode_of(target) & 07777, new_file_mode());
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The length is given because the text holds a zero byte: 6 letters, the zero and 11 more
    // characters make 18. Without it the string would end after "second".
    ASSERT_TRUE(replace_whole_file(target, std::string("second\0with a zero", 18)));
    EXPECT_EQ(read_file(target), std::string("second\0with a zero", 18));
    EXPECT_EQ(mode_of(target) & 07777, 0640u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.svg"});
}

// The temporary file is named after the file it replaces, so that one a
// kill leaves behind says what it was.
TEST_F(WholeFileReplace, TheTemporaryFileBesideTheTargetIsNamedAfterIt) {
    // Static, so that the lambda can reach it without a capture.
    static std::string made;
    file_ops().create_temp = [](char* path_template) {
        // Copied before the call, while the X's are still in the template. The call goes to
        // posix_file_ops() because file_ops().create_temp is now this lambda and would call
        // itself.
        made = path_template;
        return posix_file_ops().create_temp(path_template);
    };
    ASSERT_TRUE(replace_whole_file(target, "bytes"));
    EXPECT_EQ(made, dir.file(".pic.svg.XXXXXX"));
}

TEST_F(WholeFileReplace, WhatIsNoWritableRegularFileIsLeftAsItIs) {
    fs::create_directory(dir.file("folder.svg"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.svg").c_str(), 0600), 0);
    write_file(dir.file("read_only.svg"), "kept");
    // A rename needs write permission on the folder, not on the file it replaces, so a read-only
    // target has to be refused explicitly.
    ASSERT_EQ(::chmod(dir.file("read_only.svg").c_str(), 0444), 0);
    struct Case {
        std::string name;
        int error_number;
    } cases[] = {{"folder.svg", EISDIR}, {"fifo.svg", EINVAL}, {"read_only.svg", EACCES}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A device node of its own (the zero device's numbers), where it may be
    // made.
    if (::mknod(dir.file("device.svg").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) all.push_back({"device.svg", EINVAL});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // The whole mode is compared, type bits included, so a fifo or folder turned into a
        // regular file would show.
        const mode_t before = mode_of(dir.file(c.name));
        EXPECT_FALSE(replace_whole_file(dir.file(c.name), "new"));
        EXPECT_EQ(last_file_error(), c.error_number);
        EXPECT_EQ(mode_of(dir.file(c.name)), before);
    }
    EXPECT_EQ(read_file(dir.file("read_only.svg")), "kept");
    // As many entries as cases means that no refusal left a temporary file.
    EXPECT_EQ(dir.entries().size(), all.size());
}

TEST_F(WholeFileReplace, ALinkStaysALinkAndTheFileItNamesIsWritten) {
    fs::create_directory(dir.file("real"));
    write_file(dir.file("real/pic.svg"), "old");
    fs::create_symlink("real/pic.svg", dir.file("linked.svg"));
    // Link targets count from the link's own folder. This one names a file that doesn't exist yet,
    // and the replacement must create it in "real" and keep the link.
    fs::create_symlink("real/made.svg", dir.file("dangling.svg"));
    for (const char* link : {"linked.svg", "dangling.svg"}) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(replace_whole_file(dir.file(link), "new"));
        EXPECT_TRUE(fs::is_symlink(dir.file(link)));
        EXPECT_EQ(read_file(dir.file(link)), "new");
    }
    // A link to itself never reaches a file, so resolving it ends with ELOOP.
    fs::create_symlink("loop.svg", dir.file("loop.svg"));
    EXPECT_FALSE(replace_whole_file(dir.file("loop.svg"), "new"));
    EXPECT_EQ(last_file_error(), ELOOP);
}

// Makes each step fail in turn, from creating the temporary file to the final rename. The target
// must keep its old bytes each time.
TEST_F(WholeFileReplace, AFailingStepLeavesTheOldFileAndNoTemporaryFile) {
    const struct {
        FileOp op;
        int error_number;
    } faults[] = {{FileOp::create_temp, EACCES}, {FileOp::write, ENOSPC}, {FileOp::flush, ENOSPC},
                  {FileOp::sync, EIO},           {FileOp::close, EIO},    {FileOp::rename, EXDEV}};
    write_file(target, "old");
    for (const auto& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.op));
        inject_file_fault(fault.op, 1, fault.error_number);
        EXPECT_FALSE(replace_whole_file(target, std::string(100000, 'x')));
        // The error reported is that of the failed step, not of the clean-up after it.
        EXPECT_EQ(last_file_error(), fault.error_number);
        EXPECT_EQ(read_file(target), "old");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"pic.svg"});
        // Cleared so that the next round meets only its own fault.
        clear_file_faults();
    }
    // Here the error comes from the file system itself, with no fault injected.
    EXPECT_FALSE(replace_whole_file(dir.file("no/such/folder/pic.svg"), "new"));
    EXPECT_EQ(last_file_error(), ENOENT);
}

}  // namespace
}  // namespace grabtune
