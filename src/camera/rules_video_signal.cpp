// Rules of the video signal: its kind (exactly one), the digital format and
// data width, the acquisition options and the input numbers.
#include "camera/rule_groups.hpp"
#include "camera/rules_video.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr const char* KIND_ERROR = " - General parameter error (type of video signal).\n";
constexpr const char* FORMAT_ERROR = " - General parameter error (digital video format).\n";
constexpr const char* WIDTH_ERROR =
    " - General parameter error (width of digit. video signal).\n";
constexpr const char* ALTERNATED_ERROR =
    " - General parameter error (alternated acquisition info).\n";
constexpr const char* HIGH_SPEED_UNSUPPORTED =
    " - High speed acquisition, not supported by digitizer.\n";
constexpr const char* VCR_ERROR = " - General parameter error (VCR generated analog signal).\n";
constexpr const char* CHROMINANCE_INPUT_UNAVAILABLE =
    " - Selected input for chrominance signal not avail. in digit.\n";
constexpr const char* OTHER_WIDTH =
    " - Selected width for dig. video sign., not supported by digit.\n";

// Each flag is paired with the option that allows it and the message for when it does not. Every
// index sent to video_kind_rule needs a row, because the result of the lookup is used without a
// test.
constexpr FlagOption video_kinds[] = {
    {gp::VDC_DIG, opt::DIG_VID_AVAIL, " - Digital video signal, not supported by digitizer.\n"},
    {gp::VDC_MONO, opt::MONO_VID_AVAIL,
     " - Monochrome video signal, not supported by digitizer.\n"},
    {gp::VDC_C_COLOR, opt::C_COL_VID_AVAIL,
     " - Composite color video signal, not supported by digitizer.\n"},
    {gp::VDC_RGB_COL, opt::RGB_COL_VID_AVAIL,
     " - RGB color video signal, not supported by digitizer.\n"},
    {gp::VDC_SVID, opt::SVID_AVAIL, " - S-Video signal type, not supported by digitizer.\n"},
    {gp::VDC_YUVVID, opt::YUVVID_AVAIL, " - YUV-Video signal type, not supported by digitizer.\n"},
};

// The first and last rows also mark the index range that digital_choice_rule sums, so the rows
// have to stay in ascending order of parameter.
constexpr FlagOption digital_formats[] = {
    {gp::VDC_TTL, opt::DIG_VID_TTL, " - Digital video in TTL format, not supported by digitizer.\n"},
    {gp::VDC_422, opt::DIG_VID_422,
     " - Digital video in RS-422 format, not supported by digitizer.\n"},
};

// As with the formats, the outer rows bound the summed range, here VDC_D_WD0 to VDC_D_WD14. A new
// width needs its row within that order, and a flag of another meaning placed between these
// indices would be counted as a width. The widths from VDC_D_WD4 on share one message that names
// no number of bits.
constexpr FlagOption digital_widths[] = {
    {gp::VDC_D_WD0, opt::DIG_VID_8BITS, " - 8 bits digital video signal, not supported by digitizer.\n"},
    {gp::VDC_D_WD1, opt::DIG_VID_16BITS,
     " - 16 bits digital video signal, not supported by digitizer.\n"},
    {gp::VDC_D_WD2, opt::DIG_VID_24BITS,
     " - 24 bits digital video signal, not supported by digitizer.\n"},
    {gp::VDC_D_WD3, opt::DIG_VID_32BITS,
     " - 32 bits digital video signal, not supported by digitizer.\n"},
    {gp::VDC_D_WD4, opt::DIG_VID_64BITS, OTHER_WIDTH},
    {gp::VDC_D_WD5, opt::DIG_VID_OTH_ABITS, OTHER_WIDTH},
    {gp::VDC_D_WD6, opt::DIG_VID_OTH_BBITS, OTHER_WIDTH},
    {gp::VDC_D_WD7, opt::DIG_VID_OTH_CBITS, OTHER_WIDTH},
    {gp::VDC_D_WD8, opt::DIG_VID_OTH_DBITS, OTHER_WIDTH},
    {gp::VDC_D_WD9, opt::DIG_VID_OTH_EBITS, OTHER_WIDTH},
    {gp::VDC_D_WD10, opt::DIG_VID_OTH_FBITS, OTHER_WIDTH},
    {gp::VDC_D_WD11, opt::DIG_VID_OTH_GBITS, OTHER_WIDTH},
    {gp::VDC_D_WD12, opt::DIG_VID_OTH_HBITS, OTHER_WIDTH},
    {gp::VDC_D_WD13, opt::DIG_VID_OTH_IBITS, OTHER_WIDTH},
    {gp::VDC_D_WD14, opt::DIG_VID_OTH_JBITS, OTHER_WIDTH},
};

// The analog kinds in the order the input rule visits them, each with the
// option that gives its allowed inputs.
constexpr FlagOption analog_inputs[] = {
    {gp::VDC_MONO, opt::MONO_INPUT_AVAIL,
     " - Selected input for a mono. signal not avail. in digitizer.\n"},
    {gp::VDC_C_COLOR, opt::CCOL_INPUT_AVAIL,
     " - Selected input for a composite signal not avail. in digit.\n"},
    {gp::VDC_RGB_COL, opt::RGB_INPUT_AVAIL,
     " - Selected input for an RGB signal not avail. in digitizer.\n"},
    {gp::VDC_SVID, opt::SVID_INPUT_AVAIL,
     " - Selected input for a S-Video. signal not avail. in digit.\n"},
    {gp::VDC_YUVVID, opt::YUV_INPUT_AVAIL,
     " - Selected input for an YUV video signal not avail. in digit.\n"},
};

// An input option is the set of allowed inputs when it has a list, else the
// one allowed input.
bool input_allowed(int option, std::uint32_t input) {
    // Without a list, an option value of 2 allows input 2 and nothing else. With a list, only
    // membership counts and the option's own value is not compared here.
    return option_has_list(option) ? in_option_list(option, input) : input == option_value(option);
}

// The sum covers all six kinds, so the same group error arises at whichever of their indices is
// run: mono and RGB both at 1 give 2, and no kind at all gives 0. Support by the digitizer is
// looked at only once the choice is unique.
Status video_kind_rule(RuleRun& run) {
    if (sum_of_range(run.values, gp::VDC_DIG, gp::VDC_YUVVID) != 1) return run.fail(KIND_ERROR);
    const FlagOption* kind = find_flag_option(video_kinds, run.index);
    return run.unsupported(kind->option, kind->message);
}

// Format and width: digital video needs exactly one flag of the group, and
// no video more than one.
Status digital_choice_rule(RuleRun& run, std::span<const FlagOption> group, const char* error) {
    // The rule of VDC_DIG runs first, so that its flag is used only when it is sound. If that rule
    // finds a problem, no format or width is demanded, but two at once are still an error.
    run.check(gp::VDC_DIG);
    const bool required = run.clean() && run.value(gp::VDC_DIG) == 1;
    // For the formats this adds VDC_TTL and VDC_422. A sum of 0 passes for analog video and fails
    // for digital video; a sum of 2 fails for both.
    const std::uint32_t sum = sum_of_range(run.values, group.front().parameter, group.back().parameter);
    if (choice_broken(required, sum)) return run.fail(error);
    const FlagOption* flag = find_flag_option(group, run.index);
    return run.unsupported(flag->option, flag->message);
}

Status alternated_grab_rule(RuleRun& run) {
    if (run.value() > 1) run.fail(ALTERNATED_ERROR);
    return run.unsupported(opt::HIGH_SPEED_GRAB, HIGH_SPEED_UNSUPPORTED);  // independently
}

// The input number has no meaning of its own; it is judged against the option of each analog kind
// that is set. With digital video and no analog flag set, the loop skips every row and the number
// is accepted as it is.
Status video_input_rule(RuleRun& run) {
    for (const FlagOption& kind : analog_inputs) {
        if (run.value(kind.parameter) != 1) continue;
        // The kind has to pass its own rule before the input is compared, so an ambiguous or
        // unsupported kind does not bring a further complaint about its input.
        run.check(kind.parameter);
        if (run.clean() && !input_allowed(kind.option, run.value())) run.fail(kind.message);
    }
    return run.status;
}

}  // namespace

// The first three tests are upper bounds in ascending order, each relying on the one before to
// have taken the lower indices; they cannot be reordered. An index below VDC_DIG would also end in
// video_kind_rule, so the caller has to keep to the range of this unit.
Status video_signal_rule(RuleRun& run) {
    const int index = run.index;
    if (index <= gp::VDC_YUVVID) return video_kind_rule(run);
    if (index <= gp::VDC_422) return digital_choice_rule(run, digital_formats, FORMAT_ERROR);
    if (index <= gp::VDC_D_WD14) return digital_choice_rule(run, digital_widths, WIDTH_ERROR);
    switch (index) {
    case gp::VDC_ALT_GRAB: return alternated_grab_rule(run);
    // Only the range 0..1 is tested; no digitizer option is consulted for this flag.
    case gp::VDC_FROM_VCR: return run.value() > 1 ? run.fail(VCR_ERROR) : run.status;
    case gp::VDC_IN_CH: return video_input_rule(run);
    case gp::VDC_IN_CH_C:  // whatever the video kind
        if (!input_allowed(opt::CHROMI_IN_AVAIL, run.value()))
            return run.fail(CHROMINANCE_INPUT_UNAVAILABLE);
        return run.status;
    default: return run.fail(BAD_PARAMETER_MESSAGE);
    }
}

}  // namespace grabtune
