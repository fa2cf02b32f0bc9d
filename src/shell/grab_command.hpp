// The grab test's command: the digitizer's example grab program with the
// path of the DCF to test as its single argument. It is an argument vector
// run without a shell (see shell/screens/programs.hpp), so blanks or shell
// characters in a path reach the program as part of one argument and run
// nothing else.
#pragma once

#include <string>
#include <vector>

namespace grabtune {

inline constexpr const char* GRAB_PROGRAM_NAME = "snapimg.exe";

// The program's file: `program_directory` (normalised, ending with "/")
// followed by GRAB_PROGRAM_NAME.
std::string grab_program_path(const std::string& program_directory);

// The argument vector of the grab: the program's path, then the DCF's path
// (`dcf_directory`, normalised, followed by `dcf_name`), preceded by "./"
// when it would begin with "-".
std::vector<std::string> grab_arguments(const std::string& program_directory,
                                        const std::string& dcf_directory, const std::string& dcf_name);

}  // namespace grabtune
