// Writing the configuration file back: the old file stays whole until the
// new one is complete, whichever step fails, and only a regular file this
// user may write, and could read, is replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "child_process.hpp"
#include "configuration_folder.hpp"
#include "model/file_ops.hpp"
#include "shell/configuration.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {
namespace {

namespace fs = std::filesystem;

// Read in binary, so the CR LF line ends are compared byte for byte.
std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ConfigurationReplace : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(root_ / "grabtune.cfg", std::ios::binary) << OLD;
        fs::permissions(root_ / "grabtune.cfg", fs::perms(0640));
        folder_.emplace(root_.string());
        dcf_directory = "/new/dcf/";
        grab_program_directory = "/new/grab/";
    }
    void TearDown() override {
        clear_file_faults();
        fs::remove_all(root_);
    }
    static fs::path made_root() {
        char pattern[] = "/tmp/gtcfgwXXXXXX";
        return fs::canonical(mkdtemp(pattern));
    }
    bool link_to(const std::string& target) {
        std::error_code failed;
        fs::create_symlink(target, config_file_path, failed);
        return !failed;
    }
    bool write_old(mode_t mode) {
        std::ofstream(config_file_path, std::ios::binary) << OLD;
        return ::chmod(config_file_path.c_str(), mode) == 0;
    }
    // What the folder holds: each name with its kind, its device number and
    // its contents, as a test compares them before and after.
    struct Entry {
        std::string name;
        mode_t mode;
        dev_t device;
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries() const {
        std::vector<Entry> list;
        for (const auto& entry : fs::directory_iterator(root_)) {
            struct stat info {};
            ::lstat(entry.path().c_str(), &info);
            list.push_back({entry.path().filename().string(), info.st_mode, info.st_rdev,
                            S_ISREG(info.st_mode) ? contents(entry.path()) : std::string()});
        }
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return list;
    }
    static constexpr const char* OLD = "/old/dcf/\r\n/old/grab/\r\n";
    static constexpr const char* NEW = "/new/dcf/\r\n/new/grab/\r\n";
    fs::path root_ = made_root();
    std::optional<test::ConfigurationFolder> folder_;
};

TEST_F(ConfigurationReplace, AFailingStepLeavesTheOldFileAndNoTemporaryFile) {
    for (FileOp op : {FileOp::create_temp, FileOp::write, FileOp::flush, FileOp::sync, FileOp::close,
                      FileOp::rename}) {
        clear_file_faults();
        inject_file_fault(op, 1, ENOSPC);
        write_configuration();
        EXPECT_EQ(contents(config_file_path), OLD) << static_cast<int>(op);
        // A single entry means the configuration file alone is left, with no temporary file beside
        // it.
        EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1) << static_cast<int>(op);
    }
    // With the fault gone the same call succeeds, which shows that the injected faults caused the
    // failures above.
    clear_file_faults();
    write_configuration();
    EXPECT_EQ(contents(config_file_path), NEW);
    EXPECT_EQ(fs::status(config_file_path).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(ConfigurationReplace, ALinkStaysALinkToTheNewContents) {
    // The configured path becomes a link to the real file. Renaming a new file onto the link
    // itself would replace it with a plain file and leave kept.cfg with the old contents.
    fs::rename(config_file_path, root_ / "kept.cfg");
    fs::create_symlink(root_ / "kept.cfg", config_file_path);
    write_configuration();
    EXPECT_TRUE(fs::is_symlink(config_file_path));
    EXPECT_EQ(contents(root_ / "kept.cfg"), NEW);
}

// At the end of its links the file is replaced only when it is a regular file
// this user may write: anything else is left exactly as it is (a FIFO is not
// even opened), and the line for the console says why nothing was saved.
TEST_F(ConfigurationReplace, OnlyARegularFileTheUserMayWriteIsReplaced) {
    const std::string node = (root_ / "null").string(), fifo = (root_ / "fifo").string();
    const struct {
        const char* what;
        std::function<bool()> make;  // false: this system does not let the test make it
        std::string reason;
    } cases[] = {
        {"a link to a device node",
         [&] { return ::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 && link_to(node); },
         node + " is not a regular file"},
        {"a link to a FIFO", [&] { return ::mkfifo(fifo.c_str(), 0666) == 0 && link_to(fifo); },
         fifo + " is not a regular file"},
        {"a FIFO", [&] { return ::mkfifo(config_file_path.c_str(), 0666) == 0; },
         config_file_path + " is not a regular file"},
        {"a folder", [&] { return fs::create_directory(config_file_path); },
         config_file_path + " is not a regular file"},
        {"a read-only file", [&] { return write_old(0444); }, config_file_path + " may not be written by this user"},
        {"a link without end", [&] { return link_to(config_file_path); },
         config_file_path + ": Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_);
        fs::create_directory(root_);
        if (!c.make()) {
            std::printf("not tried: %s (%s)\n", c.what, std::strerror(errno));
            continue;
        }
        const std::vector<Entry> before = entries();
        read_configuration();
        dcf_directory = "/new/dcf/";
        EXPECT_EQ(write_configuration(), " The configuration was not saved: " + c.reason + ".");
        EXPECT_EQ(entries(), before);
    }
}

// A file that is there but was not read at start-up is not overwritten with
// the defaults that took its place.
TEST_F(ConfigurationReplace, AFileThatCouldNotBeReadIsKept) {
    const std::string not_read =
        " The configuration was not saved: " + config_file_path + " could not be read at start-up (";
    inject_file_fault(FileOp::read, 1, EIO);
    read_configuration();
    clear_file_faults();
    EXPECT_EQ(write_configuration(), not_read + "Input/output error) and is kept as it is.");
    EXPECT_EQ(contents(config_file_path), OLD);

    // Unreadable (write permission only): as another user when the test runs
    // as root, whom permissions do not stop.
    fs::permissions(config_file_path, fs::perms(0200));
    const bool root = ::geteuid() == 0;
    if (root) {
        fs::permissions(root_, fs::perms(0755));
        ASSERT_EQ(::chown(config_file_path.c_str(), test::OWNER, test::OWNER), 0);
    }
    const int kept = test::in_child(
        [&] {
            read_configuration();
            return write_configuration() == not_read + "Permission denied) and is kept as it is." ? 0 : 1;
        },
        root ? std::optional(test::user(test::OWNER)) : std::nullopt);
    EXPECT_EQ(kept, 0);
    fs::permissions(config_file_path, fs::perms(0600));
    EXPECT_EQ(contents(config_file_path), OLD);
}

// Another user's file in a folder this user may write: renaming over it
// would work, but it is not this user's to replace.
TEST_F(ConfigurationReplace, AnotherUsersFileIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to act as another user";
    fs::permissions(root_, fs::perms(0777));
    fs::permissions(config_file_path, fs::perms(0644));
    const int kept = test::in_child(
        [&] {
            read_configuration();
            return write_configuration() ==
                           " The configuration was not saved: " + config_file_path + " may not be written by this user."
                       ? 0
                       : 1;
        },
        test::user(test::OWNER));
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(contents(config_file_path), OLD);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace grabtune
