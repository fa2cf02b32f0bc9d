// The installed system: `cmake --install` into a scratch prefix, the
// installed programs run from another folder on the installed files, the
// man pages formatted without a warning, the bash completion loaded as
// bash-completion loads it, and the Debian package's contents, which lintian
// passes without an error or a warning.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "grabtune_fixture.hpp"
#include "run.hpp"
#include "terminal.hpp"

namespace grabtune::harness {
namespace {

namespace fs = std::filesystem;

// The full path of `name` on PATH, or empty.
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to the two usual system folders.
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        // An empty entry, as in "/bin::/usr/bin", is passed over; joined with the name it would
        // give a path relative to the current folder.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    // Callers take the empty result as "tool not installed" and skip their test instead of failing
    // it.
    return {};
}

// The files the product data folder ships, by name.
std::set<std::string> shipped_data_files() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(GRABTUNE_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        // A new .inf or .dcf file is expected in the installation as soon as it lies in the data
        // folder; a file of another kind has to be named here.
        if (name == "desktop.vvd" || name == "inf_list.doc" || extension == ".inf" || extension == ".dcf")
            names.insert(name);
    }
    return names;
}

// Every file a package or an installation holds, relative to its prefix.
std::set<std::string> expected_files() {
    std::set<std::string> files = {"bin/grabtune",
                                   "bin/dcftool",
                                   "bin/snapimg.exe",
                                   "libexec/grabtune/dcftool-picture",
                                   "share/man/man1/grabtune.1.gz",
                                   "share/man/man1/dcftool.1.gz",
                                   "share/man/man1/snapimg.exe.1.gz",
                                   "share/doc/grabtune/README.md",
                                   "share/doc/grabtune/copyright",
                                   "share/doc/grabtune/changelog.gz",
                                   "share/bash-completion/completions/grabtune",
                                   "share/bash-completion/completions/dcftool"};
    for (const std::string& name : shipped_data_files()) files.insert("share/grabtune/" + name);
    // The lintian override of the static dcftool, when it is one.
    if (GRABTUNE_DCFTOOL_STATIC) files.insert("share/lintian/overrides/grabtune");
    return files;
}

// Gives each test a fresh installation inside its own scratch folder, so a test may remove or add
// installed files without touching the build tree or another test.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        const RunResult r = run_program({.argv = {GRABTUNE_CMAKE, "--install", GRABTUNE_BUILD_DIR, "--prefix", prefix()},
                                         .timeout = milliseconds(60000)});
        // A fatal failure in SetUp keeps the test body from running on a half-finished
        // installation.
        ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
    }
    std::string prefix() const { return root.file("prefix"); }
    std::string bin(const std::string& program) const { return prefix() + "/bin/" + program; }
    std::string shared(const std::string& name) const { return prefix() + "/share/grabtune/" + name; }

    // The installed grabtune run from `folder` (HOME there too) up to the
    // product choice.
    std::unique_ptr<TerminalSession> start_in(const std::string& folder) const {
        // The folder becomes both current folder and HOME, so it must exist before the program
        // starts, and the configuration is written below it where the test can read it. A folder
        // that already holds files, like "own", is left as it is.
        fs::create_directories(folder);
        return std::make_unique<TerminalSession>(SessionOptions{
            .argv = {bin("grabtune")}, .cwd = folder, .env = {{"HOME", folder}, {"SHELL", "/bin/sh"}}});
    }

    // Sessions are locals of the test bodies and end before this member is destroyed, so no
    // program is still running in the folder when it is removed.
    ScratchDir root;
};

TEST_F(Installed, EveryFileLandsUnderThePrefix) {
    std::set<std::string> files;
    // Only regular files count, and their paths are cut to the part below the prefix:
    // <prefix>/bin/dcftool becomes "bin/dcftool".
    for (const auto& entry : fs::recursive_directory_iterator(prefix()))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), prefix()).string());
    EXPECT_EQ(files, expected_files());
    EXPECT_EQ(fs::status(bin("grabtune")).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

TEST_F(Installed, GrabtuneStartsAnywhereOnTheShippedProductsAndAListHereWins) {
    // "elsewhere" is a new, empty folder, so the products shown can only come from the installed
    // list.
    std::unique_ptr<TerminalSession> term = start_in(root.file("elsewhere"));
    ASSERT_TRUE(term->wait_for_text("Identify your Nordane digitizer"));
    ASSERT_TRUE(term->wait_for_text("KESTREL-CX_colour"));
    EXPECT_TRUE(term->contains("KESTREL-M_mono"));
    // The product file is found beside the installed list.
    ASSERT_TRUE(start_to_menu(*term));
    EXPECT_TRUE(term->contains("KESTREL-M"));
    EXPECT_TRUE(term->contains("Load DCF"));  // the installed menu
    term->send_text("q");
    ASSERT_TRUE(term->wait_for_text("Do you really want to quit ?"));
    term->send_text("y\r");
    EXPECT_EQ(term->wait_for_exit(), 0);
    // The grab program's folder is the installed one.
    const std::string configuration = root.read_file("elsewhere/.config/grabtune.cfg");
    // The file holds two lines, each ended by CR LF: the current folder and the grab program's
    // folder. The second is expected with symbolic links resolved, hence canonical(), the first
    // just as it was passed.
    EXPECT_EQ(configuration, root.file("elsewhere") + "\r\n" + fs::canonical(prefix()).string() + "/bin\r\n");

    // A product list in the current folder is taken instead, its products
    // relative to it. Without snapimg.exe beside the program the grab
    // program's folder is the current one.
    ASSERT_TRUE(root.write_file("own/inf_list.doc", product_list({{"MY-OWN-CARD", "cards/own.inf"}})));
    ASSERT_TRUE(root.write_file("own/cards/own.inf", product_file("OWNCARD")));
    // remove() returns true only if the file was there, so this also confirms that the
    // installation had put snapimg.exe beside grabtune.
    ASSERT_TRUE(fs::remove(bin("snapimg.exe")));
    term = start_in(root.file("own"));
    ASSERT_TRUE(term->wait_for_text("MY-OWN-CARD"));
    // The list found here replaces the installed one; the two are not merged.
    EXPECT_FALSE(term->contains("KESTREL"));
    ASSERT_TRUE(start_to_menu(*term));
    EXPECT_TRUE(term->contains("OWNCARD"));
    term->send_text("q");
    ASSERT_TRUE(term->wait_for_text("Do you really want to quit ?"));
    term->send_text("y\r");
    EXPECT_EQ(term->wait_for_exit(), 0);
    // Both lines name the current folder now, and the second has no "/bin".
    EXPECT_EQ(root.read_file("own/.config/grabtune.cfg"), root.file("own") + "\r\n" + root.file("own") + "\r\n");
}

TEST_F(Installed, DcftoolAndSnapimgWorkOnTheInstalledFiles) {
    RunResult r = run_program({.argv = {bin("dcftool"), "info", shared("kestrel_m.inf")}, .cwd = root.path()});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("product_name: KESTREL-M\n"), std::string::npos) << r.out;
    r = run_program({.argv = {bin("dcftool"), "load", shared("kestrel_m.inf"), shared("kestrel_m_ccir.dcf")}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.starts_with("description_has_errors = 0\n")) << r.out;
    // The picture is drawn by the installed drawing program.
    r = run_program({.argv = {bin("dcftool"), "picture", shared("kestrel_m.inf"), shared("kestrel_m_ccir.dcf"), "-o",
                              root.file("cam.png")}});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_TRUE(root.exists("cam.png"));
    // The grab program finds the product of a DCF through the installed list.
    ASSERT_TRUE(root.write_file("cam.dcf", root.read_file("prefix/share/grabtune/kestrel_m_ccir.dcf")));
    r = run_program({.argv = {bin("snapimg.exe"), root.file("cam.dcf")}, .cwd = root.path()});
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_TRUE(root.exists("cam.pgm"));
}

TEST_F(Installed, TheManPagesFormatWithoutWarnings) {
    const std::string groff = on_path("groff");
    if (groff.empty()) GTEST_SKIP() << "groff is not installed: the man pages are not checked";
    const struct {
        const char* page;
        std::vector<std::string> sections;
    } pages[] = {
        {"grabtune.1.gz", {"OPTIONS", "KEYS", "FILES", "EXIT STATUS", "EXAMPLES"}},
        {"dcftool.1.gz", {"COMMANDS", "OPTIONS", "FILES", "EXIT STATUS", "EXAMPLES"}},
        {"snapimg.exe.1.gz", {"OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"}},
    };
    const std::string gzip = on_path("gzip");
    ASSERT_FALSE(gzip.empty());
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        const RunResult source = run_program({.argv = {gzip, "-dc", prefix() + "/share/man/man1/" + page.page}});
        ASSERT_EQ(source.exit_status, 0) << source.err;
        // -P-cbou: plain text, without bold or underlining.
        const RunResult r = run_program(
            {.argv = {groff, "-man", "-Tutf8", "-ww", "-P-cbou"}, .stdin_text = source.out});
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_EQ(r.err, "");
        for (const std::string& section : page.sections)
            EXPECT_NE(r.out.find("\n" + section + "\n"), std::string::npos) << section;
    }
}

// bash-completion finds the completion where it was installed (the
// prefix's share/ stands in for its usual /usr/local/share and /usr/share)
// and loads it when dcftool is first completed.
TEST_F(Installed, BashCompletionLoadsTheInstalledCompletion) {
    const std::string loader = "/usr/share/bash-completion/bash_completion";
    if (!fs::exists(loader)) GTEST_SKIP() << "bash-completion is not installed";
    const std::string script = "source " + loader +
                               "\n"
                               "complete -r dcftool 2>/dev/null\n"
                               "__load_completion dcftool 2>/dev/null || _comp_load dcftool\n"
                               "complete -p dcftool\n"
                               "COMP_WORDS=(dcftool edit --fields sy); COMP_CWORD=3; _dcftool\n"
                               "echo \"${COMPREPLY[*]}\"\n";
    const RunResult r = run_program({.argv = {"/bin/bash", "--norc", "--noprofile", "-c", script},
                                     .cwd = root.path(),
                                     .env = {{"HOME", root.path()}, {"XDG_DATA_DIRS", prefix() + "/share"}}});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "complete -F _dcftool dcftool\nsync sync_detail\n") << r.err;
}

// The package is built from the same rules, into /usr, and lintian (where
// it is installed) reports neither an error nor a warning on it.
TEST(DebianPackage, HoldsTheProgramsTheSharedFilesAndThePagesAndPassesLintian) {
    const std::string dpkg_deb = on_path("dpkg-deb");
    if (dpkg_deb.empty()) GTEST_SKIP() << "dpkg-deb is not installed: the Debian package is not built";
    ScratchDir out;
    RunResult r = run_program({.argv = {GRABTUNE_CPACK, "-G", "DEB", "-B", out.path(), "--config",
                                        GRABTUNE_BUILD_DIR "/CPackConfig.cmake"},
                               .cwd = GRABTUNE_BUILD_DIR,
                               .timeout = milliseconds(120000)});
    ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
    std::string package;
    for (const auto& entry : fs::directory_iterator(out.path()))
        if (entry.path().extension() == ".deb") package = entry.path().string();
    ASSERT_TRUE(fs::path(package).filename().string().starts_with("grabtune_1.09_")) << package;

    r = run_program({.argv = {dpkg_deb, "--contents", package}});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    std::set<std::string> files;
    std::istringstream listing(r.out);
    for (std::string line; std::getline(listing, line);)
        if (line.starts_with("-")) files.insert(line.substr(line.find("./usr/") + 6));
    EXPECT_EQ(files, expected_files());

    const struct {
        const char* field;
        const char* holds;
    } fields[] = {{"Package", "grabtune"}, {"Version", "1.09"}, {"Maintainer", "@"},
                  {"Depends", "libncurses"}, {"Description", "camera configuration tool"}};
    for (const auto& field : fields) {
        r = run_program({.argv = {dpkg_deb, "--field", package, field.field}});
        EXPECT_EQ(r.exit_status, 0) << field.field;
        EXPECT_NE(r.out.find(field.holds), std::string::npos) << field.field << ": " << r.out;
    }

    const std::string lintian = on_path("lintian");
    if (lintian.empty()) GTEST_SKIP() << "lintian is not installed (scripts/setup.sh installs it)";
    r = run_program({.argv = {lintian, "--fail-on", "error,warning", package}, .timeout = milliseconds(120000)});
    std::vector<std::string> tags;
    std::istringstream report(r.out);
    for (std::string line; std::getline(report, line);)
        if (line.starts_with("E: ") || line.starts_with("W: ")) tags.push_back(line);
    EXPECT_EQ(tags, std::vector<std::string>{}) << r.out;
    EXPECT_EQ(r.exit_status, 0) << r.out << r.err;
}

}  // namespace
}  // namespace grabtune::harness
