// The digital sync detail form's window, items and background. Opened by the
// main synchronisation form's " more ... " button, it shows direction,
// format and polarity of hsync, vsync and csync at the digitizer, and the
// pulses of an output csync. It works on the main form's form copy.
#include "editor/rule_helpers.hpp"
#include "editor/sync_form.hpp"
#include "model/capability_options.hpp"

namespace grabtune {

namespace {

constexpr Pair2 SERRATION_PAIRS = no_yes_pairs(gp::VDT_SER);
constexpr Pair2 EQUALISATION_PAIRS = no_yes_pairs(gp::VDT_EQU);
// Without the feature only "no" passes the rule.
constexpr Pair2 SERRATION_OPTIONS = no_yes_options(opt::VDT_SERRATION_AVAIL);
constexpr Pair2 EQUALISATION_OPTIONS = no_yes_options(opt::VDT_EQUALIZAT_AVAIL);

// The items of a signal group, below its title: the I/O type, then the
// format and polarity of each side. The form's own rules check and list
// them by their place in the group.
ItemSpec io_type(const char* name, int row) {
    return {.name = name, .row = row, .col = 12, .prompt = "I/O type:  ", .picture = "XXXXXXXXX", .choice = true,
            .help = "If the synchr. signal is input and/or output to/from the digitizer, select the appropriated "
                    "choice."};
}
ItemSpec side(const char* name, int row, int col, bool format) {
    return {.name = name, .row = row, .col = col, .prompt = format ? "Format:    " : "Polarity:  ",
            .picture = format ? "XXXXXXX" : "AAAAAAAAAAAAAAA", .choice = true};
}

}  // namespace

const FormDefinition& sync_detail_form_definition() {
    static const FormDefinition form{
        .id = FormId::sync_detail, .name = "sync_detail", .row = 1, .col = 7, .height = 22, .width = 67,
        .title = " Digital synchro. signal characteristic ",
        .memory_text = SYNC_MEMORY_TEXT,
        .shares_parent_values = true,
        .rules = {.open = open_sync_detail_form, .refresh = refresh_sync_detail_fields, .check = check_sync_group_item,
                  .choice_list = sync_group_list, .cancel = cancel_sync_detail_form},
        .items = {
            {.name = "other_digital_output_signal_require", .row = 1, .col = 3,
             .prompt = "Other digital output signal require:  ", .picture = "AAAA", .choice = true,
             .help = "Identify if other digital signals are required in the digitizer-camera interface. (send to "
                     "external circuit, other than camera)",
             .rule = {.rows = NO_YES_ROWS, .filter = ListFilter::all}, .check = check_other_outputs},
            io_type("hsync_io_type", 4),
            side("hsync_in_format", 5, 6, true),
            side("hsync_in_polarity", 6, 6, false),
            side("hsync_out_format", 5, 38, true),
            side("hsync_out_polarity", 6, 38, false),
            io_type("vsync_io_type", 8),
            side("vsync_in_format", 9, 6, true),
            side("vsync_in_polarity", 10, 6, false),
            side("vsync_out_format", 9, 38, true),
            side("vsync_out_polarity", 10, 38, false),
            io_type("csync_io_type", 12),
            side("csync_in_format", 13, 6, true),
            side("csync_in_polarity", 14, 6, false),
            side("csync_out_format", 13, 38, true),
            side("csync_out_polarity", 14, 38, false),
            {.name = "serr_pulses", .row = 18, .col = 3, .prompt = "Serr. pulses:  ", .picture = "AAAAAAA",
             .choice = true,
             .help = "Identify if the serration pulses are required in the digital output csync signal",
             .rule = {.pairs = SERRATION_PAIRS, .mode = CheckMode::position, .rows = SERRATION_OPTIONS}},
            {.name = "equal_pulses", .row = 18, .col = 28, .prompt = "Equal. pulses:  ", .picture = "AAAAAAA",
             .choice = true,
             .help = "Identify if the equalization pulses are required in the digital output csync signal",
             .rule = {.pairs = EQUALISATION_PAIRS, .mode = CheckMode::position, .rows = EQUALISATION_OPTIONS}},
        },
        .background = {{.row = 2, .col = 3, .text = "(To ext. circuit, other than camera)"},
                       {.row = 4, .col = 34, .text = "(I/O refer to/from digitizer)"},
                       {.row = 16, .col = 3, .text = "Digital output csync characteristic", .heading = true},
                       {.row = 4, .col = 3, .text = "Hsync", .heading = true},
                       {.row = 5, .col = 3, .text = "In"},
                       {.row = 5, .col = 34, .text = "Out"},
                       {.row = 8, .col = 3, .text = "Vsync", .heading = true},
                       {.row = 9, .col = 3, .text = "In"},
                       {.row = 9, .col = 34, .text = "Out"},
                       {.row = 12, .col = 3, .text = "Csync", .heading = true},
                       {.row = 13, .col = 3, .text = "In"},
                       {.row = 13, .col = 34, .text = "Out"}},
    };
    return form;
}

}  // namespace grabtune
