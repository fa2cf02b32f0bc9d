// The configuration file: two lines, the DCF directory and the grab program
// directory, kept from one run to the next. It is
// $XDG_CONFIG_HOME/grabtune.cfg, else $HOME/.config/grabtune.cfg; with
// neither variable set there is none ("no_path").
#pragma once

#include <string>

namespace grabtune {

inline constexpr const char* CONFIG_FILE_NAME = "grabtune.cfg";
// As long as the dialogs' path fields (shell/directory_path.hpp).
inline constexpr std::size_t DIRECTORY_MAX = 255;

// The path from the two variables' values (either may be null); an empty or
// relative XDG_CONFIG_HOME counts as unset, as the XDG convention says.
std::string configuration_path(const char* xdg_config_home, const char* home);

// The current directory, or a single blank when it cannot be determined or
// is longer than DIRECTORY_MAX characters.
std::string current_directory_text();

// Where the grab test first looks for the example grab program: the running
// program's folder when the program is there (an installed system, or the
// build folder of a checkout), else the current directory.
std::string default_grab_program_directory();

// Forms config_file_path from the environment and fills dcf_directory and
// grab_program_directory from the file; a directory the file does not give
// becomes the current directory (the grab program's, its default). A file
// that is there but cannot be read (no read permission, a read error) is
// noted, so that write_configuration does not put the defaults in its place.
void read_configuration();
// Writes both directories back (creating the file's directory when missing)
// through a temporary file renamed over the old one, so the file is always
// either the old one or the new one whole; a link stays a link, and the
// file keeps its mode, group and owner as a DCF does (files/replacement.hpp).
// The file is replaced only when it is, at the end of its links, a regular
// file this user may write, or none yet, and only when it could be read at
// start-up. Returns the console line that says the configuration was not
// saved and why; empty when it was saved, or when there is no path.
std::string write_configuration();

}  // namespace grabtune
