// The file and directory choice lists of the DCF dialogs and the grab test.
#include "model/file_ops.hpp"
#include "shell/directory_listing.hpp"
#include "shell/directory_path.hpp"
#include "shell/screens/dcf_dialogs.hpp"
#include "shell/screens/messages.hpp"
#include "ui/choice_list.hpp"
#include "ui/text.hpp"

namespace grabtune {

namespace {

constexpr const char* SEARCHING_MESSAGE = "Searching in the directory ...";
constexpr const char* TOO_MANY_MESSAGE = " Too many choices available !  ";
constexpr const char* NO_DIRECTORY_MESSAGE = " Error access file: Path not found.  ";
constexpr const char* NO_LIST_MEMORY_MESSAGE = "Insufficient memory to get the choice list !";

// Items of the dialogs, by kind: the path the file list searches, the file
// name field, and the path fields the directory list serves.
struct DialogItems {
    int file_path;
    int file_name;
    int first_path;
    int last_path;
};

DialogItems dialog_items(int dialog_kind) {
    if (dialog_kind == GRAB_DIALOG_KIND) return {1, 2, 0, 1};
    return {0, 1, 0, 0};
}

// The list window of both lists: at row 13, column 32, 8 rows by 17
// columns. Rows show a long name shortened in its middle to the width; the
// whole name is taken.
int choose(const std::vector<std::string>& names) {
    constexpr int ROW_COLUMNS = 15;
    auto list = ui::mf_def(static_cast<int>(names.size()), ROW_COLUMNS);
    for (const std::string& name : names) ui::mf_rowins(*list, ui::shorten_middle(name, ROW_COLUMNS));
    ui::WindowSpec spec{.row = 13, .col = 32, .height = 8, .width = 17, .border = ui::Border::single_line,
                        .shadow = true, .title = {}, .scroll_bar = true};
    return ui::choice_list_popup(*list, spec);
}

// Shows the searching message around the search, then the field's own one.
template <typename Search>
Listing search_with_message(ui::Form& form, ui::Item& field, Search search) {
    show_form_message(&form, 2, SEARCHING_MESSAGE);
    Listing listing = search();
    show_form_message(&form, 2, field.message);
    return listing;
}

// A refused listing's message; false when there is none to show.
bool show_refusal(ui::Form& form, const Listing& listing, const std::string& searched) {
    switch (listing.result) {
    case ListingResult::ok: return false;
    case ListingResult::not_found: show_form_message(&form, 1, searched); break;
    case ListingResult::no_directory: show_form_message(&form, 2, NO_DIRECTORY_MESSAGE); break;
    case ListingResult::too_many: show_form_message(&form, 2, TOO_MANY_MESSAGE); break;
    }
    return true;
}

void apply_chosen_directory(ui::Form& form, ui::Item& field, std::string path, const std::string& chosen) {
    PathResult result = change_directory(chosen, path);
    if (result == PathResult::cannot_change) show_form_message(&form, 2, CHANGE_DIRECTORY_MESSAGE);
    if (result == PathResult::too_long) show_form_message(&form, 2, PATH_TOO_LONG_MESSAGE);
    normalize_directory(path);
    ui::fld_put(field, path, true);
}

}  // namespace

int file_choice_list(ui::Form& form, int, int dialog_kind) {
    DialogItems items = dialog_items(dialog_kind);
    ui::Item* path_field = ui::i_numptr(items.file_path, form);
    ui::Item* name_field = ui::i_numptr(items.file_name, form);
    if (path_field == nullptr || name_field == nullptr) {
        show_form_message(&form, 2, NO_LIST_MEMORY_MESSAGE);
        return 1;
    }
    std::string pattern = ui::fld_get(*name_field);
    if (form.current != items.file_name || pattern.find('*') == std::string::npos) return 0;
    std::string path;
    if (!read_normalised_path(form, *path_field, path)) return 1;
    Listing listing = search_with_message(form, *name_field, [&] { return list_matching_files(path, pattern); });
    if (show_refusal(form, listing, path + pattern)) return 1;
    int chosen = choose(listing.names);
    if (chosen >= 0) ui::fld_put(*name_field, listing.names[static_cast<std::size_t>(chosen)], true);
    return 1;
}

int directory_choice_list(ui::Form& form, int, int dialog_kind) {
    DialogItems items = dialog_items(dialog_kind);
    ui::Item* field = ui::form_current(form);
    if (field == nullptr) {
        show_form_message(&form, 2, NO_LIST_MEMORY_MESSAGE);
        return 1;
    }
    if (form.current < items.first_path || form.current > items.last_path) return 0;
    std::string path;
    if (!read_normalised_path(form, *field, path)) return 1;
    Listing listing = search_with_message(form, *field, [&] { return list_directories(path); });
    if (show_refusal(form, listing, path)) return 1;
    int chosen = choose(listing.names);
    if (chosen >= 0) apply_chosen_directory(form, *field, path, listing.names[static_cast<std::size_t>(chosen)]);
    return 1;
}

namespace {

// A double click first makes the field under the pointer current.
bool move_to_clicked_field(ui::Form& form, const ui::Event& event) {
    ui::Item* target = ui::form_item_at(form, event.row, event.col);
    if (target == nullptr || target->kind != ui::ItemKind::field) return false;
    return ui::form_move_to(form, target->number);
}

ui::Handler choice_handler(int dialog_kind) {
    return [dialog_kind](ui::EventContext& context) {
        ui::Form& dialog = *context.form;
        int code = context.event.code;
        if (code == ui::mouse::LEFT_DOUBLE && !move_to_clicked_field(dialog, context.event))
            return ui::Action::done;
        if (directory_choice_list(dialog, code, dialog_kind) || file_choice_list(dialog, code, dialog_kind))
            return ui::Action::done;
        // A double click elsewhere does nothing; F2 gets the kit's own action.
        return code == ui::mouse::LEFT_DOUBLE ? ui::Action::done : ui::Action::standard;
    };
}

}  // namespace

void bind_choice_lists(ui::Form& form, int dialog_kind) {
    ui::et_rplevnt(ui::key::F2, choice_handler(dialog_kind), form.events);
    ui::et_rplevnt(ui::mouse::LEFT_DOUBLE, choice_handler(dialog_kind), form.events);
}

}  // namespace grabtune
