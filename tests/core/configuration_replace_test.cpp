// Writing the configuration file back: the old file stays whole until the
// new one is complete, whichever step fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "model/file_ops.hpp"
#include "shell/configuration.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ConfigurationReplace : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gtcfgwXXXXXX";
        root_ = fs::canonical(mkdtemp(pattern));
        config_file_path = (root_ / "grabtune.cfg").string();
        std::ofstream(config_file_path, std::ios::binary) << OLD;
        fs::permissions(config_file_path, fs::perms(0640));
        dcf_directory = "/new/dcf/";
        grab_program_directory = "/new/grab/";
    }
    void TearDown() override {
        clear_file_faults();
        fs::remove_all(root_);
    }
    static constexpr const char* OLD = "/old/dcf/\r\n/old/grab/\r\n";
    static constexpr const char* NEW = "/new/dcf/\r\n/new/grab/\r\n";
    fs::path root_;
};

TEST_F(ConfigurationReplace, AFailingStepLeavesTheOldFileAndNoTemporaryFile) {
    for (FileOp op : {FileOp::create_temp, FileOp::write, FileOp::flush, FileOp::sync, FileOp::close,
                      FileOp::rename}) {
        clear_file_faults();
        inject_file_fault(op, 1, ENOSPC);
        write_configuration();
        EXPECT_EQ(contents(config_file_path), OLD) << static_cast<int>(op);
        EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1) << static_cast<int>(op);
    }
    clear_file_faults();
    write_configuration();
    EXPECT_EQ(contents(config_file_path), NEW);
    EXPECT_EQ(fs::status(config_file_path).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(ConfigurationReplace, ALinkStaysALinkToTheNewContents) {
    fs::rename(config_file_path, root_ / "kept.cfg");
    fs::create_symlink(root_ / "kept.cfg", config_file_path);
    write_configuration();
    EXPECT_TRUE(fs::is_symlink(config_file_path));
    EXPECT_EQ(contents(root_ / "kept.cfg"), NEW);
}

}  // namespace
}  // namespace grabtune
