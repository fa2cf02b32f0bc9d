// The video_signal form. Its items and rules come with the form itself.
#include "editor/form_definition.hpp"

namespace grabtune {

const FormDefinition& video_signal_form_definition() {
    static const FormDefinition form = [] {
        FormDefinition definition;
        definition.id = FormId::video_signal;
        definition.name = "video_signal";
        definition.row = 1;
        definition.col = 10;
        definition.height = 22;
        definition.width = 63;
        definition.title = " Video signal type ";
        definition.memory_text = "Insufficient memory to get the video type editor!!";
        return definition;
    }();
    return form;
}

}  // namespace grabtune
