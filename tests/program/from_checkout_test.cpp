// Grabtune run from a checkout as a new user runs it: build/grabtune from
// the checkout's root or any other folder finds the checkout's shipped
// files, ./run.sh starts it in the folder it was called from, and run.sh
// and test.sh use JOBS cores. The scripts run in a copy of the checkout's
// scripts, with cmake, ctest, nproc and dpkg-query replaced by stand-ins that
// log their arguments, so nothing is built or installed.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grabtune_fixture.hpp"
#include "run.hpp"
#include "terminal.hpp"

namespace grabtune::harness {
namespace {

namespace fs = std::filesystem;

const fs::path kCheckout = fs::canonical(GRABTUNE_DATA_DIR "/..");

// Chooses the first product (KESTREL-M), checks the shipped menu and quits.
void use_and_quit(TerminalSession& term) {
    ASSERT_TRUE(term.wait_for_text("KESTREL-CX_colour"));
    ASSERT_TRUE(start_to_menu(term));
    EXPECT_TRUE(term.contains("KESTREL-M"));
    EXPECT_TRUE(term.contains("Load DCF"));
    term.send_text("q");
    ASSERT_TRUE(term.wait_for_text("Do you really want to quit ?"));
    term.send_text("y\r");
    EXPECT_EQ(term.wait_for_exit(), 0);
}

// The folder the program ran in, as its configuration file keeps it (the
// DCF directory, where the dialogs save).
std::string dcf_directory_saved(const ScratchDir& home) {
    const std::string configuration = home.read_file(".config/grabtune.cfg");
    return configuration.substr(0, configuration.find("\r\n"));
}

TEST(BuildGrabtune, StartsFromTheCheckoutRootOrAnyFolderOnTheShippedFiles) {
    ScratchDir elsewhere;
    for (const std::string& folder : {kCheckout.string(), elsewhere.path()}) {
        SCOPED_TRACE(folder);
        ScratchDir home;
        TerminalSession term(SessionOptions{.argv = {GRABTUNE_BUILD_DIR "/grabtune"},
                                            .cwd = folder,
                                            .env = {{"HOME", home.path()}, {"SHELL", "/bin/sh"}}});
        use_and_quit(term);
        EXPECT_EQ(dcf_directory_saved(home), folder);
    }
}

// A folder with copies of the scripts, the build's programs through a link
// named build, and stand-ins for the tools the scripts call.
class CheckoutScripts : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* script : {"run.sh", "test.sh", "scripts/setup.sh"}) {
            fs::create_directories(fs::path(checkout(script)).parent_path());
            fs::copy_file(kCheckout / script, checkout(script));
        }
        fs::create_directory_symlink(GRABTUNE_BUILD_DIR, checkout("build"));
        // Every stand-in logs its name and arguments; dpkg-query says that
        // every package is installed, nproc that there are 7 cores.
        const std::string log = "echo \"$(basename \"$0\") $*\" >> \"" + log_path() + "\"\n";
        for (const char* tool : {"cmake", "ctest"}) write_script("stand-ins/" + std::string(tool), log);
        write_script("stand-ins/dpkg-query", "echo 'install ok installed'\n");
        write_script("stand-ins/nproc", "echo 7\n");
        write_script("checkout/scripts/fuzz.sh", "echo \"fuzz.sh $* JOBS=$JOBS\" >> \"" + log_path() + "\"\n");
    }
    std::string checkout(const std::string& name) const { return root.file("checkout/" + name); }
    std::string log_path() const { return root.file("log"); }
    void write_script(const std::string& name, const std::string& body) {
        ASSERT_TRUE(root.write_file(name, "#!/bin/sh\n" + body));
        fs::permissions(root.file(name), fs::perms::owner_all);
    }
    Environment environment(const std::string& jobs) const {
        Environment env = {{"PATH", root.file("stand-ins") + ":/usr/bin:/bin"}};
        if (!jobs.empty()) env["JOBS"] = jobs;
        return env;
    }
    // The log, one call a line; the log is emptied.
    std::vector<std::string> calls() {
        std::vector<std::string> lines;
        std::istringstream log(root.read_file("log"));
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        fs::remove(log_path());
        return lines;
    }

    ScratchDir root;
};

TEST_F(CheckoutScripts, RunShBuildsWithJobsCoresAndStartsGrabtuneInTheCallersFolder) {
    ScratchDir work;
    Environment env = environment("3");
    env["HOME"] = work.path();
    env["SHELL"] = "/bin/sh";
    TerminalSession term(SessionOptions{.argv = {checkout("run.sh")}, .cwd = work.path(), .env = env});
    use_and_quit(term);
    EXPECT_EQ(dcf_directory_saved(work), work.path());
    EXPECT_EQ(calls(), (std::vector<std::string>{"cmake -S . -B build", "cmake --build build -j 3"}));
}

TEST_F(CheckoutScripts, TestShRunsTheNormalSanitizedAndFuzzSuitesOnJobsCores) {
    const struct {
        const char* jobs;   // empty: unset
        const char* cores;  // the builds, the normal tests and the fuzz run
        const char* sanitized;
    } cases[] = {{"", "7", "4"}, {"3", "3", "3"}, {"1", "1", "1"}, {"12", "12", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jobs);
        const RunResult r = run_program({.argv = {checkout("test.sh")}, .env = environment(c.jobs)});
        EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
        const std::string cores = c.cores;
        EXPECT_EQ(calls(), (std::vector<std::string>{
                               "cmake -S . -B build",
                               "cmake --build build -j " + cores,
                               "ctest --test-dir build --output-on-failure -j " + cores,
                               "cmake -S . -B build-asan -DGRABTUNE_SANITIZE=ON -DGRABTUNE_BENCH=OFF",
                               "cmake --build build-asan -j " + cores,
                               "ctest --test-dir build-asan --output-on-failure -j " + std::string(c.sanitized),
                               "fuzz.sh 10 JOBS=" + cores,
                           }));
    }
    for (const char* jobs : {"0", "many", "-2"}) {
        const RunResult r = run_program({.argv = {checkout("test.sh")}, .env = environment(jobs)});
        EXPECT_NE(r.exit_status, 0) << jobs;
        EXPECT_NE(r.err.find("JOBS=" + std::string(jobs) + ": the number of cores to use"), std::string::npos) << r.err;
        EXPECT_EQ(calls(), std::vector<std::string>{}) << jobs;
    }
}

}  // namespace
}  // namespace grabtune::harness
