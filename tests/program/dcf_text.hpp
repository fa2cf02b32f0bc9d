// The text of a DCF changed for a test, before the test writes it to a file.
#pragma once

#include <string>

namespace grabtune::harness {

// Replaces the value of a general parameter's line.
inline std::string with_parameter(std::string text, const std::string& name, const std::string& value) {
    const auto line_at = text.find("\r\n" + name + " ", text.find("[GENERAL_PARAMETERS]")) + 2;
    const auto end = text.find("\r\n", line_at);
    text.replace(line_at, end - line_at, name + " " + value);
    return text;
}

}  // namespace grabtune::harness
