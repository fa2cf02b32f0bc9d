// dcftool: the core of Grabtune without a screen, for scripts and for
// checking product files. Each command is one function; it returns the exit
// status (0 success, 1 failure, 2 usage error).
#pragma once

#include <string>
#include <vector>

namespace dcftool {

using Args = std::vector<std::string>;  // the words after the command name

int cmd_info(const Args& args);
int cmd_params(const Args& args);
int cmd_options(const Args& args);
int cmd_eval(const Args& args);
int cmd_validate(const Args& args);
int cmd_show(const Args& args);
int cmd_compute(const Args& args);
int cmd_diff(const Args& args);
int cmd_load(const Args& args);
int cmd_edit(const Args& args);
int cmd_picture(const Args& args);

// Prints the usage text on standard error and returns 2.
int usage();

}  // namespace dcftool
