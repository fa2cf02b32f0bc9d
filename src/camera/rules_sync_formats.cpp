// Electrical format and polarity of the digital sync signals, indices 97..104
// (hsync), 107..114 (vsync) and 117..124 (csync).
#include "camera/rule_groups.hpp"
#include "camera/rules_sync.hpp"
#include "camera/rules_sync_signals.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

using enum SyncSignal;

// Reported for electrical formats only, and only when the option SYC_HVC_SAME_FORMAT is 1.
constexpr const char* SAME_FORMAT_MESSAGE =
    " - All digital sync. signals must have the same elect. format.  \n";

// Positive and negative share one value because the comparison between signals only has to tell
// TTL from RS-422; polarities may differ from signal to signal.
enum class Format { ttl, rs422, polarity };

// One format or polarity flag: the direction flag it belongs to, the pair of
// which exactly one is set with that direction, the option that allows it.
struct SyncFormat {
    int parameter;
    // Input and output have separate flags, so each direction of a signal carries its own format
    // and polarity pairs.
    int direction;
    // Includes the row's own parameter, so the sum over the pair counts both flags whichever one
    // is under test.
    int pair[2];
    int option;
    const char* message;
    // Selects the general error message and tells the same-format test which signal to leave out.
    SyncSignal signal;
    Format format;
};

// Searched by parameter instead of subscripted, because the indices have gaps: 105 and 106 are
// direction flags, so index 107 sits in row 8, not row 10. Within a signal the rows run input
// before output, and both rows of a pair must name the same two flags and the same direction.
constexpr SyncFormat sync_formats[] = {
    {gp::SYC_H_ITTL, gp::SYC_H_IN, {gp::SYC_H_ITTL, gp::SYC_H_I422}, opt::HSYN_IN_TTL_AV,
     " - An input hsync signal in TTL format, not supp. by digit.\n", hsync, Format::ttl},
    {gp::SYC_H_I422, gp::SYC_H_IN, {gp::SYC_H_ITTL, gp::SYC_H_I422}, opt::HSYN_IN_RS422_AV,
     " - An input hsync signal in RS-422 format, not supp. by digit.\n", hsync, Format::rs422},
    {gp::SYC_H_IPOS, gp::SYC_H_IN, {gp::SYC_H_IPOS, gp::SYC_H_INEG}, opt::HSYN_IN_POS_POL_AV,
     " - An input hsync signal positive pol., not supp. by digit.\n", hsync, Format::polarity},
    {gp::SYC_H_INEG, gp::SYC_H_IN, {gp::SYC_H_IPOS, gp::SYC_H_INEG}, opt::HSYN_IN_NEG_POL_AV,
     " - An input hsync signal negative pol., not supp. by digit.\n", hsync, Format::polarity},
    {gp::SYC_H_OTTL, gp::SYC_H_OUT, {gp::SYC_H_OTTL, gp::SYC_H_O422}, opt::HSYN_OUT_TTL_AV,
     " - An output hsync signal in TTL format, not supp. by digit.\n", hsync, Format::ttl},
    {gp::SYC_H_O422, gp::SYC_H_OUT, {gp::SYC_H_OTTL, gp::SYC_H_O422}, opt::HSYN_OUT_RS422_AV,
     " - An output hsync signal in RS-422 format, not supp. by digit.\n", hsync, Format::rs422},
    {gp::SYC_H_OPOS, gp::SYC_H_OUT, {gp::SYC_H_OPOS, gp::SYC_H_ONEG}, opt::HSYN_OUT_POS_POL_AV,
     " - An output hsync signal positive pol., not supp. by digit.\n", hsync, Format::polarity},
    {gp::SYC_H_ONEG, gp::SYC_H_OUT, {gp::SYC_H_OPOS, gp::SYC_H_ONEG}, opt::HSYN_OUT_NEG_POL_AV,
     " - An output hsync signal negative pol., not supp. by digit.\n", hsync, Format::polarity},

    {gp::SYC_V_ITTL, gp::SYC_V_IN, {gp::SYC_V_ITTL, gp::SYC_V_I422}, opt::VSYN_IN_TTL_AV,
     " - An input vsync signal in TTL format, not supp. by digit.\n", vsync, Format::ttl},
    {gp::SYC_V_I422, gp::SYC_V_IN, {gp::SYC_V_ITTL, gp::SYC_V_I422}, opt::VSYN_IN_RS422_AV,
     " - An input vsync signal in RS-422 format, not supp. by digit.\n", vsync, Format::rs422},
    {gp::SYC_V_IPOS, gp::SYC_V_IN, {gp::SYC_V_IPOS, gp::SYC_V_INEG}, opt::VSYN_IN_POS_POL_AV,
     " - An input vsync signal positive pol., not supp. by digit.\n", vsync, Format::polarity},
    {gp::SYC_V_INEG, gp::SYC_V_IN, {gp::SYC_V_IPOS, gp::SYC_V_INEG}, opt::VSYN_IN_NEG_POL_AV,
     " - An input vsync signal negative pol., not supp. by digit.\n", vsync, Format::polarity},
    {gp::SYC_V_OTTL, gp::SYC_V_OUT, {gp::SYC_V_OTTL, gp::SYC_V_O422}, opt::VSYN_OUT_TTL_AV,
     " - An output vsync signal in TTL format, not supp. by digit.\n", vsync, Format::ttl},
    {gp::SYC_V_O422, gp::SYC_V_OUT, {gp::SYC_V_OTTL, gp::SYC_V_O422}, opt::VSYN_OUT_RS422_AV,
     " - An output vsync signal in RS-422 format, not supp. by digit.\n", vsync, Format::rs422},
    {gp::SYC_V_OPOS, gp::SYC_V_OUT, {gp::SYC_V_OPOS, gp::SYC_V_ONEG}, opt::VSYN_OUT_POS_POL_AV,
     " - An output vsync signal positive pol., not supp. by digit.\n", vsync, Format::polarity},
    {gp::SYC_V_ONEG, gp::SYC_V_OUT, {gp::SYC_V_OPOS, gp::SYC_V_ONEG}, opt::VSYN_OUT_NEG_POL_AV,
     " - An output vsync signal negative pol., not supp. by digit.\n", vsync, Format::polarity},

    {gp::SYC_C_ITTL, gp::SYC_C_IN, {gp::SYC_C_ITTL, gp::SYC_C_I422}, opt::CSYN_IN_TTL_AV,
     " - An input csync signal in TTL format, not supp. by digit.\n", csync, Format::ttl},
    {gp::SYC_C_I422, gp::SYC_C_IN, {gp::SYC_C_ITTL, gp::SYC_C_I422}, opt::CSYN_IN_RS422_AV,
     " - An input csync signal in RS-422 format, not supp. by digit.\n", csync, Format::rs422},
    {gp::SYC_C_IPOS, gp::SYC_C_IN, {gp::SYC_C_IPOS, gp::SYC_C_INEG}, opt::CSYN_IN_POS_POL_AV,
     " - An input csync signal positive pol., not supp. by digit.\n", csync, Format::polarity},
    {gp::SYC_C_INEG, gp::SYC_C_IN, {gp::SYC_C_IPOS, gp::SYC_C_INEG}, opt::CSYN_IN_NEG_POL_AV,
     " - An input csync signal negative pol., not supp. by digit.\n", csync, Format::polarity},
    {gp::SYC_C_OTTL, gp::SYC_C_OUT, {gp::SYC_C_OTTL, gp::SYC_C_O422}, opt::CSYN_OUT_TTL_AV,
     " - An output csync signal in TTL format, not supp. by digit.\n", csync, Format::ttl},
    {gp::SYC_C_O422, gp::SYC_C_OUT, {gp::SYC_C_OTTL, gp::SYC_C_O422}, opt::CSYN_OUT_RS422_AV,
     " - An output csync signal in RS-422 format, not supp. by digit.\n", csync, Format::rs422},
    {gp::SYC_C_OPOS, gp::SYC_C_OUT, {gp::SYC_C_OPOS, gp::SYC_C_ONEG}, opt::CSYN_OUT_POS_POL_AV,
     " - An output csync signal positive pol., not supp. by digit.\n", csync, Format::polarity},
    {gp::SYC_C_ONEG, gp::SYC_C_OUT, {gp::SYC_C_OPOS, gp::SYC_C_ONEG}, opt::CSYN_OUT_NEG_POL_AV,
     " - An output csync signal negative pol., not supp. by digit.\n", csync, Format::polarity},
};

// Returns a pointer into the constant table, valid for the whole run of the program, or null for
// an index that has no row, such as a direction flag.
const SyncFormat* find_format(int parameter) {
    for (const SyncFormat& row : sync_formats)
        if (row.parameter == parameter) return &row;
    return nullptr;
}

// With one format required for all signals: a flag of the other format set
// on either direction of the two other signals. The signal's own other
// direction is not compared.
bool other_format_elsewhere(const RuleRun& run, const SyncFormat& row) {
    // Looks at the flags alone, without checking the rules of the other signals, so two signals in
    // conflict do not call each other's rules in a circle.
    for (SyncSignal other : {hsync, vsync, csync}) {
        if (other == row.signal) continue;
        const SyncSignalInfo& s = signal_info(other);
        // Picks the opposite format, whose two entries cover the two directions. A polarity row
        // would fall into the TTL branch, so the caller must keep those out.
        const int* flags = row.format == Format::ttl ? s.rs422 : s.ttl;
        // Only a flag at exactly 1 counts. With SYC_H_ITTL under test, SYC_V_O422 at 1 is a
        // conflict, although one is an input and the other an output.
        if (run.value(flags[0]) == 1 || run.value(flags[1]) == 1) return true;
    }
    return false;
}

}  // namespace

// Tests run from the general to the particular: the pair, then the digitizer's support for this
// flag, then agreement with the other signals. The first failure returns, so a flag gets at most
// one message of its own.
Status sync_format_rule(RuleRun& run) {
    const SyncFormat* row = find_format(run.index);
    if (!row) return run.fail(BAD_PARAMETER_MESSAGE);
    // The direction flag decides whether the pair is needed, so its own rule has to run before its
    // value is used.
    run.check(row->direction);
    // An unsound direction demands nothing, which avoids a follow-on error about a missing format.
    const bool required = run.clean() && run.value(row->direction) == 1;
    // With SYC_H_IN at a sound 1 and both SYC_H_ITTL and SYC_H_I422 at 0, the sum is 0 and the
    // choice is broken. With SYC_H_IN at 0 the same sum passes, but both flags at 1 still fail.
    if (choice_broken(required, sum_of(run.values, {row->pair[0], row->pair[1]})))
        return run.fail(signal_info(row->signal).general_message);
    // An unsupported format is harmless while its flag is 0, so the value is tested along with the
    // option.
    if (option_value(row->option) == 0 && run.value() != 0) return run.fail(row->message);
    // Requiring the flag under test to be 1 keeps an unset format from being blamed for a
    // conflict. Each side of a real conflict fails under its own index: SYC_H_ITTL and SYC_V_I422
    // both at 1 fail at 97 and again at 108.
    if (row->format != Format::polarity && option_value(opt::SYC_HVC_SAME_FORMAT) == 1 &&
        run.value() == 1 && other_format_elsewhere(run, *row))
        return run.fail(SAME_FORMAT_MESSAGE);
    return run.status;
}

}  // namespace grabtune
