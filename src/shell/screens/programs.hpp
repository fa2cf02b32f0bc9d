// Running other programs with the terminal handed over: the command
// processor for the shell and, later, the example grab program.
#pragma once

#include <string>
#include <vector>

namespace grabtune {

// $SHELL, else /bin/sh.
std::string command_processor();
// Printed before the command processor runs for the user. The shell's
// command is lower case: "EXIT" is no command there.
inline constexpr const char* SHELL_RETURN_TEXT = "Type exit to return to Grabtune ...";
// Runs argv[0] (searched in PATH when it holds no "/") with the arguments,
// without a shell, and waits for it. The caller hands the terminal over
// first (ui::screen_suspend). Returns the wait status, or -1 when the
// program could not be started. A SIGHUP or SIGTERM meanwhile goes on to the
// program, and the session ends (ui::end_session) once it has ended, or been
// killed after its moment to; so it does when the terminal went away while
// it ran.
int run_program(const std::vector<std::string>& argv);
// Takes the terminal back after a program ran: the saved screen image and
// the status window on top.
void restore_screen_after_program();

}  // namespace grabtune
