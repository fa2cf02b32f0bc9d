#include <cstdio>
#include <cstring>

#include "dcftool.hpp"
#include "shell/version.hpp"

namespace dcftool {

namespace {

struct Command {
    const char* name;
    int (*run)(const Args&);
};

constexpr Command commands[] = {
    {"info", cmd_info},         {"params", cmd_params},   {"options", cmd_options},
    {"eval", cmd_eval},         {"validate", cmd_validate}, {"show", cmd_show},
    {"compute", cmd_compute},   {"diff", cmd_diff},         {"load", cmd_load},
    {"edit", cmd_edit},         {"picture", cmd_picture},
};

constexpr const char* USAGE =
    "usage: dcftool COMMAND ARGUMENTS\n"
    "       dcftool --help | --version\n"
    "commands:\n"
    "  info PRODUCT_FILE\n"
    "  params [--product PRODUCT_FILE]\n"
    "  options [--product PRODUCT_FILE]\n"
    "  eval [--product PRODUCT_FILE] [--signed] [--set NAME=VALUE]... [--] EQUATION\n"
    "  validate PRODUCT_FILE [--dcf DCF_FILE] [--set NAME=VALUE]...\n"
    "  show PRODUCT_FILE DCF_FILE\n"
    "  load PRODUCT_FILE DCF_FILE\n"
    "  compute PRODUCT_FILE DCF_FILE|- [-o OUT_DCF] [--answers LETTERS] [--comment TEXT]\n"
    "  diff DCF_A DCF_B\n"
    "  edit PRODUCT_FILE DCF_FILE|- [-o OUT_DCF] [--comment TEXT] [SCRIPT_FILE]\n"
    "  edit --fields FORM\n"
    "  picture PRODUCT_FILE DCF_FILE|- -o FILE.svg|FILE.png [--width PIXELS]\n";

// --help and --version, answered on standard output; -1 for anything else.
int answer_option(const char* word) {
    if (std::strcmp(word, "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (std::strcmp(word, "--version") == 0) {
        std::printf("dcftool %s\n", grabtune::GRABTUNE_VERSION);
        return 0;
    }
    return -1;
}

}  // namespace

int usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

}  // namespace dcftool

int main(int argc, char** argv) {
    if (argc < 2) return dcftool::usage();
    if (int status = dcftool::answer_option(argv[1]); status >= 0) return status;
    for (const auto& command : dcftool::commands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(dcftool::Args(argv + 2, argv + argc));
    }
    return dcftool::usage();
}
