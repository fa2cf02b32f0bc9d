/*
 * Runs a child program by fork and exec, waits for it, and afterwards rebuilds the menu's screen.
 * The caller suspends the screen first, calls run_program once or several times, then calls
 * restore_screen_after_program.
 */
#include "shell/screens/programs.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/screens/menu_functions.hpp"
#include "shell/screens/status_window.hpp"
#include "ui/screen.hpp"
#include "ui/terminal.hpp"

namespace grabtune {

std::string command_processor() {
    const char* shell = std::getenv("SHELL");
    // An empty SHELL counts as unset.
    return shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh";
}

int run_program(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // Text still buffered would otherwise appear after the child's output.
    std::fflush(stdout);
    // As while a command processor runs a command: the keyboard's signals are
    // for the child, not for the program waiting for it.
    struct sigaction ignore {}, old_interrupt {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);
    pid_t child = fork();
    if (child == 0) {
        // Ignored signals stay ignored across exec, so the child must reset them before it.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        if (std::strchr(arguments[0], '/')) execv(arguments[0], arguments.data());
        else execvp(arguments[0], arguments.data());
        std::fprintf(stderr, "Cannot run %s: %s\n", arguments[0], std::strerror(errno));
        _exit(127);
    }
    int status = -1;
    if (child > 0)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    // This is the raw wait status: on Linux an exit code of 3 arrives as 768.
    return child > 0 ? status : -1;
}

void restore_screen_after_program() {
    ui::screen_resume();
    ui::screen_restore(screen_image());
    // Comes last because the restored picture covers the whole screen.
    status_window_update(5);
}

}  // namespace grabtune
