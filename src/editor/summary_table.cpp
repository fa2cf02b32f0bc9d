// The summary form's window, items and background: the camera type with its
// pairs, and a push button per sub-form.
#include "editor/summary_form.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

namespace {

constexpr ChoicePair CAMERA_TYPE_FLAGS[] = {{gp::CT_AS, vt::AREA_SCAN},
                                            {gp::CT_LS, vt::LINE_SCAN},
                                            {gp::CT_FS, vt::FRAME_SCAN},
                                            {gp::CT_OT, vt::NON_STANDARD_TYPE}};
constexpr ChoicePair CAMERA_TYPE_OPTIONS[] = {{opt::CT_AREA_SCAN_AVAIL, vt::AREA_SCAN},
                                              {opt::CT_LINE_SCAN_AVAIL, vt::LINE_SCAN},
                                              {opt::CT_FRAM_SCAN_AVAIL, vt::FRAME_SCAN},
                                              {opt::CT_OTHER_TYP_AVAIL, vt::NON_STANDARD_TYPE}};

const char* const CAMERA_TYPE_HELP =
    " Area scan: continuous bi-dimensional scan       \n"
    "            with horiz. & vert. constant timings.\n"
    " Line scan: line basis uni-dimensional scan with \n"
    "            variable or constant horiz. timings. \n"
    " Frame sc.: one-shot bi-dimensional scan         \n"
    "            triggered by an incoming vert. reset.\n"
    " non-stand: other camera type not included       \n"
    "            in the previous choices.";

// The buttons keep the form's message line: they have no list.
ItemSpec button(const char* name, int row, FormId opens) {
    return {.name = name,
            .kind = ItemKind::button,
            .row = row,
            .col = 25,
            .help = "Based on the information type to be view/edit, select the appropriate menu",
            .message = EDITOR_MESSAGE_LINE,
            .opens = opens};
}

}  // namespace

const FormDefinition& summary_form_definition() {
    static const FormDefinition form{
        .id = FormId::summary, .name = "summary", .row = 1, .col = 10, .height = 21, .width = 50,
        .title = " General Characteristics Editor ",
        .memory_text = SUMMARY_MEMORY_TEXT,
        .message_line = "<F1> - Help  ",
        .rules = {.open = open_summary,
                  .refresh = rebuild_summary_texts,
                  .exit_check = check_summary_on_accept,
                  .commit = commit_summary},
        .items = {{.name = "camera_type", .row = 1, .col = 4, .prompt = "Camera type:         ",
                   .picture = "AAAAAAAAAAAAA", .choice = true, .help = CAMERA_TYPE_HELP,
                   .rule = {.pairs = CAMERA_TYPE_FLAGS, .rows = CAMERA_TYPE_OPTIONS}},
                  button("video_signal_type", 3, FormId::video_signal),
                  button("video_timings", 7, FormId::timings),
                  button("pixel_clock", 9, FormId::pixel_clock),
                  button("synchronisation", 11, FormId::sync),
                  button("exposure", 15, FormId::exposure),
                  button("grab_type", 17, FormId::grab)},
        .background = {{.row = 3, .col = 4, .text = "Video signal type:"},
                       {.row = 5, .col = 3, .line_length = 42},
                       {.row = 7, .col = 4, .text = "Video timings:"},
                       {.row = 9, .col = 4, .text = "Pixel clock:"},
                       {.row = 11, .col = 4, .text = "Synchronisation:"},
                       {.row = 13, .col = 3, .line_length = 42},
                       {.row = 15, .col = 4, .text = "Exposure:"},
                       {.row = 17, .col = 4, .text = "Grab type:"}},
    };
    return form;
}

}  // namespace grabtune
