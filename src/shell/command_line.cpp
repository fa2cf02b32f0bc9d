/*
 * Turns the program's arguments into one action and supplies the usage and version texts. The
 * parser records its decision in a CommandLine and prints nothing, so acting on the result is left
 * to the caller. The two text functions return strings and share no state with the parser, so the
 * calls need no particular order.
 */
#include "shell/command_line.hpp"

#include <string_view>

#include "shell/version.hpp"

namespace grabtune {

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // The test for an empty word comes first because word[0] needs a character. A lone "-"
        // passes this filter and ends as an unknown option.
        if (word.empty() || word[0] != '-' || word == "-hwreg") continue;
        if (word == "--help") line.action = CommandLineAction::help;
        else if (word == "--version") line.action = CommandLineAction::version;
        else {
            line.action = CommandLineAction::unknown_option;
            line.unknown = word;
        }
        // The first deciding word ends the scan: "-hwreg --help --version" gives help, and an
        // unknown option after "--help" is not reported.
        break;
    }
    return line;
}

std::string grabtune_usage(const std::string& data_directory) {
    // Both forms bring their own full stop and line end, since the text before the insertion stops
    // at a bare closing parenthesis.
    const std::string here = data_directory.empty() ? ".\n" : ",\n  here " + data_directory + ".\n";
    return "usage: grabtune [-hwreg]\n"
           "       grabtune --help | --version\n"
           "\n"
           "Camera configuration for Nordane digitizers, full-screen in a terminal of\n"
           "at least 80 columns and 25 lines.\n"
           "\n"
           "  -hwreg      also allow the hardware register editor (\"HW registers\");\n"
           "              it must be the only argument\n"
           "  --help      print this text and exit\n"
           "  --version   print the version and exit\n"
           "\n"
           "Files, each looked for in the current directory first, then in the\n"
           "installed folder ../share/grabtune beside the program's folder (for a\n"
           "program of a build folder, the checkout's data/ through the build's link\n"
           "share/grabtune)" + here +
           "  desktop.vvd    the main menu (looked for in ../util/ before the installed\n"
           "                 one)\n"
           "  inf_list.doc   the product list; the product files it names are found\n"
           "                 relative to its folder\n"
           "Configuration: $XDG_CONFIG_HOME/grabtune.cfg, else $HOME/.config/grabtune.cfg\n"
           "  (the DCF directory and the grab program directory, written at each quit).\n"
           "Recovery: when the terminal closes or a TERM signal ends the program with\n"
           "  changes not saved, they are kept as a DCF in $XDG_STATE_HOME/grabtune/,\n"
           "  else $HOME/.local/state/grabtune/.\n"
           "Keys: where the terminal keeps F1 to F10 for itself, Esc followed within\n"
           "  0.4 s by a digit 1 to 9 or 0 acts as F1 to F10.\n";
}

std::string grabtune_version_line() { return std::string("GRABTUNE  Version ") + GRABTUNE_VERSION; }

}  // namespace grabtune
