// The configuration file in a folder of the test's: XDG_CONFIG_HOME points
// there while the object lives, and the configuration is read from there,
// as at start-up, so that what write_configuration does depends on that
// folder alone.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "shell/configuration.hpp"

namespace grabtune::test {

class ConfigurationFolder {
public:
    explicit ConfigurationFolder(const std::string& folder) {
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) saved_ = xdg;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        read_configuration();
    }
    ~ConfigurationFolder() {
        if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }
    ConfigurationFolder(const ConfigurationFolder&) = delete;
    ConfigurationFolder& operator=(const ConfigurationFolder&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace grabtune::test
