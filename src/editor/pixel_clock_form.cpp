// The pixel_clock form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& pixel_clock_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::pixel_clock;
        definition.name = "pixel_clock";
        definition.row = 1;
        definition.col = 9;
        definition.height = 22;
        definition.width = 64;
        definition.title = " Pixel clock information ";
        definition.memory_text = "Insufficient memory to get the pixel clock information editor!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
