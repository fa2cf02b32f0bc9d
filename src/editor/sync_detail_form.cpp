// The sync_detail form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& sync_detail_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::sync_detail;
        definition.name = "sync_detail";
        definition.row = 1;
        definition.col = 7;
        definition.height = 22;
        definition.width = 67;
        definition.title = " Digital synchro. signal characteristic ";
        definition.memory_text = "Insufficient memory to get the synchronisation information editor!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
