// Defining forms and reading or setting their fields.
#include <algorithm>

#include "ui/field_types.hpp"
#include "ui/form_internal.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

// Each item has its own allocation, so the pointers that fld_def and pb_def return stay valid
// while the vector grows. The number is taken before the push and therefore equals the index
// i_numptr expects.
Item& add_item(Form& form, ItemKind kind, int row, int col) {
    auto item = std::make_unique<Item>();
    item->owner = &form;
    item->kind = kind;
    item->number = static_cast<int>(form.items.size());
    item->row = row;
    item->col = col;
    form.items.push_back(std::move(item));
    return *form.items.back();
}

// Before the form runs, or while a batch holds the drawing, a setter only changes state.
void redraw_owner(Item& item) {
    if (item.owner && item.owner->running && !item.owner->redraw_held) form_redraw(*item.owner);
}

// Cuts after decoding, so no multi-byte character is split and one picture position stands for one
// character. The editing code counts on the text not exceeding the picture's length.
std::u32string capped(std::string_view text, const Item& item) {
    std::u32string wide = utf8_to_u32(text);
    if (wide.size() > item.picture.size()) wide.resize(item.picture.size());
    return wide;
}

}  // namespace

// The text itself stays: only a typed character replaces it, while the cursor keys and Delete
// clear the flag and edit what is there.
void field_enter_afresh(Item& item) {
    item.cursor = 0;
    item.offset = 0;
    item.fresh = true;
}

std::unique_ptr<Form> fm_def(int row, int col, int height, int width, Attr attr, Border border,
                             std::string title) {
    auto form = std::make_unique<Form>();
    form->spec = WindowSpec{row, col, height, width, border, false, std::move(title), false, attr, Attr::border};
    return form;
}

void sw_shad(Form& form, bool on) { form.spec.shadow = on; }

void form_virtual(Form& form, int rows, int cols) {
    form.virtual_rows = rows;
    form.virtual_cols = cols;
    form.spec.scroll_bar = true;
}

Item* fld_def(Form& form, int row, int col, std::string prompt, int position, std::string picture,
              BoundValue bound) {
    Item& item = add_item(form, ItemKind::field, row, col);
    // Measured before the prompt is moved into the item. A prompt 6 columns wide at column 2 with
    // position -1 puts the data at column 8.
    item.data_col = position < 0 ? col + text_width(prompt) : position;
    item.prompt = std::move(prompt);
    item.picture = std::move(picture);
    item.display_width = static_cast<int>(item.picture.size());
    item.bound = bound;
    // Comes last because the conversion reads the picture, for type and width, as well as the
    // bound value.
    item.text = capped(field_text_of_bound(item), item);
    return &item;
}

Item* pb_def(Form& form, int row, int col, std::string& label, ItemFunction press) {
    Item& item = add_item(form, ItemKind::button, row, col);
    // Only the address is kept, so the caller's string must outlive the button.
    item.label = &label;
    item.press = std::move(press);
    item.attr = Attr::button;
    return &item;
}

void bg_txtdef(Form& form, int row, int col, std::string text, Attr attr) {
    form.background.push_back(Background{row, col, std::move(text), 0, attr});
}

void bg_linedef(Form& form, int row, int col, int length, Attr attr) {
    form.background.push_back(Background{row, col, {}, length, attr});
}

void sf_opt(Item& item, FieldOption option, bool on) {
    if (option == FieldOption::skip) item.skip = on;
    if (option == FieldOption::display_only) item.display_only = on;
    redraw_owner(item);
}

void sfm_opt(Form& form, FormOption option, bool on) {
    if (option == FormOption::quit_confirmation) form.quit_confirmation = on;
    if (option == FormOption::auto_exit) form.auto_exit = on;
}

void sf_att(Item& item, Attr attr) {
    item.attr = attr;
    redraw_owner(item);
}

// Destroys the items too, so Item pointers obtained from the form are dead afterwards; the
// caller's pointer becomes null.
void fm_free(std::unique_ptr<Form>& form) { form.reset(); }

void sfm_nextitem(int item, Form& form) { form.next_item = item; }

// Out-of-range numbers give null, so form_current is null for a form without items and callers
// must test for it.
Item* i_numptr(int item, Form& form) {
    if (item < 0 || item >= static_cast<int>(form.items.size())) return nullptr;
    return form.items[item].get();
}

Item* form_current(Form& form) { return i_numptr(form.current, form); }

std::string fld_get(const Item& item) { return trim_right(u32_to_utf8(item.text)); }

// The type's check runs before the conversion, so text the type refuses yields no value even if it
// would parse; `value` is not written in that case.
bool fld_get(const Item& item, std::uint32_t& value) {
    std::string text = u32_to_utf8(item.text);
    const FieldType* type = field_type_of(item);
    if (type != nullptr && type->validate != nullptr && type->validate(text, item) != 0) return false;
    return field_text_value(item, text, value);
}

bool fld_get(const Item& item, double& value) { return parse_real(u32_to_utf8(item.text), value); }

// Passing false also drops a check still pending from earlier typing, so text that has not been
// checked needs true.
void fld_put(Item& item, std::string_view text, bool changed) {
    item.text = capped(text, item);
    item.changed = changed;
    field_enter_afresh(item);
    redraw_owner(item);
}

void fld_upd(Item& item) {
    if (item.kind == ItemKind::field) {
        item.text = capped(field_text_of_bound(item), item);
        item.changed = false;
        field_enter_afresh(item);
    }
    redraw_owner(item);
}

void fld_updatt(Item& item, Attr attr) { sf_att(item, attr); }

// Refreshes the fields directly instead of through fld_upd, which would redraw a running form once
// for each item.
void fm_updflds(Form& form) {
    for (auto& item : form.items)
        if (item->kind == ItemKind::field) {
            item->text = capped(field_text_of_bound(*item), *item);
            item->changed = false;
            field_enter_afresh(*item);
        }
    if (form.running) form_redraw(form);
}

void fm_batch(Form& form, const std::function<void()>& change) {
    // Released also when `change` throws (bad_alloc), for an outer batch too.
    struct Hold {
        Form& form;
        // The value from before this batch: a nested batch puts back true and leaves the drawing
        // to the outermost one.
        bool outer;
        ~Hold() { form.redraw_held = outer; }
    } hold{form, form.redraw_held};
    form.redraw_held = true;
    change();
    // The hold is still set here, since its destructor runs after this line; form_redraw is
    // therefore called directly, as redraw_owner would skip the drawing. If `change` throws, the
    // flag is restored but nothing is drawn.
    if (form.running && !hold.outer) form_redraw(form);
}

bool field_store(Item& item) {
    // A button has nothing to store and counts as success, so a caller can pass items of both
    // kinds.
    if (item.kind != ItemKind::field) return true;
    return field_text_to_bound(item, u32_to_utf8(item.text));
}

void field_mark_verified(Item& item) { item.changed = false; }

}  // namespace grabtune::ui
