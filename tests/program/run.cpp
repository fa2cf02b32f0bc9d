/*
 * Runs child programs for tests, gathers their results and keeps scratch directories. run_program
 * spawns with three pipes and lets exchange pump them and reap the child, so a finished result
 * comes back from one call. start_program forks instead, applies resource limits before exec and
 * returns a process id that wait_program later polls and reaps. Both take their environment from
 * child_environment and leave SIGPIPE ignored in the calling process, while the child gets the
 * default action back.
 */
#include "run.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace grabtune::harness {

namespace {

using Clock = std::chrono::steady_clock;

// Variables a child gets even from the small environment: without PATH a
// program cannot start others, and sanitizer options must reach every program
// of a sanitized build.
constexpr const char* kPassedThrough[] = {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                                          "LSAN_OPTIONS", "TMPDIR"};

Environment parent_environment(bool inherit) {
    Environment result;
    if (inherit) {
        for (char** e = environ; *e; ++e) {
            const char* eq = std::strchr(*e, '=');
            // Splits at the first '=', so "A=b=c" gives A the value "b=c"; an entry without '=' is
            // skipped.
            if (eq) result[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
        }
        return result;
    }
    for (const char* name : kPassedThrough)
        if (const char* value = std::getenv(name)) result[name] = value;
    // Only an unset PATH gets this fallback; one that is set but empty is kept.
    if (!result.count("PATH")) result["PATH"] = "/usr/local/bin:/usr/bin:/bin";
    return result;
}

// Owns a pipe end; closes it once.
struct Fd {
    // -1 means closed or never opened; close() returns to it, so an explicit close followed by the
    // destructor is harmless.
    int fd = -1;
    ~Fd() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

bool make_pipe(Fd& read_end, Fd& write_end) {
    int fds[2];
    // Close-on-exec keeps the child from inheriting the parent's ends. Holding the write end of
    // its own input, it would never see end of file. The copies made by dup2 do not carry the
    // flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read_end.fd = fds[0];
    write_end.fd = fds[1];
    return true;
}

// The pointers refer into `strings`, which must stay alive and unchanged until exec; the final
// null ends the array.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

void ignore_sigpipe_once() {
    // Writing standard input to a program that has already exited must give
    // EPIPE, not end the test process.
    static const bool done = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

// Reads what is available on `fd` into `sink`; closes it at end of file.
void drain(Fd& fd, std::string& sink) {
    char buffer[4096];
    // One read per call, made after poll reported the descriptor, so it does not block; anything
    // beyond 4096 bytes waits for the next round.
    ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
    if (n > 0)
        sink.append(buffer, static_cast<size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        fd.close();
}

struct Pipes {
    Fd in_read, in_write, out_read, out_write, err_read, err_write;
};

// Feeds standard input and collects both outputs until the program has
// closed them (or exited and left them to a child for `grace`), or time is up.
void exchange(pid_t pid, Pipes& p, const RunOptions& options, RunResult& result, int& status) {
    rusage usage {};
    size_t written = 0;
    const auto deadline = Clock::now() + options.timeout;
    auto exited_at = Clock::time_point::max();
    bool exited = false;
    if (options.stdin_text.empty()) p.in_write.close();
    while (p.out_read.fd >= 0 || p.err_read.fd >= 0 || !exited) {
        // wait4 also delivers the resource usage. Once it has reaped the child, `exited` prevents
        // a second wait on that id.
        if (!exited && wait4(pid, &status, WNOHANG, &usage) == pid) {
            exited = true;
            exited_at = Clock::now();
        }
        const auto now = Clock::now();
        // A grandchild may still hold the output pipes open, so end of file might not come;
        // reading stops 200 ms after the exit was noticed.
        if (exited && now - exited_at > std::chrono::milliseconds(200)) break;
        if (now >= deadline) {
            result.timed_out = true;
            break;
        }
        // Closed ends are -1 here, which poll skips, leaving their revents at 0.
        pollfd fds[3] = {{p.out_read.fd, POLLIN, 0}, {p.err_read.fd, POLLIN, 0},
                         {p.in_write.fd, POLLOUT, 0}};
        // The child's exit does not wake poll, so the 20 ms limit brings the loop back to wait4.
        if (poll(fds, 3, 20) < 0 && errno != EINTR) break;
        if (fds[0].revents) drain(p.out_read, result.out);
        if (fds[1].revents) drain(p.err_read, result.err);
        if (fds[2].revents) {
            // A write may be partial: if the pipe takes 65536 of 100000 bytes, the next one starts
            // at offset 65536 with 34464 left.
            ssize_t n = ::write(p.in_write.fd, options.stdin_text.data() + written,
                                options.stdin_text.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n < 0 && errno != EINTR && errno != EAGAIN) p.in_write.close();
            // Closing after the last byte gives the program its end of input.
            if (written == options.stdin_text.size()) p.in_write.close();
        }
    }
    if (!exited) {
        // Killing first lets the blocking wait4 below return; that call reaps the child and fills
        // `usage`.
        if (result.timed_out) kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    result.peak_memory_kib = usage.ru_maxrss;
}

}  // namespace

int decode_wait_status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::vector<std::string> child_environment(const Environment& env, bool inherit,
                                           const Environment& defaults) {
    Environment all = parent_environment(inherit);
    // Assignment replaces earlier values, so each name appears once in the result and `env` wins.
    for (const auto& [name, value] : defaults) all[name] = value;
    for (const auto& [name, value] : env) all[name] = value;
    std::vector<std::string> result;
    for (const auto& [name, value] : all) result.push_back(name + "=" + value);
    return result;
}

RunResult run_program(const RunOptions& options) {
    RunResult result;
    if (options.argv.empty()) {
        result.err = "run_program: empty argument vector";
        return result;
    }
    ignore_sigpipe_once();
    Pipes p;
    if (!make_pipe(p.in_read, p.in_write) || !make_pipe(p.out_read, p.out_write) ||
        !make_pipe(p.err_read, p.err_write)) {
        result.err = std::string("run_program: pipe: ") + std::strerror(errno);
        return result;
    }
    // With a blocking write, a large input could deadlock: the parent stuck writing while the
    // child is stuck on a full output pipe.
    fcntl(p.in_write.fd, F_SETFL, O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, options.stdin_fd >= 0 ? options.stdin_fd : p.in_read.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, p.out_write.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, p.err_write.fd, 2);
    // The directory changes before exec, so a relative argv[0] is looked up from `cwd`.
    if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

    std::vector<std::string> args = options.argv;
    std::vector<std::string> envs = child_environment(options.env, options.inherit_environment);
    std::vector<char*> argv = c_strings(args), envp = c_strings(envs);
    // The test process ignores SIGPIPE; the program gets the usual default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The signal set counts only with this flag; an ignored signal stays ignored across exec.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must drop the child's ends: while it held the output write ends, drain would
    // never see end of file.
    p.in_read.close();
    p.out_write.close();
    p.err_write.close();
    if (rc != 0) {
        // posix_spawn returns the error number itself, so `rc` is used and not errno.
        result.err = "run_program: cannot start " + options.argv[0] + ": " + std::strerror(rc);
        return result;
    }
    int status = 0;
    exchange(pid, p, options, result, status);
    result.exit_status = result.timed_out ? -1 : decode_wait_status(status);
    return result;
}

pid_t start_program(const StartOptions& options) {
    if (options.argv.empty()) return -1;
    ignore_sigpipe_once();
    // All strings and arrays are built before fork, because allocating memory in the child is not
    // async-signal-safe.
    std::vector<std::string> args = options.argv;
    std::vector<std::string> envs = child_environment({}, false);
    std::vector<char*> argv = c_strings(args), envp = c_strings(envs);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // In the child: only async-signal-safe calls until exec.
    if (options.stdin_fd >= 0) dup2(options.stdin_fd, 0);
    if (!options.output.empty()) {
        // Opened before chdir, so a relative output path is taken from the test's directory,
        // unlike argv[0].
        const int out = open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0) _exit(127);
        dup2(out, 1);
        dup2(out, 2);
    }
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
    for (const ResourceLimit& limit : options.limits) {
        const rlimit value{limit.value, limit.value};
        if (setrlimit(limit.resource, &value) != 0) _exit(127);
    }
    signal(SIGPIPE, SIG_DFL);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails; _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
}

int wait_program(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
        // Checked only after waitpid found the program still running, so even a zero timeout
        // returns the status of one that has ended.
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(5000);
    }
    return ended == pid ? decode_wait_status(status) : -1;
}

ScratchDir::ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/grabtune-test-XXXXXX";
    // mkdtemp fills in the X's in place. On failure path_ stays empty, and the destructor then
    // removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::file(const std::string& name) const { return path_ + "/" + name; }

bool ScratchDir::write_file(const std::string& name, const std::string& content) const {
    const std::filesystem::path target = file(name);
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing before the test brings out write errors that would otherwise surface unseen when
    // the stream is destroyed.
    return static_cast<bool>(out.flush());
}

std::string file_contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ScratchDir::read_file(const std::string& name) const { return file_contents(file(name)); }

bool ScratchDir::exists(const std::string& name) const {
    std::error_code ignored;
    return std::filesystem::exists(file(name), ignored);
}

}  // namespace grabtune::harness
