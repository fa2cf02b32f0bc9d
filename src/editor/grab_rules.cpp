// The grab form's one rule besides its items' pairs.
#include "editor/edgp.hpp"
#include "editor/grab_form.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"

namespace grabtune {

// A camera that is not interlaced has no odd or even field to start on.
std::optional<ChoiceRows> start_field_list(EditorSession& session, int item) {
    std::span<const ChoicePair> rows = session.form().items[item].rule.rows;
    if (!flag_set(session.form_copy, gp::VDT_INTERL)) rows = rows.last(1);
    return edgp_choice_list(ListFilter::available, rows);
}

}  // namespace grabtune
