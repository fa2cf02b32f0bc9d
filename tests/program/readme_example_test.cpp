// The `dcftool edit` example of README.md, taken from the README itself and
// run as written, in a folder laid out like the checkout after a build (its
// data/ and build/ are links to the real ones): with --compute the saved
// registers are those `dcftool compute` gives the same description; without
// it the DCF is saved all the same and a warning says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {
namespace {

namespace fs = std::filesystem;

const std::string kReadme = GRABTUNE_DATA_DIR "/../README.md";

struct ReadmeExample {
    std::string script;             // the lines of ccir.edit
    std::vector<std::string> argv;  // the command line, split at its blanks
};

// The indented block that starts with "# ccir.edit" and the indented
// command line after it that runs the script.
ReadmeExample readme_example() {
    ReadmeExample example;
    std::istringstream readme(file_contents(kReadme));
    const std::string indent = "    ";
    bool in_script = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with(indent + "# ccir.edit")) in_script = true;
        if (in_script && !line.starts_with(indent)) in_script = false;
        if (in_script) example.script += line.substr(indent.size()) + "\n";
        if (!example.script.empty() && line.starts_with(indent + "build/dcftool edit ")) {
            std::istringstream words(line);
            for (std::string word; words >> word;) example.argv.push_back(word);
            break;
        }
    }
    return example;
}

class ReadmeEditExample : public ::testing::Test {
protected:
    void SetUp() override {
        example = readme_example();
        ASSERT_NE(example.script.find("\naccept\n"), std::string::npos) << example.script;
        ASSERT_FALSE(example.argv.empty()) << "no build/dcftool edit line after the script in README.md";
        fs::create_directory_symlink(GRABTUNE_DATA_DIR, checkout.file("data"));
        fs::create_directory_symlink(GRABTUNE_BUILD_DIR, checkout.file("build"));
        ASSERT_TRUE(checkout.write_file("ccir.edit", example.script));
    }
    RunResult dcftool(const std::vector<std::string>& args) {
        return run_program({.argv = args, .cwd = checkout.path()});
    }
    // The output DCF the example names, after its -o.
    std::string out_file() const {
        for (std::size_t i = 0; i + 1 < example.argv.size(); ++i)
            if (example.argv[i] == "-o") return example.argv[i + 1];
        return {};
    }
    // The registers dcftool compute gives the description of `dcf`, saved
    // beside it; diff of the two exits 0 when they agree.
    RunResult diff_with_computed(const std::string& dcf) {
        const RunResult computed =
            dcftool({"build/dcftool", "compute", "data/kestrel_m.inf", dcf, "-o", "recomputed.dcf"});
        EXPECT_EQ(computed.exit_status, 0) << computed.out << computed.err;
        return dcftool({"build/dcftool", "diff", dcf, "recomputed.dcf"});
    }
    std::string shown(const std::string& dcf) {
        return dcftool({"build/dcftool", "show", "data/kestrel_m.inf", dcf}).out;
    }

    ScratchDir checkout;
    ReadmeExample example;
};

TEST_F(ReadmeEditExample, RunsAsWrittenAndSavesRegistersComputedForTheNewDescription) {
    ASSERT_NE(std::find(example.argv.begin(), example.argv.end(), "--compute"), example.argv.end());
    const RunResult r = dcftool(example.argv);
    ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\nvertical_total: 625\n"), std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with("Register values computed.\nline 0, status = 0x0\n")) << r.out;
    const std::string description = shown(out_file());
    EXPECT_TRUE(description.starts_with("GEN_MATCH_HW 1\n")) << description;
    EXPECT_NE(description.find("\nVDT_VTOTAL 625\n"), std::string::npos);
    const RunResult diff = diff_with_computed(out_file());
    EXPECT_EQ(diff.exit_status, 0) << diff.out << diff.err;
}

TEST_F(ReadmeEditExample, WithoutComputeSavesTheOldRegistersAndWarnsOnce) {
    std::vector<std::string> argv;
    for (const std::string& word : example.argv)
        if (word != "--compute") argv.push_back(word);
    const RunResult r = dcftool(argv);
    ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with("\nline_picture: └──┘─────═════════════════════════════════════════════─\n"
                                "line 0, status = 0x0\n"))
        << r.out;
    EXPECT_EQ(r.err, "dcftool: warning: the registers of camera_ccir.dcf were not computed for its description; "
                     "add --compute, or run dcftool compute data/kestrel_m.inf camera_ccir.dcf -o camera_ccir.dcf\n");
    EXPECT_TRUE(shown(out_file()).starts_with("GEN_MATCH_HW 0\n"));
    EXPECT_EQ(diff_with_computed(out_file()).exit_status, 1) << "the RS-170 registers were kept";

    // A save whose registers fit its description does not warn.
    ASSERT_TRUE(checkout.write_file("nothing.edit", "# no change\n"));
    const RunResult unchanged = dcftool({"build/dcftool", "edit", "data/kestrel_m.inf", "recomputed.dcf", "-o",
                                         "copy.dcf", "nothing.edit"});
    EXPECT_EQ(unchanged.exit_status, 0) << unchanged.out << unchanged.err;
    EXPECT_EQ(unchanged.err, "");
}

}  // namespace
}  // namespace grabtune::harness
