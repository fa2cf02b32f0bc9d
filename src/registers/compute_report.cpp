/*
 * Turns the outcome of a register computation into the text of its report window. The status picks
 * one entry of an ordered table, whose texts and optional code line fill the rows, and the rows
 * with text are then centred.
 */
#include <cstdio>
#include <iterator>

#include "registers/compute.hpp"

namespace grabtune {

namespace {

// An entry applies when the status shares a bit with `test`; `diagnostic` puts the code line in
// row 3.
struct ReportChoice {
    Status test;  // 0: always applies
    std::string_view first_row;
    std::string_view second_row;
    bool diagnostic;
};

// In the order the tests are made; the first that applies is shown.
constexpr ReportChoice report_choices[] = {
    {0x00040000, "Error occurred - division by 0", "Computing register aborted.", true},
    {0x00002000, "Computing register aborted.", "", false},
    {0x00001000, "Register values computed, but", "few value overflow occurred.", true},
    {0x00000001, "Error occurred while computing", "register values.              ", true},
    {0x80000000, "Register values computed, but", "few value overflow occurred.", true},
    {0, "Register values computed.", "", false},
};

const ReportChoice& choose_report(Status status) {
    // Order matters because a status can match several entries: COMPUTE_STOPPED is 0x2001 and also
    // has the 0x1 error bit, but the 0x2000 entry comes first.
    for (const auto& choice : report_choices)
        if (choice.test == 0 || (status & choice.test) != 0) return choice;
    return report_choices[std::size(report_choices) - 1];
}

// The 25 characters of the key prompt start at column (40 - 25) / 2 = 7. Trailing spaces in a text
// count towards its length.
ReportLine centred_line(int row, std::string_view text) {
    return {row, centred_column(REPORT_WINDOW.columns, text.size()), std::string(text)};
}

}  // namespace

std::string diagnostic_line(int phase, std::uint16_t item_counter) {
    char text[32];
    // The counter is not padded, so 0x100 in phase 1 gives "(code: 001.0100)".
    std::snprintf(text, sizeof text, "(code: %s%x)", phase == 1 ? "001.0" : "000.0",
                  static_cast<unsigned>(item_counter));
    return text;
}

ComputeReport compute_report(Status status, int phase, std::uint16_t item_counter) {
    const ReportChoice& choice = choose_report(status);
    ComputeReport report;
    report.rows = {std::string(choice.first_row), std::string(choice.second_row),
                   choice.diagnostic ? diagnostic_line(phase, item_counter) : std::string()};
    for (int row = 1; row <= 3; ++row)
        if (!report.rows[row - 1].empty()) report.lines.push_back(centred_line(row, report.rows[row - 1]));
    report.lines.push_back(centred_line(REPORT_PRESS_KEY_ROW, REPORT_PRESS_KEY));
    return report;
}

}  // namespace grabtune
