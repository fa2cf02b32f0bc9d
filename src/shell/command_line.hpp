// The terminal program's command line: the "-hwreg" switch, "--help" and
// "--version". Other words that do not start with "-" are ignored.
#pragma once

#include <string>

namespace grabtune {

enum class CommandLineAction { run, help, version, unknown_option };

struct CommandLine {
    CommandLineAction action = CommandLineAction::run;
    std::string unknown;  // the first unknown option
};

// The first "--help", "--version" or unknown option decides; without one
// the program runs.
CommandLine parse_command_line(int argc, const char* const* argv);

// The usage text: the options, the files read and where (`data_directory`
// is where the installed files are), the configuration file and the key
// fallbacks.
std::string grabtune_usage(const std::string& data_directory);

// "GRABTUNE  Version N.NN", the banner's first line without its final blank.
std::string grabtune_version_line();

}  // namespace grabtune
