// The timings form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& timings_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::timings;
        definition.name = "timings";
        definition.row = 1;
        definition.col = 9;
        definition.height = 22;
        definition.width = 64;
        definition.title = " Video timings ";
        definition.memory_text = "Insufficient memory to get the video type editor!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
