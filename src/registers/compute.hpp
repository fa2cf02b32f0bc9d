// The hardware register computation without a screen: define values, then
// every register from its equation or its fields' equations, with the
// confirmations for registers edited by hand asked through a callback, and the
// outcome as a plain record the report window is drawn from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/product_model.hpp"
#include "model/status.hpp"
#include "registers/compute_texts.hpp"

namespace grabtune {

// Status bits of the computation, besides the evaluator's.
inline constexpr Status COMPUTE_STOPPED = 0x00002001;         // the user chose Stop
inline constexpr Status COMPUTE_WIDTH_OVERFLOW = 0x80000000;  // limited, flag_overflow set; no error bit
// Error, overflow, stop, division by zero and width overflow.
inline constexpr Status COMPUTE_PROBLEM_MASK = 0x80043001;

enum class ConfirmKind {
    overwrite_all,       // once, when some register was edited by hand
    overwrite_register,  // per register edited by hand, in ask-each mode
};

struct ConfirmRequest {
    ConfirmKind kind = ConfirmKind::overwrite_all;
    int register_index = -1;         // overwrite_register only
    std::string_view register_name;  // overwrite_register only; valid during the call
};

// Returns the content of the dialog's one-letter answer field, which starts
// as CONFIRM_INITIAL_ANSWER. Letters are taken in either case: overwrite_all
// "y" overwrites all, anything else asks for each; overwrite_register "y" Yes,
// "n" No, "a" All (no more questions), anything else Stop. An empty callback
// answers CONFIRM_INITIAL_ANSWER to every question.
using ConfirmCallback = std::function<char(const ConfirmRequest&)>;

// One text line of the report window, at a row and column inside it.
struct ReportLine {
    int row = 0;
    int column = 0;
    std::string text;
};

// The report window: REPORT_WINDOW with REPORT_TITLE in its top border, and
// these lines (the chosen rows 1 to 3 that are not blank, centred, then the
// "Press any key to continue" row).
struct ComputeReport {
    std::array<std::string, 3> rows;  // rows 1 to 3; an empty text is a blank row
    std::vector<ReportLine> lines;
};

struct ComputeResult {
    // Nothing was computed because description_has_errors is set; the caller
    // shows COMPUTE_DESCRIPTION_ERRORS_TEXT and no report.
    bool refused = false;
    Status status = 0;
    int phase = 0;                   // 0 define values, 1 registers reached
    std::uint16_t item_counter = 0;  // item of the first problem, or items done
    ComputeReport report;
};

// Computes the define values and then every register of `model`, reading the
// global description_has_errors. Changes define values, register and field
// values, manually_altered marks of computed registers, and GEN_MATCH_HW (1
// after a computation without error). The caller writes the status line texts
// around the call and draws result.report.
ComputeResult compute_registers(ProductModel& model, const ConfirmCallback& confirm);

// The report chosen by the first status test that applies.
ComputeReport compute_report(Status status, int phase, std::uint16_t item_counter);

// "(code: 001.01a)": the phase as "000.0" or "001.0", then the counter in
// lower-case hexadecimal without leading zeros.
std::string diagnostic_line(int phase, std::uint16_t item_counter);

}  // namespace grabtune
