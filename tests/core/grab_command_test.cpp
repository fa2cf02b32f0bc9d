/*
 * Checks the argument list for starting the grab program: both paths stay whole arguments, blanks
 * and semicolons included, and a DCF path that would begin with a dash gets "./" in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/grab_command.hpp"

namespace grabtune {
namespace {

TEST(GrabCommand, ProgramAndDcfPathAreTwoWholeArguments) {
    std::vector<std::string> expected{"/opt/grab/snapimg.exe", "/home/me/my dcf; rm -rf x/CAM 1.dcf"};
    EXPECT_EQ(grab_arguments("/opt/grab/", "/home/me/my dcf; rm -rf x/", "CAM 1.dcf"), expected);
}

TEST(GrabCommand, ADcfPathBeginningWithADashIsNoOption) {
    EXPECT_EQ(grab_arguments("/g/", "-x/", "cam.dcf")[1], "./-x/cam.dcf");
    EXPECT_EQ(grab_arguments("/g/", "", "-cam.dcf")[1], "./-cam.dcf");
    EXPECT_EQ(grab_arguments("/g/", "x/", "-cam.dcf")[1], "x/-cam.dcf");
}

}  // namespace
}  // namespace grabtune
