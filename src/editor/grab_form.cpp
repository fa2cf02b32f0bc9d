// The grab form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& grab_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::grab;
        definition.name = "grab";
        definition.row = 3;
        definition.col = 9;
        definition.height = 19;
        definition.width = 55;
        definition.title = " Grab mode information ";
        definition.memory_text = "Insufficient memory to get the grab information menu!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
