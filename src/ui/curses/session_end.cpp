// The end of a session that the user did not choose: SIGHUP, SIGTERM or a
// terminal that went away. The handlers only note the signal; the work (the
// program's hook, giving the terminal back, the console lines) is done by
// whoever waits for input or for a child program next.
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

#include "ui/curses/curses_port.hpp"
#include "ui/terminal.hpp"

namespace grabtune::ui {

namespace {

volatile std::sig_atomic_t g_ending_signal = 0;
bool g_terminal_lost = false;
EndingHook g_hook;

void note_ending(int signal_number) {
    if (g_ending_signal == 0) g_ending_signal = signal_number;
}

// What the terminal reports at once: input, an end, or nothing (0).
short input_events() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) == 1 ? input.revents : 0;
}

bool terminal_gone() { return g_terminal_lost || (input_events() & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace

void catch_ending_signals() {
    for (int signal_number : {SIGHUP, SIGTERM}) catch_interrupting(signal_number, note_ending);
}

void note_terminal_lost() { g_terminal_lost = true; }

bool input_waiting() { return (input_events() & POLLIN) != 0; }

void set_ending_hook(EndingHook hook) { g_hook = std::move(hook); }

int ending_signal() { return g_ending_signal; }

void end_if_asked() {
    if (int signal_number = ending_signal()) end_session(signal_number);
    if (terminal_gone()) end_session(SIGHUP);
}

void end_session(int signal_number) {
    // Taken out first: whatever the hook does, it runs once.
    EndingHook hook = std::move(g_hook);
    g_hook = {};
    std::vector<std::string> lines;
    if (hook) lines = hook();
    screen_end();
    for (const std::string& line : lines) std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
    // The parent learns how the program ended, as from the signal's own
    // default action.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signal_number);
    sigprocmask(SIG_UNBLOCK, &pending, nullptr);
    std::raise(signal_number);
    _exit(128 + signal_number);
}

}  // namespace grabtune::ui
