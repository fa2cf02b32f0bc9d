#include <utility>

#include "editor/form_definition.hpp"

namespace grabtune {

namespace {

using Definition = const FormDefinition& (*)();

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
    static const std::string list_line = EDITOR_LIST_MESSAGE_LINE;
    if (!item.message.empty()) return item.message;
    return item.choice ? list_line : form.message_line;
}

ItemSpec field_item(const char* name, int row, int col, std::string prompt, std::string picture, std::string help) {
    ItemSpec item;
    item.name = name;
    item.row = row;
    item.col = col;
    item.prompt = std::move(prompt);
    item.picture = std::move(picture);
    item.help = std::move(help);
    return item;
}

ItemSpec choice_item(const char* name, int row, int col, std::string prompt, std::string picture, std::string help) {
    ItemSpec item = field_item(name, row, col, std::move(prompt), std::move(picture), std::move(help));
    item.choice = true;
    return item;
}

ItemSpec display_item(const char* name, int row, int col, std::string prompt, std::string picture) {
    ItemSpec item = field_item(name, row, col, std::move(prompt), std::move(picture));
    item.display_only = true;
    return item;
}

}  // namespace grabtune
