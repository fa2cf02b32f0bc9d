/*
 * Defines the summary form and the rules behind it. The definition is built once and carries
 * functions as hooks: one derives the seven item texts from the editor copy, two serve the camera
 * type's list and check, and one decides whether the form may be accepted. That last one runs its
 * tests in a fixed order and stops at the first refusal, after telling the user which menu to
 * open. Besides the session's editor copy, the rules share the global description_has_errors,
 * which decides whether the full validation runs at all.
 */
#include "editor/summary_form.hpp"

#include <array>
#include <string_view>

#include "camera/validation.hpp"
#include "editor/edgp.hpp"
#include "editor/exposure_timers.hpp"
#include "editor/session.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/product_model.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using namespace summary_item;

// Used both to show the camera type and to check what was entered, so the two agree on the texts.
constexpr std::array<ChoicePair, 4> camera_type_flags{{{gp::CT_AS, vt::AREA_SCAN},
                                                        {gp::CT_LS, vt::LINE_SCAN},
                                                        {gp::CT_FS, vt::FRAME_SCAN},
                                                        {gp::CT_OT, vt::NON_STANDARD_TYPE}}};

// The texts must stay the same as in camera_type_flags: a picked row becomes the field's text,
// which is then checked with that other table.
constexpr std::array<ChoicePair, 4> camera_type_options{{{opt::CT_AREA_SCAN_AVAIL, vt::AREA_SCAN},
                                                          {opt::CT_LINE_SCAN_AVAIL, vt::LINE_SCAN},
                                                          {opt::CT_FRAM_SCAN_AVAIL, vt::FRAME_SCAN},
                                                          {opt::CT_OTHER_TYP_AVAIL, vt::NON_STANDARD_TYPE}}};

std::string video_signal_text(const ValueSet& values) {
    constexpr ChoicePair flags[] = {{gp::VDC_MONO, vt::SUM_MONOCHROME},   {gp::VDC_C_COLOR, vt::SUM_COMPOSITE_COLOR},
                                    {gp::VDC_RGB_COL, vt::SUM_RGB_COLOR}, {gp::VDC_SVID, vt::SUM_SVHS},
                                    {gp::VDC_YUVVID, vt::SUM_YUV},        {gp::VDC_DIG, vt::SUM_DIGITAL}};
    return edgp_flag_text(values, flags, vt::UNKNOWN);
}

std::string timings_text(const ValueSet& values) {
    constexpr ChoicePair flags[] = {{gp::VDT_STD_170, vt::SUM_RS170A}, {gp::VDT_STD_330, vt::SUM_RS330},
                                    {gp::VDT_STD_CCIR, vt::SUM_CCIR},  {gp::VDT_STD_NTSC, vt::SUM_NTSC},
                                    {gp::VDT_STD_PAL, vt::SUM_PAL}};
    return edgp_flag_text(values, flags, vt::SUM_NON_STANDARD);
}

// Joins two parts, the kind of sync and its mode. With SYC_ANA and SYC_MD_HSYN at 1, the result is
// the SUM_SYNC_ANALOG text followed directly by the SUM_HSYNC text.
std::string sync_text(const ValueSet& values) {
    constexpr ChoicePair kinds[] = {{gp::SYC_DIG, vt::SUM_SYNC_DIGITAL}, {gp::SYC_ANA, vt::SUM_SYNC_ANALOG}};
    constexpr ChoicePair modes[] = {{gp::SYC_MD_CSYN, vt::SUM_CSYNC}, {gp::SYC_MD_HVSY, vt::SUM_H_AND_VSYNC},
                                    {gp::SYC_MD_HSYN, vt::SUM_HSYNC}, {gp::SYC_MD_VSYN, vt::SUM_VSYNC}};
    std::string text = edgp_flag_text(values, kinds, vt::SUM_SYNC_UNKNOWN);
    // Without a known kind the mode is left out, even if a mode flag is set.
    if (values[gp::SYC_DIG].value != 1 && values[gp::SYC_ANA].value != 1) return text;
    // The first mode flag at 1 wins, so the order of the table counts. If none is set, the kind
    // stands alone.
    for (const ChoicePair& mode : modes)
        if (values[mode.index].value == 1) return text + value_texts[mode.text];
    return text;
}

std::string exposure_text(const ValueSet& values) {
    // Without an exposure clock the mode flags are not looked at.
    if (!exposure_clock_set(values)) return value_texts[vt::SUM_NOT_USED];
    constexpr ChoicePair modes[] = {{gp::EXP_MD_PERD, vt::SUM_PERIODIC}, {gp::EXP_MD_W_TRG, vt::SUM_ON_TRIGGER}};
    return edgp_flag_text(values, modes, vt::SUM_UNKNOWN_TYPE);
}

// Vertical timings and vertical sync must come together. With SYC_MD_HSYN at 1 and SYC_EXT_VSY at
// 0 there is no vertical sync, so VDT_NOVERT must not be 0; in every other combination it must not
// be 1. For example, 1, 1 and 1 in that order give the second error, while 1, 0 and 1 pass.
bool vertical_timing_agrees(EditorSession& session) {
    const ValueSet& values = session.editor_copy;
    const bool hsync_only = values[gp::SYC_MD_HSYN].value == 1;
    const bool external_vsync = values[gp::SYC_EXT_VSY].value == 1;
    const bool no_vertical = values[gp::VDT_NOVERT].value == 1;
    std::string_view error;
    if (hsync_only && !external_vsync && values[gp::VDT_NOVERT].value == 0)
        error = " - Error in vertical timings type (vert. timing without vert. sync ?\?\?)";
    else if (no_vertical && (!hsync_only || external_vsync))
        error = " - Error in vertical timings type (no vert. timings with vert. sync ?\?\?)";
    if (error.empty()) return true;
    // Two messages in this order: what is wrong, then the hint for it.
    session.message(EDGP_GIVEN_TEXT, error);
    session.message(EDGP_GIVEN_TEXT, HINT_VIDEO_TIMINGS);
    return false;
}

// Does nothing while description_has_errors is 0. Otherwise it validates the editor copy, not the
// stored description, so corrections made in this session count.
bool full_validation_passes(EditorSession& session) {
    if (!description_has_errors) return true;
    ValidationOutcome outcome = validate_description(session.model, session.editor_copy);
    // The report goes out even when the count is 0, so the user also sees that the errors are
    // gone.
    if (session.callbacks.report) session.callbacks.report(outcome);
    if (outcome.count == 0) {
        // Later accepts skip the full validation from here on. After a failure the flag stays set,
        // and the next accept validates again.
        description_has_errors = 0;
        return true;
    }
    session.message(EDGP_GIVEN_TEXT, "Select the appropriate menu to correct error");
    return false;
}

struct RuleHint {
    int param;
    std::string_view hint;
};

// Checked from first to last, and the first refusal ends the run, so the order decides which
// problem the user hears of first. VDT_NOVERT is not listed because the exit check tests it
// earlier.
constexpr RuleHint accept_rules[] = {
    {gp::SYC_DIG, HINT_SYNCHRONISATION},   {gp::SYC_EXT_VSY, HINT_VIDEO_TIMINGS},
    {gp::SYC_SEP, HINT_SYNCHRONISATION},   {gp::PCK_FREQ, HINT_VIDEO_TIMINGS},
    {gp::PCK_USE_OUT, HINT_PIXEL_CLOCK},   {gp::PCK_OFREQDV, HINT_PIXEL_CLOCK},
    {gp::VDT_HSYNC, HINT_VIDEO_TIMINGS},   {gp::VDT_HBPORCH, HINT_VIDEO_TIMINGS},
    {gp::VDT_HACTIVE, HINT_VIDEO_TIMINGS}, {gp::VDT_HFPORCH, HINT_VIDEO_TIMINGS},
    {gp::VDT_HTOTAL, HINT_VIDEO_TIMINGS},  {gp::VDT_VSYNC, HINT_VIDEO_TIMINGS},
    {gp::VDT_VBPORCH, HINT_VIDEO_TIMINGS}, {gp::VDT_VACTIVE, HINT_VIDEO_TIMINGS},
    {gp::VDT_VFPORCH, HINT_VIDEO_TIMINGS}, {gp::VDT_VTOTAL, HINT_VIDEO_TIMINGS},
};

// Every line but the last is padded to 49 characters before its line end; keep that width when
// changing the text.
const char* const CAMERA_TYPE_HELP =
    " Area scan: continuous bi-dimensional scan       \n"
    "            with horiz. & vert. constant timings.\n"
    " Line scan: line basis uni-dimensional scan with \n"
    "            variable or constant horiz. timings. \n"
    " Frame sc.: one-shot bi-dimensional scan         \n"
    "            triggered by an incoming vert. reset.\n"
    " non-stand: other camera type not included       \n"
    "            in the previous choices.";

const char* const BUTTON_HELP = "Based on the information type to be view/edit, select the appropriate menu";

// Leaves the item's text empty: the label is a summary of current values, which the refresh hook
// fills in. The row must match that of the button's caption in the form's background.
ItemSpec button(const char* name, int row, FormId opens) {
    ItemSpec item;
    item.name = name;
    item.kind = ItemKind::button;
    item.row = row;
    item.col = 25;
    item.help = BUTTON_HELP;
    item.message = EDITOR_MESSAGE_LINE;
    item.opens = opens;
    return item;
}

FormDefinition make_summary() {
    FormDefinition form;
    form.id = FormId::summary;
    form.name = "summary";
    form.row = 1;
    form.col = 10;
    form.height = 21;
    form.width = 50;
    form.title = " General Characteristics Editor ";
    form.memory_text = SUMMARY_MEMORY_TEXT;
    form.message_line = "<F1> - Help  ";
    // The order must follow the summary_item enum, since the texts are set by those indices:
    // camera_type is 0 and grab_type is 6.
    form.items = {choice_item("camera_type", 1, 4, "Camera type:         ", "AAAAAAAAAAAAA", CAMERA_TYPE_HELP),
                  button("video_signal_type", 3, FormId::video_signal),
                  button("video_timings", 7, FormId::timings),
                  button("pixel_clock", 9, FormId::pixel_clock),
                  button("synchronisation", 11, FormId::sync),
                  button("exposure", 15, FormId::exposure),
                  button("grab_type", 17, FormId::grab)};
    form.background = {{3, 4, "Video signal type:"}, {5, 3, "", 42}, {7, 4, "Video timings:"},
                       {9, 4, "Pixel clock:"},       {11, 4, "Synchronisation:"}, {13, 3, "", 42},
                       {15, 4, "Exposure:"},         {17, 4, "Grab type:"}};
    // The session calls these at fixed moments: refresh on opening, after an accepted change and
    // when a sub-form closes; exit_check on accept, once the changed fields have passed.
    form.rules.refresh = rebuild_summary_texts;
    form.rules.check = check_camera_type;
    form.rules.choice_list = summary_choice_list;
    form.rules.exit_check = check_summary_on_accept;
    return form;
}

}  // namespace

// The session must have the summary on top, as the indices below are those of its items.
void rebuild_summary_texts(EditorSession& session) {
    const ValueSet& values = session.editor_copy;
    session.item_text(CAMERA_TYPE) = edgp_flag_text(values, camera_type_flags, vt::UNKNOWN);
    session.item_text(VIDEO_SIGNAL) = video_signal_text(values);
    session.item_text(TIMINGS) = timings_text(values);
    session.item_text(PIXEL_CLOCK) = edgp_frequency_text(values[gp::PCK_FREQ].value);
    session.item_text(SYNC) = sync_text(values);
    session.item_text(EXPOSURE) = exposure_text(values);
    // Only the value 1 counts as triggered; any other value is shown as continuous.
    session.item_text(GRAB) =
        value_texts[values[gp::GRB_MD_W_TRG].value == 1 ? vt::SUM_WITH_TRIGGER : vt::SUM_CONTINUOUS];
}

std::optional<ChoiceRows> summary_choice_list(EditorSession&, int item) {
    // The other items are buttons and have no list.
    if (item != CAMERA_TYPE) return std::nullopt;
    return edgp_choice_list(1, camera_type_options);
}

bool check_camera_type(EditorSession& session, int) {
    // Only a result of 1 accepts the entry; every other result is a refusal.
    return edgp_check_choice(session, session.editor_copy, 1, camera_type_flags) == 1;
}

int check_summary_on_accept(EditorSession& session) {
    // A refusal returns the item the cursor is already on. With the cursor on GRAB and a bad
    // PCK_FREQ the result is 6, and the hint names the menu to open.
    const int stay = session.top().current;
    if (!full_validation_passes(session)) return stay;
    // VDT_NOVERT is checked by itself before the next step weighs it against the sync flags.
    if (!edgp_check_param_hint(session, gp::VDT_NOVERT, session.editor_copy, HINT_VIDEO_TIMINGS)) return stay;
    if (!vertical_timing_agrees(session)) return stay;
    for (const RuleHint& rule : accept_rules)
        if (!edgp_check_param_hint(session, rule.param, session.editor_copy, rule.hint)) return stay;
    return -1;
}

// Must run while the description still holds the old values, since it compares against them. The
// result is worked out afresh each time: with a stored flag of 1, one changed value gives 0, and
// setting that value back gives 1 again.
void update_match_flag(EditorSession& session) {
    const ValueSet& description = session.model.general_parameters;
    bool changed = false;
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        if (i != gp::GEN_MATCH_HW && session.editor_copy[i].value != description[i].value) changed = true;
    session.editor_copy[gp::GEN_MATCH_HW].value = changed ? 0 : description[gp::GEN_MATCH_HW].value;
}

const FormDefinition& summary_form_definition() {
    // Built on the first call and kept until the program ends, so open forms can hold a pointer to
    // it.
    static const FormDefinition form = make_summary();
    return form;
}

}  // namespace grabtune
