// Typing in a data field: the picture filters each character; Insert toggles
// between inserting and overwriting; the first character typed after the
// cursor came into the field replaces the whole text.
#include <algorithm>

#include "ui/field_types.hpp"
#include "ui/form_internal.hpp"

namespace grabtune::ui {

namespace {

int capacity(const Item& item) { return static_cast<int>(item.picture.size()); }
int length(const Item& item) { return static_cast<int>(item.text.size()); }

// Brings cursor and offset back into range after each key, so the key cases may step past either
// end. The cursor may stand one past the last character, but in a full field the last cell is what
// must show: with capacity 8, width 4 and cursor 8, last_shown is 7 and offset becomes 4.
void keep_cursor_in_view(Item& item) {
    int width = std::max(item.display_width, 1);
    item.cursor = std::clamp(item.cursor, 0, std::min(length(item), capacity(item)));
    if (item.cursor < item.offset) item.offset = item.cursor;
    int last_shown = std::min(item.cursor, capacity(item) - 1);
    if (last_shown >= item.offset + width) item.offset = last_shown - width + 1;
}

void type_character(Form& form, Item& item, char32_t code) {
    // The key is tested against the position it will land on, before anything is cleared, so a
    // refused key leaves the old text and the fresh state alone.
    int position = item.fresh ? 0 : item.cursor;
    if (!field_key_allowed(item, static_cast<std::size_t>(position), code)) {
        screen_beep();
        return;
    }
    if (item.fresh) {
        item.text.clear();
        item.cursor = 0;
        item.fresh = false;
    }
    // At the end of the text there is nothing to overwrite, so overwrite mode appends there too.
    if (form.insert_mode || item.cursor >= length(item)) {
        if (length(item) >= capacity(item)) {
            screen_beep();
            return;
        }
        item.text.insert(item.text.begin() + item.cursor, code);
    } else {
        item.text[item.cursor] = code;
    }
    ++item.cursor;
    item.changed = true;
}

}  // namespace

void field_edit_key(Form& form, Item& item, int code) {
    if (item.display_only) {
        screen_beep();
        return;
    }
    bool was_fresh = item.fresh;
    // A character leaves the flag for type_character to read and clear; Insert keeps it, so
    // toggling the mode does not stop the next character from replacing the text.
    if (code != key::INSERT && !is_character(code)) item.fresh = false;
    switch (code) {
    case key::LEFT: --item.cursor; break;
    case key::RIGHT: ++item.cursor; break;
    case key::HOME: item.cursor = 0; break;
    case key::END: item.cursor = length(item); break;
    case key::INSERT: form.insert_mode = !form.insert_mode; break;
    case key::BACKSPACE:
        // A field just entered has its cursor at 0, where Backspace would find nothing to erase,
        // so it works from the end of the text.
        if (was_fresh) item.cursor = length(item);
        if (item.cursor > 0) {
            item.text.erase(--item.cursor, 1);
            item.changed = true;
        }
        break;
    case key::DELETE:
        if (item.cursor < length(item)) {
            item.text.erase(item.cursor, 1);
            item.changed = true;
        }
        break;
    default:
        if (is_character(code)) type_character(form, item, static_cast<char32_t>(code));
    }
    keep_cursor_in_view(item);
}

}  // namespace grabtune::ui
