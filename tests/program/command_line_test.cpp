// --help, --version and unknown options of grabtune and dcftool, answered
// without a terminal (standard input and output are pipes here, on which
// grabtune's start-up would refuse to run).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run.hpp"

namespace grabtune::harness {
namespace {

// Puts the program's full path in the build folder before the arguments, as argv[0]. The arguments
// are taken by value because the list is changed and then moved on.
RunResult run(const char* program, std::vector<std::string> args) {
    args.insert(args.begin(), std::string(GRABTUNE_BUILD_DIR "/") + program);
    return run_program({.argv = std::move(args)});
}

TEST(GrabtuneCommandLine, HelpAndVersionPrintAndEndWithoutTheTerminal) {
    // The second list shows that --help is honoured after another word, and that the unknown
    // option behind it doesn't turn the answer into an error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"word", "--help", "-x"}}) {
        const RunResult help = run("grabtune", args);
        EXPECT_EQ(help.exit_status, 0) << help.err;
        EXPECT_TRUE(help.out.starts_with("usage: grabtune [-hwreg]\n")) << help.out;
        for (const char* told : {"-hwreg", "--version", "desktop.vvd", "inf_list.doc", "../share/grabtune",
                                 "relative to its folder", "$HOME/.config/grabtune.cfg", "$HOME/.local/state/grabtune/",
                                 "Esc followed"})
            EXPECT_NE(help.out.find(told), std::string::npos) << told;
        std::istringstream lines(help.out);
        // At most 79 characters, so that no line wraps on an 80-column terminal.
        for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
        EXPECT_EQ(help.out.find("\x1b"), std::string::npos);  // no terminal control
        EXPECT_EQ(help.err, "");
    }
    const RunResult version = run("grabtune", {"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "GRABTUNE  Version 1.09\n");
}

TEST(GrabtuneCommandLine, AnUnknownOptionGetsTheUsageOnStandardErrorAndStatusTwo) {
    // Near misses of real options: the switch is case-sensitive and takes one dash, and a longer
    // word that begins with --help is not --help.
    for (const char* option : {"-x", "-HWREG", "--hwreg", "-", "--helpme"}) {
        const RunResult r = run("grabtune", {option});
        EXPECT_EQ(r.exit_status, 2) << option;
        EXPECT_EQ(r.out, "") << option;
        EXPECT_TRUE(r.err.starts_with("grabtune: unknown option " + std::string(option) + "\nusage: grabtune"))
            << r.err;
    }
}

TEST(DcftoolCommandLine, HelpAndVersionOnStandardOutput) {
    const RunResult version = run("dcftool", {"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "dcftool 1.09\n");
    const RunResult help = run("dcftool", {"--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: dcftool COMMAND ARGUMENTS\n")) << help.out;
    EXPECT_NE(help.out.find("\n  load PRODUCT_FILE DCF_FILE\n"), std::string::npos);
    EXPECT_EQ(help.err, "");
    // Each command says in one line what it does, and its arguments follow.
    const std::string commands = help.out.substr(help.out.find("\ncommands:\n") + 11);
    // Skips only the 10 characters of "arguments:" and keeps the line end after it, so that the
    // search below for a line end, two spaces and a name also matches the first entry.
    const std::string arguments = commands.substr(commands.find("arguments:") + 10);
    std::istringstream lines(commands.substr(0, commands.find("arguments:\n")));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.starts_with("  ")) << line;
        EXPECT_LE(line.size(), 79u) << line;
        // Finds where the description starts. In "  load  Text" the name ends at the space at 6
        // and the words begin at 8; the name is then the 6 - 2 = 4 characters from 2. A line with
        // a name alone gives npos and fails the next check.
        const std::size_t words = line.find_first_not_of(' ', line.find(' ', 2));
        ASSERT_NE(words, std::string::npos) << "no words: " << line;
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    for (const char* command : {"info", "params", "options", "eval", "validate", "show", "load", "compute", "diff",
                                "edit"}) {
        // Counting whole names catches a command listed twice as well as one left out.
        EXPECT_EQ(std::count(names.begin(), names.end(), command), 1) << command;
        EXPECT_NE(arguments.find("\n  " + std::string(command) + " "), std::string::npos) << command;
    }
    // One letter more than --version must be refused, not matched as a prefix.
    const RunResult unknown = run("dcftool", {"--versions"});
    EXPECT_EQ(unknown.exit_status, 2);
    EXPECT_TRUE(unknown.err.starts_with("usage: dcftool")) << unknown.err;
}

}  // namespace
}  // namespace grabtune::harness
