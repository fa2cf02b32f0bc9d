// What a form's rules reach of the editor session: the value sets, the open
// form's item and display texts with the items it skips, its working state,
// and the front end's messages, report, progress and questions. The stack of
// open forms and the cursor stay the session's: a rule reads the item it
// runs for, and says where the cursor goes by what it returns.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "camera/validation.hpp"
#include "editor/form_definition.hpp"
#include "model/general_parameters.hpp"

namespace grabtune {

class EditorSession;
struct ProductModel;

// A question in a dialog of its own: text lines, the last of them the prompt
// that the one-letter answer field follows.
struct EditorQuestion {
    std::vector<std::string> lines;
    char initial = 'A';              // the answer field's first content
    // Answered by one key, 'y' or 'n', in the toolkit's confirmation window
    // (the quit question) instead of an answer field.
    bool yes_no = false;
    // The dialog on the screen, border included; a height of 0 sizes and
    // centres it on its lines. The lines start at interior row 1, column 3.
    int row = 0;
    int col = 0;
    int height = 0;
    int width = 0;
};

// Values the editor keeps for the whole run (never saved).
struct EditorRunValues {
    bool other_outputs_required = false;
    bool exposure_required = false;
    double exposure_clock_hz = 0;
    double t0_seconds = 0;
    double t1_seconds = 0;
};

class FormContext {
public:
    ProductModel& model;
    ValueSet& editor_copy;  // what the summary works on
    ValueSet& form_copy;    // what the open sub-form works on
    EditorRunValues& run;

    // The open form's table, and the value set it works on.
    const FormDefinition& form() const;
    ValueSet& values();
    // The item a check or a list runs for; the cursor's item otherwise.
    int current() const;
    std::string& item_text(int item);
    bool skipped(int item) const;
    void set_skipped(int item, bool skipped);
    // The display text of id `display` (its place in the form's displays).
    void set_text(int display, std::string value);
    const std::string* find_text(std::string_view name) const;
    // The open form's own working values, for as long as it is open.
    std::any& state();

    void message(int code, std::string_view text = {});
    void report(const ValidationOutcome& outcome);
    // A progress text for the form's message line; empty: its own line again.
    void progress(std::string_view text);
    char ask(const EditorQuestion& question);

private:
    friend class EditorSession;
    explicit FormContext(EditorSession& session);
    FormContext(const FormContext&) = delete;
    FormContext& operator=(const FormContext&) = delete;

    EditorSession& session_;
};

}  // namespace grabtune
