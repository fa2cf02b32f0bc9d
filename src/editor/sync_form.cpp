// The sync form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& sync_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::sync;
        definition.name = "sync";
        definition.row = 1;
        definition.col = 10;
        definition.height = 22;
        definition.width = 54;
        definition.title = " Synchronisation signal information ";
        definition.memory_text = "Insufficient memory to get the synchronisation information editor!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
