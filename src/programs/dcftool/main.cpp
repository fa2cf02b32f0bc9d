/*
 * Picks the dcftool command by its name on the command line and returns that command's exit
 * status. The commands table is the single source: main searches it for the function to run, and
 * usage_text prints both of its lists from it, so a new row is at once callable and documented.
 * The two options are tried before the table, and whatever matches neither ends in usage().
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "programs/dcftool/dcftool.hpp"
#include "shell/version.hpp"

namespace dcftool {

namespace {

// The usage: what each command does, a line each, then its arguments.
struct Command {
    const char* name;
    int (*run)(const Args&);
    const char* does;
    // May run over several lines; a newline in it has to carry its own indent, because usage_text
    // indents the first line only.
    const char* arguments;
};

constexpr Command commands[] = {
    {"info", cmd_info, "load a product information file and list its registers", "PRODUCT_FILE"},
    {"params", cmd_params, "list the general parameters with their defaults, or the product's",
     "[--product PRODUCT_FILE]"},
    {"options", cmd_options, "list the capability options, built in or as the product sets them",
     "[--product PRODUCT_FILE]"},
    {"eval", cmd_eval, "evaluate one equation against the general parameters",
     "[--product PRODUCT_FILE] [--signed] [--set NAME=VALUE]... [--] EQUATION"},
    {"validate", cmd_validate, "check a camera description against what the product supports",
     "PRODUCT_FILE [--dcf DCF_FILE] [--set NAME=VALUE]..."},
    {"show", cmd_show, "print the camera description and the registers a DCF gives", "PRODUCT_FILE DCF_FILE"},
    {"load", cmd_load, "load a DCF as Load DCF does, with its validation and outcome", "PRODUCT_FILE DCF_FILE"},
    {"compute", cmd_compute, "compute every register from a description, and save the DCF",
     "PRODUCT_FILE DCF_FILE|- [-o OUT_DCF] [--answers LETTERS]\n"
     "          [--comment TEXT]"},
    {"diff", cmd_diff, "list the entries whose values or marks differ between two DCFs", "DCF_A DCF_B"},
    {"edit", cmd_edit, "run the camera editor from a script, or list a form's items",
     "PRODUCT_FILE DCF_FILE|- [-o OUT_DCF] [--comment TEXT]\n"
     "       [--compute [--answers LETTERS]] [SCRIPT_FILE]\n"
     "  edit --fields FORM"},
    {"picture", cmd_picture, "draw the camera description's timings as an SVG or PNG image",
     "PRODUCT_FILE DCF_FILE|- -o FILE.svg|FILE.png [--width PIXELS]"},
};

std::string usage_text() {
    std::string text = "usage: dcftool COMMAND ARGUMENTS\n"
                       "       dcftool --help | --version\n"
                       "commands:\n";
    // A formatted line holds at most 127 characters here; a longer description would be cut and
    // lose its newline, joining the next command's line.
    char line[128];
    for (const Command& command : commands) {
        std::snprintf(line, sizeof line, "  %-10s %s\n", command.name, command.does);
        text += line;
    }
    text += "arguments:\n";
    // Built as a string and not in the fixed buffer, since the argument texts can be long and hold
    // newlines.
    for (const Command& command : commands) text += std::string("  ") + command.name + " " + command.arguments + "\n";
    return text;
}

// --help and --version, answered on standard output; -1 for anything else.
int answer_option(const char* word) {
    if (std::strcmp(word, "--help") == 0) {
        std::fputs(usage_text().c_str(), stdout);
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
    std::fputs(usage_text().c_str(), stderr);
    return 2;
}

}  // namespace dcftool

int main(int argc, char** argv) {
    if (argc < 2) return dcftool::usage();
    // Status 0 means the option was answered and the run is over; -1 lets the search of the table
    // go on.
    if (int status = dcftool::answer_option(argv[1]); status >= 0) return status;
    for (const auto& command : dcftool::commands) {
        // The name must match whole, so "param" does not run params. With nothing after the name,
        // argv + 2 equals argv + argc and the command gets empty Args.
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(dcftool::Args(argv + 2, argv + argc));
    }
    return dcftool::usage();
}
