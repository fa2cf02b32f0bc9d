// The grab form's display rule: what each item shows, and the flags of what
// does not apply cleared.
#include "editor/grab_form.hpp"
#include "editor/rule_helpers.hpp"
#include "editor/session.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

using namespace grab_item;

// The trigger applies to a triggered grab, its input to a hardware trigger.
void rebuild_grab_texts(EditorSession& session) {
    ValueSet& values = session.form_copy;
    const bool triggered = flag_set(values, gp::GRB_MD_W_TRG);
    session.item_text(MODE) = value_texts[triggered ? vt::WITH_TRIGGER : vt::CONTINUOUS];
    session.item_text(START) = flag_text(values, item_pairs(session, START), vt::UNKNOWN);
    for (int item : {TRIGGER, ACTIVATION})
        session.item_text(item) = group_text(values, triggered, item_pairs(session, item));
    const bool hardware = triggered && flag_set(values, gp::GRB_MD_HW_TRG);
    for (int item : {SIGNAL, FORMAT, POLARITY})
        session.item_text(item) = group_text(values, hardware, item_pairs(session, item));
}

}  // namespace grabtune
