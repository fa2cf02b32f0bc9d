/*
 * Finds forms by id, by script name or as a list of names, all through one table of functions, so
 * a definition is asked for only when it is needed.
 */
#include "editor/form_definition.hpp"

namespace grabtune {

namespace {

using Definition = const FormDefinition& (*)();

// form_definition indexes this by the numeric FormId, so the order must match the enum:
// FormId::timings is 2 and takes the third entry.
constexpr Definition definitions[] = {
    summary_form_definition, video_signal_form_definition, timings_form_definition, pixel_clock_form_definition,
    sync_form_definition,    sync_detail_form_definition,  exposure_form_definition, grab_form_definition,
};

}  // namespace

const FormDefinition& form_definition(FormId id) { return definitions[static_cast<int>(id)](); }

std::optional<FormId> find_form(std::string_view name) {
    for (Definition definition : definitions)
        if (name == definition().name) return definition().id;
    return std::nullopt;
}

std::vector<std::string_view> form_names() {
    std::vector<std::string_view> names;
    for (Definition definition : definitions) names.push_back(definition().name);
    return names;
}

const std::string& item_message_line(const FormDefinition& form, const ItemSpec& item) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string list_line = EDITOR_LIST_MESSAGE_LINE;
    if (!item.message.empty()) return item.message;
    return item.choice ? list_line : form.message_line;
}

}  // namespace grabtune
