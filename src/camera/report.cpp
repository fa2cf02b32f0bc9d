/*
 * Composes validation messages and collects them in one report string, with the caller's count
 * tracking how many were added.
 */
#include <cstdio>
#include <new>

#include "camera/validation.hpp"

namespace grabtune {

Status append_message(std::string& report, int& count, std::string_view text) {
    if (count >= REPORT_LIMIT) return STATUS_ERROR;
    // A full report or a repeated text adds nothing but still returns the error, so the verdict
    // never depends on what was stored.
    if (report.find(text) != std::string::npos) return STATUS_ERROR;
    try {
        report.append(text);  // leaves the report unchanged when it fails
    } catch (const std::bad_alloc&) {
        return ST_NO_MEMORY;
    }
    ++count;
    return STATUS_ERROR;
}

std::string compose_message(std::string_view text, std::uint32_t number, std::string_view suffix) {
    // The text's own ending picks the base: 255 follows "0x" as ff, any other text as 255.
    const bool hex = text.size() >= 2 && text.substr(text.size() - 2) == "0x";
    char digits[16];
    std::snprintf(digits, sizeof digits, hex ? "%lx" : "%lu", static_cast<unsigned long>(number));
    std::string message(text);
    message += digits;
    message += suffix;
    return message;
}

}  // namespace grabtune
