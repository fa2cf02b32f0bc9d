#include "shell/screens/programs.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/screens/menu_functions.hpp"
#include "shell/screens/status_window.hpp"
#include "ui/screen.hpp"
#include "ui/terminal.hpp"

namespace grabtune {

namespace {

// How long a child has to end after an ending signal was passed on to it;
// one that takes no notice of it (an interactive shell ignores SIGTERM) is
// killed then, rather than left running without the program that started
// it.
constexpr std::chrono::milliseconds CHILD_ENDING_TIME{500};

timespec as_timespec(std::chrono::nanoseconds time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    return timespec{static_cast<std::time_t>(seconds.count()), static_cast<long>((time - seconds).count())};
}

// The signals the wait for a child takes in itself: they are blocked from
// before the fork, so none comes between a look at the flag and the wait,
// nor reaches the child before it runs its program.
sigset_t child_wait_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal_number : {SIGCHLD, SIGHUP, SIGTERM}) sigaddset(&signals, signal_number);
    return signals;
}

// Waits for `child` (child_wait_signals() blocked) and returns the ending
// signal (SIGHUP, SIGTERM) that came meanwhile, or before, or 0. That signal
// goes on to the child, which then has CHILD_ENDING_TIME to end before it is
// killed.
int wait_for_child(pid_t child, int& status) {
    const sigset_t waited = child_wait_signals();
    int ending = ui::ending_signal();
    std::optional<std::chrono::steady_clock::time_point> deadline;
    for (;;) {
        if (ending != 0 && !deadline) {
            kill(child, ending);
            deadline = std::chrono::steady_clock::now() + CHILD_ENDING_TIME;
        }
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) break;
        int signal_number = 0;
        if (deadline) {
            const auto left = *deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::nanoseconds::zero()) break;
            const timespec wait = as_timespec(left);
            signal_number = sigtimedwait(&waited, nullptr, &wait);
        } else {
            signal_number = sigwaitinfo(&waited, nullptr);
        }
        if (ending == 0 && (signal_number == SIGHUP || signal_number == SIGTERM)) ending = signal_number;
    }
    if (deadline && waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return ending;
}

// A child that made its own process group the terminal's foreground (an
// interactive shell does) and ended without handing it back, killed say,
// leaves the program in the background, where taking the terminal back
// would stop it (SIGTTOU). The program takes the foreground back, as a
// shell does after a job, when it had it before the child.
void take_back_foreground(bool had_it) {
    const pid_t group = getpgrp();
    if (!had_it || tcgetpgrp(STDIN_FILENO) == group) return;
    struct sigaction ignore {}, old_stop {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTTOU, &ignore, &old_stop);
    tcsetpgrp(STDIN_FILENO, group);
    sigaction(SIGTTOU, &old_stop, nullptr);
}

}  // namespace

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
    std::fflush(stdout);
    // As while a command processor runs a command: the keyboard's signals are
    // for the child, not for the program waiting for it.
    struct sigaction ignore {}, old_interrupt {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);
    const sigset_t waited = child_wait_signals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &waited, &previous);
    const bool foreground = tcgetpgrp(STDIN_FILENO) == getpgrp();
    pid_t child = fork();
    if (child == 0) {
        for (int signal_number : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) std::signal(signal_number, SIG_DFL);
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (std::strchr(arguments[0], '/')) execv(arguments[0], arguments.data());
        else execvp(arguments[0], arguments.data());
        std::fprintf(stderr, "Cannot run %s: %s\n", arguments[0], std::strerror(errno));
        _exit(127);
    }
    int status = -1;
    const int ending = child > 0 ? wait_for_child(child, status) : 0;
    take_back_foreground(foreground);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    // Nobody is left to type to a program started next (the grab test's
    // command processor), nor to see the screen.
    if (ending != 0) ui::end_session(ending);
    ui::end_if_asked();
    return child > 0 ? status : -1;
}

void restore_screen_after_program() {
    ui::screen_resume();
    ui::screen_restore(screen_image());
    // Comes last because the restored picture covers the whole screen.
    status_window_update(5);
}

}  // namespace grabtune
