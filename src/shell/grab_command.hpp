// The grab test's programs: the digitizer's example grab program, run with
// a DCF path as its single argument, and the command processor the user
// looks at the result in. Both run directly from an argument vector, never
// through a shell, so blanks or shell characters in a path reach the program
// as part of one argument and run nothing else.
#pragma once

#include <string>
#include <vector>

namespace grabtune {

inline constexpr const char* GRAB_PROGRAM_NAME = "snapimg.exe";
inline constexpr const char* GRAB_RETURN_PROMPT = "Type EXIT to return to Grabtune ...";

// The program's file: `program_directory` (normalised, ending with "/")
// followed by GRAB_PROGRAM_NAME.
std::string grab_program_path(const std::string& program_directory);

// The argument vector of the grab: the program's path, then the DCF's path
// (`dcf_directory`, normalised, followed by `dcf_name`).
std::vector<std::string> grab_arguments(const std::string& program_directory,
                                        const std::string& dcf_directory, const std::string& dcf_name);

// The user's command processor: $SHELL when set and not empty, else /bin/sh.
std::string command_processor();

// Runs argv[0] (a path, no search) with `argv` and waits for it. The caller
// keeps interrupt and quit keys away from itself meanwhile, the child gets
// the default handling of every signal. Returns the exit status, 128 + the
// signal number when the child was killed, 127 when the file could not be
// executed (the reason goes to standard error), or -1 when no child could
// be made.
int run_and_wait(const std::vector<std::string>& argv);

}  // namespace grabtune
