// dcftool's picture command, in the dcftool that does not draw: it runs the
// build of dcftool that does (dcftool-picture, the same commands linked with
// cairo and the font, image and X libraries cairo needs). Linked into every
// dcftool, those libraries would be loaded and relocated at every start, for
// every command: several times the time and memory of a start without them.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/dcftool/dcftool.hpp"
#include "shell/paths.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

// Installed, relative to the programs' folder; in a build folder, beside dcftool.
constexpr const char* INSTALLED_DRAWING_PROGRAM = "../libexec/grabtune/dcftool-picture";
constexpr const char* BUILT_DRAWING_PROGRAM = "dcftool-picture";

// Empty when the folder of this program is unknown.
std::string drawing_program() {
    const std::string folder = grabtune::executable_directory();
    if (folder.empty()) return {};
    const std::string installed =
        (std::filesystem::path(folder) / INSTALLED_DRAWING_PROGRAM).lexically_normal().string();
    if (grabtune::file_exists(installed)) return installed;
    return folder + "/" + BUILT_DRAWING_PROGRAM;
}

}  // namespace

int cmd_picture(const Args& args) {
    const std::string program = drawing_program();
    if (program.empty()) {
        std::fputs("dcftool: the folder of dcftool is unknown, so is its picture program\n", stderr);
        return 1;
    }
    std::vector<std::string> words = {program, "picture"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv(program.c_str(), argv.data());
    std::fprintf(stderr, "dcftool: %s: %s\n", grabtune::ui::visible_text(program).c_str(), std::strerror(errno));
    return 1;
}

}  // namespace dcftool
