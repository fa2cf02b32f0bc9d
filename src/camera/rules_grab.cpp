// Grab mode, hardware trigger, start field and activation mode, indices
// 169..191, and what the activation modes allow of the exposure.
#include "camera/rule_groups.hpp"
#include "camera/rules_exposure_grab.hpp"
#include "camera/validation.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

// The general error of this group, used when a flag set breaks its rule, as opposed to the
// messages below, which report a legal choice that the digitizer lacks. The rules test in that
// order, and a general error returns at once, so no option is looked at for a choice that is
// already broken.
constexpr const char* GRAB_ERROR = " - General parameter error (grab trigger info.).\n";
constexpr const char* HW_TRIGGER_MESSAGE =
    " - Grab controlled with an HW trigger, not supp. by digitizer.\n";
constexpr const char* HW_TRIGGER_SOURCE_MESSAGE =
    " - The selected grab trigger signal, not supp. by digit.\n";
constexpr const char* NON_INTERLACED_START_MESSAGE =
    " - Start grab on selected field is not valid (non-interlaced video).\n";

// A grab activation mode: the option that allows it, and those that allow a
// divided exposure clock and a periodic exposure with it.
struct GrabActivation {
    int parameter;
    int option;
    const char* message;
    // Read only while the mode's flag is 1 and EXP_CLK_DVED is 1; an option value of 0 then
    // refuses the combination.
    int division_option;
    int periodic_option;
};

// Row order must follow the catalogue order of the three flags, because activation_rule subscripts
// the table with the index minus GRB_ACT_NXT_FRM: index 176 takes row 1.
constexpr GrabActivation grab_activations[] = {
    {gp::GRB_ACT_NXT_FRM, opt::GRAB_ACT_NXT_FRM_AV,
     " - Grab activation on next frame is not supported by digitizer.\n",
     opt::GRAB_NXT_EXPCKDV_AV, opt::GRAB_NXT_EXPPERD_AV},
    {gp::GRB_ACT_IMMEDIATE, opt::GRAB_ACT_IMM_AV,
     " - Grab activation on the immediate frame is not supp. by digit.\n",
     opt::GRAB_IMM_EXPCKDV_AV, opt::GRAB_IMM_EXPPERD_AV},
    {gp::GRB_ACT_IMM_SKP_NFR, opt::GRAB_ACT_IMM_SKNF_AV,
     " - Grab activ. on immediate frame and skip first frame, not supp.\n",
     opt::GRAB_ISK_EXPCKDV_AV, opt::GRAB_ISK_EXPPERD_AV},
};

// A start field flag, the option that allows it and its message.
struct StartField {
    int parameter;
    int option;
    const char* message;
};

// Scanned from the top, so with several unsupported fields set the first row supplies the message.
constexpr StartField start_fields[] = {
    {gp::GRB_START_ODD, opt::GRAB_START_ODD_AV,
     " - Start grab on an odd field is not supported by digitizer.\n"},
    {gp::GRB_START_EVEN, opt::GRAB_START_EVEN_AV,
     " - Start grab on an even field is not supported by digitizer.\n"},
    {gp::GRB_START_ANY, opt::GRAB_START_ANY_AV,
     " - Start grab on any field is not supported by digitizer.\n"},
};

// The hardware trigger formats: pair, option, message.
struct TriggerFormat {
    int parameter;
    // Holds the row's own flag as well as its opposite, so the sum over the pair counts both.
    int pair[2];
    int option;
    const char* message;
};

// Subscripted by the index minus GRB_TRG_TTL, so the rows must stay in the order 188..191: index
// 190, GRB_TRG_POS, takes row 2.
constexpr TriggerFormat trigger_formats[] = {
    {gp::GRB_TRG_TTL, {gp::GRB_TRG_TTL, gp::GRB_TRG_422}, opt::GRAB_HW_TRG_TTL_AV,
     " - A grab HW trigger in TTL format, not supported by digitizer.\n"},
    {gp::GRB_TRG_422, {gp::GRB_TRG_TTL, gp::GRB_TRG_422}, opt::GRAB_HW_TRG_422_AV,
     " - A grab HW trigger in RS-422 format, not supp. by digitizer.\n"},
    {gp::GRB_TRG_POS, {gp::GRB_TRG_POS, gp::GRB_TRG_NEG}, opt::GRAB_HW_TRG_POS_AV,
     " - A grab HW trigger positive pol., not supported by digitizer.\n"},
    {gp::GRB_TRG_NEG, {gp::GRB_TRG_POS, gp::GRB_TRG_NEG}, opt::GRAB_HW_TRG_NEG_AV,
     " - A grab HW trigger negative pol., not supported by digitizer.\n"},
};

bool off(int option) { return option_value(option) == 0; }

// The status of one nested check alone, also ORed into the rule's status.
Status check_alone(RuleRun& run, int parameter) {
    // Passing the run's own report and count keeps nested messages in the same report. The
    // returned status leaves out errors the run already held, which run.clean() would include.
    const Status status = check_parameter(run.model, parameter, run.values, run.report, run.count);
    run.status |= status;
    return status;
}

// A choice among `sum` flags that grab on trigger makes required: checks
// `mode` first, which must be sound and 1 for the choice to be required.
bool choice_broken_under(RuleRun& run, int mode, std::uint32_t sum) {
    // The check must come before the clean test, so that an error in the mode itself stops the
    // choice from being demanded. With mode 1 a sum of 0 is broken; with mode 0 it is accepted,
    // while a sum of 2 is broken in both cases.
    run.check(mode);
    return choice_broken(run.clean() && run.value(mode) == 1, sum);
}

// 170 GRB_MD_SW_TRG, 171 GRB_MD_HW_TRG.
Status trigger_kind_rule(RuleRun& run) {
    const std::uint32_t kinds = sum_of(run.values, {gp::GRB_MD_SW_TRG, gp::GRB_MD_HW_TRG});
    if (choice_broken_under(run, gp::GRB_MD_W_TRG, kinds)) return run.fail(GRAB_ERROR);
    // Tests GRB_MD_HW_TRG whichever of the two flags is under test, so index 170 also fails when
    // an unsupported hardware trigger is set beside it.
    if (off(opt::GRAB_ON_HW_TRG_AV) && run.value(gp::GRB_MD_HW_TRG) != 0)
        return run.fail(HW_TRIGGER_MESSAGE);
    return run.status;
}

// 172 GRB_START_ODD, 173 GRB_START_EVEN, 174 GRB_START_ANY.
Status start_field_rule(RuleRun& run) {
    const std::uint32_t fields = sum_of_range(run.values, gp::GRB_START_ODD, gp::GRB_START_ANY);
    if (choice_broken_under(run, gp::GRB_MD_W_TRG, fields)) return run.fail(GRAB_ERROR);
    // Goes through the three flags, not just the one under test, so the rules of 172, 173 and 174
    // give the same answer for the same values.
    for (const StartField& field : start_fields)
        if (off(field.option) && run.value(field.parameter) != 0) return run.fail(field.message);
    // Interlacing is checked last and believed only if the run is still clean. With VDT_NINTRL at
    // 1, GRB_START_EVEN at 1 fails, while GRB_START_ANY at 1 passes, as it names no particular
    // field.
    run.check(gp::VDT_NINTRL);
    if (run.clean() && run.value(gp::VDT_NINTRL) == 1 &&
        (run.value(gp::GRB_START_ODD) == 1 || run.value(gp::GRB_START_EVEN) == 1))
        return run.fail(NON_INTERLACED_START_MESSAGE);
    return run.status;
}

// 175 GRB_ACT_NXT_FRM, 176 GRB_ACT_IMMEDIATE, 177 GRB_ACT_IMM_SKP_NFR.
Status activation_rule(RuleRun& run) {
    // Needs an index of 175..177, which grab_rule ensures before it calls this rule.
    const GrabActivation& mode = grab_activations[run.index - gp::GRB_ACT_NXT_FRM];
    const std::uint32_t modes =
        sum_of_range(run.values, gp::GRB_ACT_NXT_FRM, gp::GRB_ACT_IMM_SKP_NFR);
    if (choice_broken_under(run, gp::GRB_MD_W_TRG, modes)) return run.fail(GRAB_ERROR);
    // Unlike the start fields, only the flag under test is held against its option.
    if (off(mode.option) && run.value() != 0) return run.fail(mode.message);
    const bool active = run.value() == 1;
    // Checked on its own so that an earlier error, such as one in GRB_MD_W_TRG, does not hide a
    // conflict with the exposure clock. The check runs even if this mode is inactive, so an
    // unsound exposure flag still marks the rule's status.
    const bool division_sound = !is_error(check_alone(run, gp::EXP_CLK_DVED));
    if (division_sound && run.value(gp::EXP_CLK_DVED) == 1 && active && off(mode.division_option))
        return run.fail(DIVIDED_WITH_GRAB_MESSAGE);
    // Reached only without a division conflict, so at most one of the two conflict messages comes
    // from this rule. The periodic test also needs a sound division flag.
    const bool periodic_sound = !is_error(check_alone(run, gp::EXP_MD_PERD));
    if (division_sound && periodic_sound && run.value(gp::EXP_MD_PERD) == 1 && active &&
        off(mode.periodic_option))
        return run.fail(PERIODIC_WITH_GRAB_MESSAGE);
    return run.status;
}

// 178..187 GRB_HWTRG_OTH0..9.
Status trigger_source_rule(RuleRun& run) {
    const std::uint32_t sources = sum_of_range(run.values, gp::GRB_HWTRG_OTH0, gp::GRB_HWTRG_OTH9);
    // Depends on the hardware trigger flag, not on GRB_MD_W_TRG: a software trigger needs no
    // source. Checking 171 leads on to 169, where the chain ends.
    if (choice_broken_under(run, gp::GRB_MD_HW_TRG, sources)) return run.fail(GRAB_ERROR);
    // Relies on the ten options being numbered consecutively in the order of the parameters: index
    // 180 reads GRAB_HWTRG_OTH0_AV + 2.
    const int option = opt::GRAB_HWTRG_OTH0_AV + (run.index - gp::GRB_HWTRG_OTH0);
    if (off(option) && run.value() != 0) return run.fail(HW_TRIGGER_SOURCE_MESSAGE);
    return run.status;
}

// 188..191 GRB_TRG_TTL, GRB_TRG_422, GRB_TRG_POS, GRB_TRG_NEG.
Status trigger_format_rule(RuleRun& run) {
    const TriggerFormat& row = trigger_formats[run.index - gp::GRB_TRG_TTL];
    // TTL with RS-422 and positive with negative are separate choices, so a hardware trigger needs
    // one flag from each pair.
    const std::uint32_t pair = sum_of(run.values, {row.pair[0], row.pair[1]});
    if (choice_broken_under(run, gp::GRB_MD_HW_TRG, pair)) return run.fail(GRAB_ERROR);
    if (off(row.option) && run.value() != 0) return run.fail(row.message);
    return run.status;
}

}  // namespace

// Answers from the values alone: it runs no nested check and reports nothing. With
// GRB_ACT_IMMEDIATE at 1 and GRAB_IMM_EXPCKDV_AV at 0 the answer is true; with no activation flag
// at 1 it is false.
bool grab_refuses_clock_division(const ValueSet& values) {
    for (const GrabActivation& mode : grab_activations)
        if (values[mode.parameter].value == 1 && off(mode.division_option)) return true;
    return false;
}

// The same scan against the periodic options. Should several modes be set, one refusal is enough.
bool grab_refuses_periodic_exposure(const ValueSet& values) {
    for (const GrabActivation& mode : grab_activations)
        if (values[mode.parameter].value == 1 && off(mode.periodic_option)) return true;
    return false;
}

// Sends each index to its rule by range, which relies on the catalogue keeping the members of a
// group adjacent. The subscripts and option offsets in the rules depend on these bounds.
Status grab_rule(RuleRun& run) {
    const int index = run.index;
    // Checks no other parameter, so the nested checks of the other grab rules can end here without
    // a cycle.
    if (index == gp::GRB_MD_W_TRG) return run.value() > 1 ? run.fail(GRAB_ERROR) : run.status;
    if (index == gp::GRB_MD_SW_TRG || index == gp::GRB_MD_HW_TRG) return trigger_kind_rule(run);
    if (index >= gp::GRB_START_ODD && index <= gp::GRB_START_ANY) return start_field_rule(run);
    if (index >= gp::GRB_ACT_NXT_FRM && index <= gp::GRB_ACT_IMM_SKP_NFR)
        return activation_rule(run);
    if (index >= gp::GRB_HWTRG_OTH0 && index <= gp::GRB_HWTRG_OTH9) return trigger_source_rule(run);
    if (index >= gp::GRB_TRG_TTL && index <= gp::GRB_TRG_NEG) return trigger_format_rule(run);
    return run.fail(BAD_PARAMETER_MESSAGE);
}

}  // namespace grabtune
