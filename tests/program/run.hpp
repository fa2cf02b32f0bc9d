// Running a program without a terminal, as a script would: from an argument
// vector (no shell), in a chosen directory and environment, with optional
// standard input; its exit status, standard output and standard error are
// captured.
//
//   RunResult r = run_program({.argv = {GRABTUNE_BUILD_DIR "/dcftool", "show", "cam.dcf"},
//                              .cwd = dir.path()});
//   EXPECT_EQ(r.exit_status, 0) << r.err;
//   EXPECT_NE(r.out.find("GEN_MATCH_HW"), std::string::npos);
//
// ScratchDir gives a test its own directory, removed with everything in it
// when the object goes.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace grabtune::harness {

using Environment = std::map<std::string, std::string>;

// The child's environment: PATH and the sanitizers' option variables of the
// test process (or all of its variables when `inherit` is set), then
// `defaults`, then `env`, the later ones overriding the earlier ones.
std::vector<std::string> child_environment(const Environment& env, bool inherit,
                                           const Environment& defaults = {});

struct RunOptions {
    std::vector<std::string> argv{};  // argv[0] is the program's path (no PATH search)
    std::string cwd{};              // empty: the test's working directory
    Environment env{};              // added to the small default environment
    bool inherit_environment = false;
    std::string stdin_text{};       // written to standard input, which is then closed
    int stdin_fd = -1;              // when set, the program's standard input instead
    std::chrono::milliseconds timeout{10000};
};

struct RunResult {
    int exit_status = -1;   // exit code; 128 + signal number if killed; -1 on time-out
    bool timed_out = false; // the program was killed after RunOptions::timeout
    std::string out{};      // everything written to standard output
    std::string err{};      // everything written to standard error, or why it did not start
    long peak_memory_kib = 0;  // the program's peak resident memory
};

RunResult run_program(const RunOptions& options);

// A program started to be watched while it runs (signalled, its folder
// looked at), with resource limits, which posix_spawn cannot set:
//
//   pid_t pid = start_program({.argv = {...}, .output = dir.file("out"),
//                              .limits = {{RLIMIT_FSIZE, 4096}}});
//   EXPECT_EQ(wait_program(pid), 1);
struct ResourceLimit {
    int resource;  // RLIMIT_...
    rlim_t value;  // soft and hard
};

struct StartOptions {
    std::vector<std::string> argv{};  // argv[0] is the program's path
    std::string cwd{};                // empty: the test's working directory
    int stdin_fd = -1;                // -1: the test's own standard input
    std::string output{};             // standard output and error go to this file (created)
    std::vector<ResourceLimit> limits{};
};

// The program's process id, or -1 when it cannot be started (a program that
// is not there ends at once with 127).
pid_t start_program(const StartOptions& options);
// Waits for the program to end, as RunResult::exit_status; after `timeout`
// it is killed and the result is -1.
int wait_program(pid_t pid, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

// A fresh directory under $TMPDIR (or /tmp), removed recursively on destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes `content` byte for byte (creating parent directories); false on failure.
    bool write_file(const std::string& name, const std::string& content) const;
    // The file's bytes, or "" when it cannot be read.
    std::string read_file(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

// The bytes of the file at `path`, or "" when it cannot be read.
std::string file_contents(const std::string& path);

// Exit status of a waitpid() status word, as RunResult::exit_status.
int decode_wait_status(int status);

}  // namespace grabtune::harness
