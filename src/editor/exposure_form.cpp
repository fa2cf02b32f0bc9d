// The exposure form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& exposure_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::exposure;
        definition.name = "exposure";
        definition.row = 1;
        definition.col = 10;
        definition.height = 22;
        definition.width = 68;
        definition.title = " Exposure signal information ";
        definition.memory_text = "Insufficient memory to get the exposure information editor!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
