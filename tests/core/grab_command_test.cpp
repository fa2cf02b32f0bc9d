#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/grab_command.hpp"

namespace grabtune {
namespace {

TEST(GrabCommand, ProgramAndDcfPathAreTwoWholeArguments) {
    std::vector<std::string> expected{"/opt/grab/snapimg.exe", "/home/me/my dcf; rm -rf x/CAM 1.dcf"};
    EXPECT_EQ(grab_arguments("/opt/grab/", "/home/me/my dcf; rm -rf x/", "CAM 1.dcf"), expected);
}

TEST(GrabCommand, RunsTheArgumentVectorWithoutAShell) {
    // The argument holds shell characters: with a shell between, the test
    // would see more than one argument or run "false".
    std::vector<std::string> argv{"/bin/sh", "-c", "test $# -eq 1 && test \"$1\" = 'a b;false|x'", "sh",
                                  "a b;false|x"};
    EXPECT_EQ(run_and_wait(argv), 0);
    EXPECT_EQ(run_and_wait({"/bin/sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(run_and_wait({"/nonexistent/snapimg.exe", "x.dcf"}), 127);
    EXPECT_EQ(run_and_wait({}), -1);
}

TEST(GrabCommand, CommandProcessorIsTheUsersShellElseSh) {
    const char* saved = std::getenv("SHELL");
    std::string keep = saved ? saved : "";
    setenv("SHELL", "/bin/zsh", 1);
    EXPECT_EQ(command_processor(), "/bin/zsh");
    setenv("SHELL", "", 1);
    EXPECT_EQ(command_processor(), "/bin/sh");
    unsetenv("SHELL");
    EXPECT_EQ(command_processor(), "/bin/sh");
    if (saved) setenv("SHELL", keep.c_str(), 1);
}

}  // namespace
}  // namespace grabtune
