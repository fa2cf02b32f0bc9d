// Rules of the electrical format and edge of the input and output clocks:
// each pair (TTL or RS-422, positive or negative) holds exactly one flag when
// the clock is used, and never two.
#include "camera/rule_groups.hpp"
#include "camera/rules_pixel_clock.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* INPUT_ERROR = " - General parameter error (input pclk signal information).\n";

struct ClockFormat {
    int parameter;
    int partner;  // the other flag of the pair
    int option;
    const char* message;
};

constexpr ClockFormat clock_formats[] = {
    {gp::PCK_ITTL, gp::PCK_I422, opt::PCLK_IN_TTL_AV,
     " - An input pclock signal in TTL format, not supp. by digit.\n"},
    {gp::PCK_I422, gp::PCK_ITTL, opt::PCLK_IN_RS422_AV,
     " - An input pclock signal in RS-422 format, not supp. by digit.\n"},
    {gp::PCK_IPOS, gp::PCK_INEG, opt::PCLK_IN_POS_POL_AV,
     " - An input pclock signal positive pol., not supp. by digit.\n"},
    {gp::PCK_INEG, gp::PCK_IPOS, opt::PCLK_IN_NEG_POL_AV,
     " - An input pclock signal negative pol., not supp. by digit.\n"},
    {gp::PCK_OTTL, gp::PCK_O422, opt::PCLK_OUT_TTL_AV,
     " - An output pclock signal in TTL format, not supp. by digit.\n"},
    {gp::PCK_O422, gp::PCK_OTTL, opt::PCLK_OUT_RS422_AV,
     " - An output pclock signal in RS422 format, not supp. by digit.\n"},
    {gp::PCK_OPOS, gp::PCK_ONEG, opt::PCLK_OUT_POS_POL_AV,
     " - An output pclock signal positive pol., not supp. by digit.\n"},
    {gp::PCK_ONEG, gp::PCK_OPOS, opt::PCLK_OUT_NEG_POL_AV,
     " - An output pclock signal negative pol., not supp. by digit.\n"},
};

const ClockFormat* find_clock_format(int parameter) {
    for (const ClockFormat& row : clock_formats)
        if (row.parameter == parameter) return &row;
    return nullptr;
}

}  // namespace

// The input clock is used when the camera generates it (its rule is checked
// first); the output clock when PCK_USE_OUT is 1.
Status clock_format_rule(RuleRun& run) {
    const ClockFormat* format = find_clock_format(run.index);
    if (!format) return run.fail(BAD_PARAMETER_MESSAGE);
    const bool input = run.index <= gp::PCK_INEG;
    bool required;
    if (input) {
        run.check(gp::PCK_CAM_GEN);
        required = run.clean() && run.value(gp::PCK_CAM_GEN) == 1;
    } else {
        required = run.value(gp::PCK_USE_OUT) == 1;
    }
    if (choice_broken(required, sum_of(run.values, {format->parameter, format->partner})))
        return run.fail(input ? INPUT_ERROR : PCLK_OUTPUT_ERROR);
    return run.unsupported(format->option, format->message);
}

}  // namespace grabtune
