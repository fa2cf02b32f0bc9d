/*
 * Checks where the shell finds its configuration file, how the two folders in it are read and
 * written, and how the paths and messages built from file names look. The configuration functions
 * take no paths: read_configuration() fills the shared strings config_file_path, dcf_directory and
 * grab_program_directory from the environment and the file, and write_configuration() puts the two
 * folders back. The tests therefore set the environment first, then read, then compare those
 * strings. Tests that touch the disk, the environment or the current directory use the ShellFiles
 * fixture; the others pass everything as arguments.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "shell/configuration.hpp"
#include "shell/paths.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {
namespace {

namespace fs = std::filesystem;

// The grab program's folder without a configuration line: the folder of the
// running program when snapimg.exe is there, as it is beside these tests.
const std::string GRAB_PROGRAM_DEFAULT = fs::canonical(GRABTUNE_BUILD_DIR).string();

// A scratch directory that is also the current directory while the test
// runs, with XDG_CONFIG_HOME and HOME pointing where the test wants.
class ShellFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/gtcfgXXXXXX";
        // The path is resolved because the tests compare it with folders derived from the current
        // directory, which would differ if /tmp were a link.
        root_ = fs::canonical(mkdtemp(pattern));
        old_cwd_ = fs::current_path();
        fs::current_path(root_);
        // Both variables are saved before a test body can change them, since the environment
        // belongs to the whole process.
        save("XDG_CONFIG_HOME");
        save("HOME");
    }
    // Leaves the scratch directory before removing it, so that the process is never left in a
    // deleted folder.
    void TearDown() override {
        fs::current_path(old_cwd_);
        fs::remove_all(root_);
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    // Copies the value, as a later setenv or unsetenv may invalidate getenv's pointer. An unset
    // variable is kept as nullopt, apart from an empty one, so that TearDown can unset it again.
    void save(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // Binary mode keeps the "\r\n" line ends for comparison; a file that can't be opened reads as
    // an empty string.
    static std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    fs::path root_;
    fs::path old_cwd_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An empty or relative XDG_CONFIG_HOME counts as unset and HOME is used; with HOME also unset or
// empty the result is the marker "no_path".
TEST(ConfigurationPath, XdgThenHomeThenNone) {
    EXPECT_EQ(configuration_path("/x/cfg", "/home/u"), "/x/cfg/grabtune.cfg");
    EXPECT_EQ(configuration_path(nullptr, "/home/u"), "/home/u/.config/grabtune.cfg");
    EXPECT_EQ(configuration_path("", "/home/u"), "/home/u/.config/grabtune.cfg");
    EXPECT_EQ(configuration_path("relative", "/home/u"), "/home/u/.config/grabtune.cfg");
    EXPECT_EQ(configuration_path(nullptr, nullptr), "no_path");
    EXPECT_EQ(configuration_path(nullptr, ""), "no_path");
}

TEST_F(ShellFiles, ConfigurationWrittenIsReadBackCreatingItsDirectory) {
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", root_.c_str(), 1);
    // With no file yet, both folders get their defaults, the DCF folder being the current
    // directory. The read also sets the path for the write below.
    read_configuration();
    EXPECT_EQ(config_file_path, (root_ / ".config/grabtune.cfg").string());
    EXPECT_EQ(dcf_directory, root_.string());
    EXPECT_EQ(grab_program_directory, GRAB_PROGRAM_DEFAULT);
    dcf_directory = "/data/dcf/";
    grab_program_directory = "/opt/grab/";
    write_configuration();
    EXPECT_EQ(read(root_ / ".config/grabtune.cfg"), "/data/dcf/\r\n/opt/grab/\r\n");
    // Emptied so that the values expected below can come only from the file.
    dcf_directory = grab_program_directory = "";
    read_configuration();
    EXPECT_EQ(dcf_directory, "/data/dcf/");
    EXPECT_EQ(grab_program_directory, "/opt/grab/");
}

TEST_F(ShellFiles, MissingLinesBecomeTheirDefaults) {
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    std::ofstream(root_ / "grabtune.cfg", std::ios::binary) << "/only/dcf/\r\n";
    read_configuration();
    EXPECT_EQ(dcf_directory, "/only/dcf/");
    EXPECT_EQ(grab_program_directory, GRAB_PROGRAM_DEFAULT);
    // One slash and 254 letters make 255 characters, the longest line accepted. The extra "d"
    // further down makes 256; then the valid "/g/" after it isn't read either, and both folders
    // fall back to their defaults.
    const std::string longest = "/" + std::string(254, 'd');  // as long as a dialog's path field holds
    std::ofstream(root_ / "grabtune.cfg", std::ios::binary) << longest << "\r\n/g/\r\n";
    read_configuration();
    EXPECT_EQ(dcf_directory, longest);
    EXPECT_EQ(grab_program_directory, "/g/");
    std::ofstream(root_ / "grabtune.cfg", std::ios::binary) << longest << "d\r\n/g/\r\n";
    read_configuration();  // a line too long stops the reading
    EXPECT_EQ(dcf_directory, root_.string());
    EXPECT_EQ(grab_program_directory, GRAB_PROGRAM_DEFAULT);
}

TEST_F(ShellFiles, WithoutAPathNothingIsWritten) {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    read_configuration();
    EXPECT_EQ(config_file_path, "no_path");
    write_configuration();
    // "no_path" is also a usable relative name, so a write that took it literally would leave a
    // file in the scratch directory.
    EXPECT_FALSE(fs::exists("no_path"));
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(ShellFiles, DesktopFileIsLookedForHereThenInUtil) {
    // These tests run from the build folder: its link to the checkout's data/
    // stands in for the installed folder.
    EXPECT_EQ(find_desktop_file(), fs::canonical(GRABTUNE_BUILD_DIR).string() + "/share/grabtune/desktop.vvd");
    // The places are tried here from the last choice to the first: each file added takes
    // precedence over the one found before.
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "util");
    fs::current_path(root_ / "work");
    std::ofstream(root_ / "util/desktop.vvd") << "x";
    EXPECT_EQ(find_desktop_file(), "../util/desktop.vvd");
    std::ofstream(root_ / "work/desktop.vvd") << "x";
    EXPECT_EQ(find_desktop_file(), "desktop.vvd");
}

// ENOENT alone doesn't say whether the file or its folder is missing, so the message depends on
// whether the parent is a directory. A bare name has the current directory as its parent, and
// "plain" is a file, so a path through it is not found.
TEST_F(ShellFiles, FileAccessMessagesTellMissingFilesFromMissingDirectories) {
    fs::create_directories(root_ / "dcf");
    std::ofstream(root_ / "plain") << "x";
    const std::string dir = root_.string();
    EXPECT_EQ(file_access_message(ENOENT, dir + "/dcf/CAM1.DCF"), " Error access file: File not found.  ");
    EXPECT_EQ(file_access_message(ENOENT, "CAM1.DCF"), " Error access file: File not found.  ");
    EXPECT_EQ(file_access_message(ENOENT, dir + "/nodir/CAM1.DCF"), " Error access file: Path not found.  ");
    EXPECT_EQ(file_access_message(ENOENT, dir + "/plain/CAM1.DCF"), " Error access file: Path not found.  ");
    EXPECT_EQ(file_access_message(ENOTDIR, dir + "/plain/x"), " Error access file: Path not found.  ");
    EXPECT_EQ(file_access_message(EACCES, dir + "/dcf/x"), " Error access file: Error occurred.  ");
}

// The list's folder is put before a relative name; an absolute name, or a list without a folder,
// leaves the name unchanged.
TEST(ShellPaths, ListedProductsAreRelativeToTheListsFolder) {
    const struct {
        const char* list;
        const char* file;
        const char* path;
    } cases[] = {
        {"inf_list.doc", "kestrel_m.inf", "kestrel_m.inf"},
        {"inf_list.doc", "../cards/a.inf", "../cards/a.inf"},
        {"/usr/share/grabtune/inf_list.doc", "kestrel_m.inf", "/usr/share/grabtune/kestrel_m.inf"},
        {"/usr/share/grabtune/inf_list.doc", "sub/a.inf", "/usr/share/grabtune/sub/a.inf"},
        {"/usr/share/grabtune/inf_list.doc", "/opt/cards/a.inf", "/opt/cards/a.inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(listed_product_path(c.list, c.file), c.path) << c.list << " " << c.file;
}

TEST(ShellPaths, FileNamePartAndTheSwitch) {
    EXPECT_EQ(file_name_part("/dcf/CAM1.DCF"), "CAM1.DCF");
    EXPECT_EQ(file_name_part("CAM1.DCF"), "CAM1.DCF");
    EXPECT_EQ(file_name_part("dir/"), "");
    const char* one[] = {"grabtune", "-hwreg"};
    const char* upper[] = {"grabtune", "-HWREG"};
    const char* second[] = {"grabtune", "x", "-hwreg"};
    EXPECT_TRUE(hwreg_switch(2, one));
    EXPECT_FALSE(hwreg_switch(2, upper));
    EXPECT_FALSE(hwreg_switch(3, second));
    // The array holds the switch, but a count of 1 covers the program name alone, so it must not
    // be looked at.
    EXPECT_FALSE(hwreg_switch(1, one));
}

}  // namespace
}  // namespace grabtune
