// The configuration file in a folder of the test's: XDG_CONFIG_HOME points
// there while the object lives, and the configuration is read from there,
// as at start-up, so that what write_configuration does depends on that
// folder alone.
#pragma once

#include <string>

#include "scoped_variable.hpp"
#include "shell/configuration.hpp"

namespace grabtune::test {

class ConfigurationFolder {
public:
    explicit ConfigurationFolder(const std::string& folder) : xdg_("XDG_CONFIG_HOME", folder) { read_configuration(); }

private:
    ScopedVariable xdg_;
};

}  // namespace grabtune::test
