// The bash completion of grabtune and dcftool, loaded into a plain bash and
// asked as bash asks it: the words of the line so far, the last one being
// completed. Its command and form names are those the programs know.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run.hpp"

namespace grabtune::harness {
namespace {

const std::string kCompletion = GRABTUNE_DATA_DIR "/../packaging/grabtune.bash-completion";
const std::string kDcftool = GRABTUNE_BUILD_DIR "/dcftool";

std::vector<std::string> sorted_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

// What the completion offers for the last of `words`, in `folder`.
std::vector<std::string> complete(const std::vector<std::string>& words, const std::string& folder = "") {
    const std::string script = "source '" + kCompletion +
                               "' || exit 3\n"
                               "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
                               "_$1 || exit 4\n"
                               "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    std::vector<std::string> argv = {"/bin/bash", "--norc", "--noprofile", "-c", script, "bash"};
    argv.insert(argv.end(), words.begin(), words.end());
    const RunResult r = run_program({.argv = argv, .cwd = folder});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return sorted_lines(r.out);
}

// The commands `dcftool --help` lists, a line each after "commands:".
std::vector<std::string> dcftool_commands() {
    const std::string help = run_program({.argv = {kDcftool, "--help"}}).out;
    std::istringstream in(help.substr(help.find("commands:\n") + 10));
    std::vector<std::string> names = {"--help", "--version"};
    for (std::string line; std::getline(in, line) && line.starts_with("  ");) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return sorted(names);
}

// The forms `dcftool edit --fields` lists when it does not know the name.
std::vector<std::string> dcftool_forms() {
    const std::string error = run_program({.argv = {kDcftool, "edit", "--fields", "?"}}).err;
    std::istringstream in(error.substr(error.find("the forms: ") + 11));
    std::vector<std::string> names;
    for (std::string name; in >> name;) names.push_back(name);
    return sorted(names);
}

TEST(BashCompletion, CompletesTheCommandsAndFormsTheProgramsKnow) {
    const std::vector<std::string> commands = dcftool_commands();
    ASSERT_GE(commands.size(), 12u);
    EXPECT_EQ(complete({"dcftool", ""}), commands);
    EXPECT_EQ(complete({"dcftool", "ed"}), std::vector<std::string>{"edit"});
    const std::vector<std::string> forms = dcftool_forms();
    ASSERT_GE(forms.size(), 8u);
    EXPECT_EQ(complete({"dcftool", "edit", "--fields", ""}), forms);
    EXPECT_EQ(complete({"dcftool", "edit", "--fields", "ti"}), std::vector<std::string>{"timings"});
}

TEST(BashCompletion, CompletesOptionsAndTheFilesEachArgumentTakes) {
    ScratchDir dir;
    for (const char* name : {"cam.inf", "OLD.INF", "cam.dcf", "notes.txt", "sub/x"}) ASSERT_TRUE(dir.write_file(name, ""));
    using Words = std::vector<std::string>;
    const struct {
        Words words;
        Words offered;
    } cases[] = {
        {{"grabtune", ""}, {"--help", "--version", "-hwreg"}},
        {{"grabtune", "-hwreg", ""}, {}},
        {{"dcftool", "show", ""}, {"OLD.INF", "cam.inf", "sub"}},
        {{"dcftool", "show", "cam.inf", ""}, {"cam.dcf", "sub"}},
        {{"dcftool", "show", "cam.inf", "cam.dcf", ""}, {}},
        {{"dcftool", "diff", "cam.dcf", "c"}, {"cam.dcf"}},
        {{"dcftool", "params", "--product", "c"}, {"cam.inf"}},
        // NAME=VALUE comes in three words: bash splits at "=".
        {{"dcftool", "validate", "--set", "VDT_HTOTAL", "=", "780", "c"}, {"cam.inf"}},
        {{"dcftool", "compute", "cam.inf", "cam.dcf", "-"}, {"--answers", "--comment", "-o"}},
        {{"dcftool", "compute", "cam.inf", "cam.dcf", "-o", ""}, {"cam.dcf", "sub"}},
        {{"dcftool", "edit", "cam.inf", "cam.dcf", "--c"}, {"--comment", "--compute"}},
        {{"dcftool", "edit", "cam.inf", "cam.dcf", "n"}, {"notes.txt"}},  // the script: any file
        {{"dcftool", "edit", "--comment", "x", "c"}, {"cam.inf"}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += "[" + word + "]";
        SCOPED_TRACE(line);
        EXPECT_EQ(complete(c.words, dir.path()), c.offered);
    }
}

}  // namespace
}  // namespace grabtune::harness
