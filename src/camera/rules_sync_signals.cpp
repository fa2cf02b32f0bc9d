// Direction of the digital sync signals (input or output of the digitizer)
// and the mode's use of each signal.
#include "camera/rules_sync_signals.hpp"

#include "camera/rules_sync.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

const SyncSignalInfo sync_signals[3] = {
    {gp::SYC_H_IN, gp::SYC_H_OUT, opt::SYC_DIG_H_IN_AV, opt::SYC_DIG_H_OUT_AV,
     opt::SYC_HSY_MAY_I_AND_O, " - General parameter error (hsync signal info.).\n",
     " - Hsync signal input AND output, not supported by digitizer.\n",
     {gp::SYC_H_ITTL, gp::SYC_H_OTTL}, {gp::SYC_H_I422, gp::SYC_H_O422}},
    {gp::SYC_V_IN, gp::SYC_V_OUT, opt::SYC_DIG_V_IN_AV, opt::SYC_DIG_V_OUT_AV,
     opt::SYC_VSY_MAY_I_AND_O, " - General parameter error (vsync signal info.).\n",
     " - Vsync signal input AND output, not supported by digitizer.\n",
     {gp::SYC_V_ITTL, gp::SYC_V_OTTL}, {gp::SYC_V_I422, gp::SYC_V_O422}},
    {gp::SYC_C_IN, gp::SYC_C_OUT, opt::SYC_DIG_C_IN_AV, opt::SYC_DIG_C_OUT_AV,
     opt::SYC_CSY_MAY_I_AND_O, " - General parameter error (csync signal info.).\n",
     " - Csync signal input AND output, not supported by digitizer.\n",
     {gp::SYC_C_ITTL, gp::SYC_C_OTTL}, {gp::SYC_C_I422, gp::SYC_C_O422}},
};

namespace {

using enum SyncSignal;

constexpr const char* IO_TYPE_MESSAGE = " - Error in I/O type of synchronisation signal.\n";
constexpr const char* IO_NOT_SUPPORTED_MESSAGE =
    " - The selected I/O signal is not supported by digitizer. \n";

// Two signals whose directions must agree when the option is 1: the two
// flags may not both be set.
struct SameDirection {
    int option;
    int first, second;
    const char* message;
    SyncSignal a, b;  // the signals whose rules make the test
};

constexpr SameDirection same_direction[] = {
    {opt::SYC_HS_AND_VS_MUST_SDIR, gp::SYC_H_IN, gp::SYC_V_OUT,
     " - Input hsync with output vsync, not supported by digitizer.\n", hsync, vsync},
    {opt::SYC_HS_AND_VS_MUST_SDIR, gp::SYC_H_OUT, gp::SYC_V_IN,
     " - Output hsync with input vsync, not supported by digitizer.\n", hsync, vsync},
    {opt::SYC_HS_AND_CS_MUST_SDIR, gp::SYC_H_IN, gp::SYC_C_OUT,
     " - Input hsync with output csync, not supported by digitizer.\n", hsync, csync},
    {opt::SYC_HS_AND_CS_MUST_SDIR, gp::SYC_H_OUT, gp::SYC_C_IN,
     " - Output hsync with input csync, not supported by digitizer.\n", hsync, csync},
    {opt::SYC_VS_AND_CS_MUST_SDIR, gp::SYC_V_IN, gp::SYC_C_OUT,
     " - Input vsync with output csync, not supported by digitizer.\n", vsync, csync},
    {opt::SYC_VS_AND_CS_MUST_SDIR, gp::SYC_V_OUT, gp::SYC_C_IN,
     " - Output vsync with input csync, not supported by digitizer.\n", vsync, csync},
};

std::uint32_t v(const ValueSet& values, int parameter) { return values[parameter].value; }

SyncSignal signal_of(int index) {
    if (index <= gp::SYC_H_OUT) return hsync;
    if (index <= gp::SYC_V_OUT) return vsync;
    return csync;
}

bool used(const ValueSet& values, SyncSignal signal) {
    if (signal == hsync) return hsync_used(values);
    if (signal == vsync) return vsync_used(values);
    return csync_used(values);
}

// The signal comes from the camera: it generates the sync, or (vsync) it
// sends an external vsync in the hsync-only mode.
bool from_camera(const ValueSet& values, SyncSignal signal) {
    return v(values, gp::SYC_CAM_GEN) == 1 ||
           (signal == vsync && v(values, gp::SYC_MD_HSYN) == 1 && v(values, gp::SYC_EXT_VSY) == 1);
}

// The first of the direction tests that fires, or none.
const char* direction_fault(const ValueSet& values, SyncSignal signal) {
    const SyncSignalInfo& s = signal_info(signal);
    const std::uint32_t in = v(values, s.in), out = v(values, s.out);
    if (in > 1 || out > 1) return s.general_message;
    if (in == 1 && option_value(s.in_option) == 0) return IO_NOT_SUPPORTED_MESSAGE;
    if (out == 1 && option_value(s.out_option) == 0) return IO_NOT_SUPPORTED_MESSAGE;
    if (option_value(s.both_option) == 0 && in + out > 1) return s.both_message;
    for (const SameDirection& row : same_direction) {
        if (row.a != signal && row.b != signal) continue;
        if (option_value(row.option) == 1 && v(values, row.first) + v(values, row.second) > 1)
            return row.message;
    }
    return nullptr;
}

// A used signal is an input when the camera drives it and an output
// otherwise; an unused one may not be an input.
const char* use_fault(const ValueSet& values, SyncSignal signal) {
    const SyncSignalInfo& s = signal_info(signal);
    const std::uint32_t in = v(values, s.in), out = v(values, s.out);
    bool wrong;
    if (!used(values, signal)) wrong = in == 1;
    else if (from_camera(values, signal)) wrong = in == 0;
    else wrong = in == 1 || out == 0;
    return wrong ? IO_TYPE_MESSAGE : nullptr;
}

}  // namespace

bool hsync_used(const ValueSet& values) {
    return v(values, gp::SYC_DIG) == 1 &&
           (v(values, gp::SYC_MD_HVSY) == 1 || v(values, gp::SYC_MD_HSYN) == 1);
}

bool vsync_used(const ValueSet& values) {
    return v(values, gp::SYC_DIG) == 1 &&
           (v(values, gp::SYC_MD_HVSY) == 1 ||
            (v(values, gp::SYC_MD_HSYN) == 1 && v(values, gp::SYC_EXT_VSY) == 1) ||
            v(values, gp::SYC_MD_VSYN) == 1);
}

bool csync_used(const ValueSet& values) {
    return v(values, gp::SYC_DIG) == 1 && v(values, gp::SYC_MD_CSYN) == 1;
}

// 95, 96 hsync; 105, 106 vsync; 115, 116 csync. For hsync and vsync the use
// test is the last of one chain of tests; csync makes it whatever the others
// found.
Status sync_direction_rule(RuleRun& run) {
    const SyncSignal signal = signal_of(run.index);
    if (const char* text = direction_fault(run.values, signal)) {
        run.fail(text);
        if (signal != csync) return run.status;
    }
    if (const char* text = use_fault(run.values, signal)) run.fail(text);
    return run.status;
}

}  // namespace grabtune
