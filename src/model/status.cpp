/*
 * Formats a status word as hexadecimal, at most 10 of the buffer's 16 characters.
 */
#include "model/status.hpp"

#include <cstdio>

namespace grabtune {

std::string format_status(Status status) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(status));
    return text;
}

}  // namespace grabtune
