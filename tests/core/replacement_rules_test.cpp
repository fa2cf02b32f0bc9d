// The rules every writer shares (files/replacement.hpp), through the DCF save
// and the configuration file: links in shared sticky folders are followed as
// the kernel would, a replaced file keeps its owner and group as far as the
// user saving may give them, and a file-size limit is a failed save. The
// cases of other users run where the tests run as root.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "configuration_folder.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "model/file_ops.hpp"
#include "shell/configuration.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {
namespace {

using namespace dcf_test;
using namespace test;
namespace fs = std::filesystem;

#define SKIP_UNLESS_ROOT()                                                                 \
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to act as other users"

struct stat status_of(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// A folder the other users may pass through, with a folder `shared` (as
// /tmp is: world-writable and sticky, or as a case sets it) holding a link
// cam.dcf to `open/cam.dcf`, in a folder any user may write.
struct SharedFolder {
    ScratchDirectory dir;
    const std::string shared = dir.file("shared"), link = dir.file("shared/cam.dcf");
    const std::string target = dir.file("open/cam.dcf");

    SharedFolder(mode_t mode, uid_t folder_owner, uid_t link_owner) {
        ::chmod(dir.path.c_str(), 0755);
        fs::create_directory(shared);
        fs::create_directory(dir.file("open"));
        ::chmod(dir.file("open").c_str(), 0777);
        fs::create_symlink(target, link);
        EXPECT_EQ(::lchown(link.c_str(), link_owner, link_owner), 0);
        EXPECT_EQ(::chown(shared.c_str(), folder_owner, folder_owner), 0);
        ::chmod(shared.c_str(), mode);
    }
};

// The kernel's rule for protected links: in a world-writable sticky folder
// a link is followed only when it belongs to the user saving or to the
// folder's owner. Otherwise root would write where another user's link
// points, such as a file only root may write.
TEST(ReplacementRules, ALinkInASharedStickyFolderIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
    SKIP_UNLESS_ROOT();
    const struct {
        const char* what;
        mode_t folder_mode;
        uid_t folder_owner, link_owner, saver;
        bool followed;
    } cases[] = {
        {"another user's link, saved by root", 01777, 0, STRANGER, 0, false},
        {"another user's link, saved by a user", 01777, 0, STRANGER, COLLEAGUE, false},
        {"the saver's own link", 01777, 0, COLLEAGUE, COLLEAGUE, true},
        {"the folder owner's link", 01777, OWNER, OWNER, 0, true},
        {"a folder that is not sticky", 00777, 0, STRANGER, 0, true},
        {"a sticky folder only its group may write", 01775, 0, STRANGER, 0, true},
    };
    const ProductModel model = make_model();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder folder(c.folder_mode, c.folder_owner, c.link_owner);
        const int saved = in_child([&] { return save_dcf(model, folder.link) == 0 ? 0 : 1; }, user(c.saver));
        EXPECT_EQ(saved, c.followed ? 0 : 1);
        EXPECT_EQ(fs::exists(folder.target), c.followed);
        EXPECT_TRUE(fs::is_symlink(folder.link));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.shared), fs::directory_iterator()), 1);
    }
    // The refusal's status, and the configuration file under the same rule.
    SharedFolder folder(01777, 0, STRANGER);
    EXPECT_EQ(save_dcf(model, folder.link), ST_REPLACE_FAILED);
    EXPECT_EQ(last_file_error(), EACCES);
    const std::string planted = folder.shared + "/grabtune.cfg";
    fs::create_symlink(folder.target, planted);
    ASSERT_EQ(::lchown(planted.c_str(), STRANGER, STRANGER), 0);
    ConfigurationFolder configuration(folder.shared);
    EXPECT_EQ(write_configuration(),
              " The configuration was not saved: " + planted + " is a link that another user made in a shared folder.");
    EXPECT_FALSE(fs::exists(folder.target));
}

// Root's save does not take a user's file away from that user, and a
// colleague's save in a shared group folder keeps the file the group's, so
// that its owner may still save it.
TEST(ReplacementRules, AReplacedFileKeepsItsOwnerAndItsGroupAsFarAsTheSaverMayGiveThem) {
    SKIP_UNLESS_ROOT();
    ScratchDirectory dir;
    ::chmod(dir.path.c_str(), 0755);
    ProductModel model = make_model();
    const std::string own = dir.file("own.dcf"), configuration = dir.file("grabtune.cfg");
    ASSERT_EQ(save_dcf(model, own), 0u);
    write_file(configuration, "/dcf/\r\n/dcf/\r\n");
    ConfigurationFolder folder(dir.path);
    for (const std::string& path : {own, configuration}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(::chown(path.c_str(), OWNER, OWNER), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    }
    model.registers[0].value = 0x55;
    EXPECT_EQ(save_dcf(model, own), 0u);
    dcf_directory = "/other/";
    EXPECT_EQ(write_configuration(), "");
    for (const std::string& path : {own, configuration}) {
        SCOPED_TRACE(path);
        const struct stat info = status_of(path);
        EXPECT_EQ(info.st_uid, OWNER);
        EXPECT_EQ(info.st_gid, OWNER);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_NE(read_file(configuration).find("/other/"), std::string::npos);

    const std::string team = dir.file("team"), shared = dir.file("team/cam.dcf");
    fs::create_directory(team);
    ASSERT_EQ(::chown(team.c_str(), OWNER, TEAM), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    ASSERT_EQ(save_dcf(model, shared), 0u);
    ASSERT_EQ(::chown(shared.c_str(), OWNER, TEAM), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    auto save = [&] { return save_dcf(model, shared) == 0 ? 0 : 1; };
    EXPECT_EQ(in_child(save, user(COLLEAGUE, {TEAM})), 0);
    EXPECT_EQ(status_of(shared).st_uid, COLLEAGUE);  // only root may give a file away
    EXPECT_EQ(status_of(shared).st_gid, TEAM);
    EXPECT_EQ(status_of(shared).st_mode & 07777, 0664u);
    EXPECT_EQ(in_child(save, user(OWNER, {TEAM})), 0);
    EXPECT_EQ(status_of(shared).st_gid, TEAM);
}

// Under a file-size limit a save fails as on a full disk, with EFBIG: no
// SIGXFSZ ends the program with its temporary file left, and the old file
// stays as it was.
TEST(ReplacementRules, AFileSizeLimitIsAFailedSave) {
    ScratchDirectory dir;
    const ProductModel model = make_model();
    const std::string old = dir.file("old.dcf"), configuration = dir.file("grabtune.cfg");
    ASSERT_EQ(save_dcf(model, old), 0u);
    write_file(configuration, "/old/\r\n/old/\r\n");
    const std::string old_content = read_file(old);
    const int result = in_child([&] {
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        const bool new_failed = save_dcf(model, dir.file("new.dcf")) == ST_OPEN_FAILED && last_file_error() == EFBIG;
        const bool replace_failed = save_dcf(model, old) == ST_REPLACE_FAILED && last_file_error() == EFBIG;
        ConfigurationFolder folder(dir.path);
        dcf_directory = grab_program_directory = "/a/longer/directory/";
        const bool configuration_failed =
            write_configuration() == " The configuration was not saved: " + configuration + ": File too large.";
        return new_failed && replace_failed && configuration_failed ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "-1: ended by a signal";
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"grabtune.cfg", "old.dcf"}));
    EXPECT_EQ(read_file(old), old_content);
    EXPECT_EQ(read_file(configuration), "/old/\r\n/old/\r\n");
}

}  // namespace
}  // namespace grabtune
