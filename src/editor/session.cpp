/*
 * Carries out a user's actions on a stack of open forms. An action on an item tests that the item
 * can be reached, then leaves the current field, validating it if it changed, and only then takes
 * effect. Meanwhile message() gathers texts in outcome_, which finish() hands back with the
 * verdict. The top form's hooks do its own work through context_, and a refresh follows an
 * accepted change. Accepting a form commits its values and uncovers its parent. The summary must
 * be open first, as these operations read the top of the stack without testing for an empty one.
 */
#include "editor/session.hpp"

#include "editor/edgp.hpp"
#include "editor/rule_helpers.hpp"
#include "model/product_model.hpp"
#include "ui/form.hpp"

namespace grabtune {

EditorSession::EditorSession(ProductModel& model_, EditorCallbacks callbacks_)
    : model(model_), callbacks(std::move(callbacks_)) {
    bind_general_parameter_names(editor_copy);
    bind_general_parameter_names(form_copy);
}

// Depth 0 and 1 give the editor copy; depth 2 and 3 both give the form copy, so a form opened
// above a sub-form works on the same values as that sub-form.
const ValueSet& EditorSession::values() const { return depth() <= 1 ? editor_copy : form_copy; }
ValueSet& EditorSession::values() { return depth() <= 1 ? editor_copy : form_copy; }

// The test is needed because values() alone would still return the editor copy with no form open.
const ValueSet* EditorSession::open_values() const { return is_open() ? &values() : nullptr; }

int EditorSession::find_item(std::string_view name) const {
    const std::vector<ItemSpec>& items = form().items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (name == items[i].name) return static_cast<int>(i);
    return -1;
}

void EditorSession::message(int code, std::string_view text) {
    std::string_view shown = message_text(code, text);
    // A message ends with at most one line end, which the window drops.
    if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
    outcome_.messages.emplace_back(shown);
    if (callbacks.message) callbacks.message(shown);
}

const std::string* EditorSession::find_text(std::string_view name) const {
    for (const auto& [key, text] : top().texts)
        if (key == name) return &text;
    return nullptr;
}

// The order matters: the refresh hook may rewrite the texts, the loop derives the skipped fields
// from those texts, and the skip hook comes last so that it can overrule the loop. The changed
// mark is cleared on every item, not just on the one accepted.
void EditorSession::refresh() {
    const FormDefinition& definition = form();
    if (definition.rules.refresh) definition.rules.refresh(context_);
    for (std::size_t i = 0; i < definition.items.size(); ++i) {
        const ItemSpec& spec = definition.items[i];
        ItemState& item = stack_.back().items[i];
        // Set both ways, so a field whose text stops reading as unused can be reached again.
        if (spec.kind == ItemKind::field) item.skipped = spec.display_only || is_unused_text(item.text);
        item.changed = false;
    }
    if (definition.rules.skip) definition.rules.skip(context_);
}

// A sub-form starts on a copy of the editor copy, unless it works on its
// parent's; the summary, which has no parent form, copies the description
// in its own opening.
void EditorSession::push(FormId id) {
    const FormDefinition& definition = form_definition(id);
    // Read before the new form goes on the stack; afterwards is_open() is true for the summary as
    // well.
    const bool sub_form = is_open();
    OpenForm open;
    open.definition = &definition;
    open.items.resize(definition.items.size());
    for (const DisplaySpec& display : definition.displays) open.texts.emplace_back(display.name, std::string());
    // The form is stacked before its opening hooks run, because top(), form() and values() all
    // look at the end of the stack.
    stack_.push_back(std::move(open));
    if (sub_form && !definition.shares_parent_values) edgp_open_form(context_);
    if (definition.rules.open) definition.rules.open(context_);
    // The skipped marks searched below come from this refresh. If every item is skipped, the
    // cursor stays at 0.
    refresh();
    // The cursor starts on the first item it may stop on.
    for (std::size_t i = 0; i < top().items.size(); ++i)
        if (!top().items[i].skipped) {
            stack_.back().current = static_cast<int>(i);
            break;
        }
}

void EditorSession::pop() {
    stack_.pop_back();
    // The parent's texts are rebuilt from the values as the closed form left them.
    if (is_open()) refresh();
}

void EditorSession::open_summary() {
    // Forms still open are dropped without their commit or cancel hooks. The empty stack also
    // makes push() treat the summary as a form without a parent.
    stack_.clear();
    push(FormId::summary);
}

Outcome EditorSession::finish(bool accepted) {
    Outcome done = std::move(outcome_);
    outcome_ = Outcome{};
    done.accepted = accepted;
    // Taken from the form now on top: the sub-form's cursor after a press that opened one, the
    // parent's after an accept, and -1 once the last form has closed.
    done.item = is_open() ? top().current : -1;
    return done;
}

// The field's validation; an accepted field refreshes the form, a refused
// one keeps its text and the cursor.
bool EditorSession::check_field(int item) {
    // Moved before the check, so that a refusal leaves the cursor on the field at fault.
    stack_.back().current = item;
    const bool accepted = item_passes(item);
    if (accepted) accepted_change();
    return accepted;
}

bool EditorSession::item_passes(int item) {
    const ItemSpec& spec = form().items[item];
    if (spec.check) return spec.check(context_, item);
    if (!spec.rule.pairs.empty()) return check_item_choice(context_, item);
    return form().rules.check ? form().rules.check(context_, item) : true;
}

// The hook runs first because refresh() clears the changed marks and rebuilds the texts.
void EditorSession::accepted_change() {
    if (form().rules.changed) form().rules.changed(context_);
    refresh();
}

bool EditorSession::current_changed() const {
    const OpenForm& open = top();
    // The bounds test covers a form without items, whose cursor is 0.
    return open.current < static_cast<int>(open.items.size()) && open.items[open.current].changed;
}

bool EditorSession::reachable(int item, ItemKind kind) const {
    return item >= 0 && item < static_cast<int>(top().items.size()) && !top().items[item].skipped &&
           form().items[item].kind == kind;
}

// The cursor goes to `item` unless the changed field it leaves is refused.
bool EditorSession::leave_for(int item) {
    // Staying on the same item checks nothing, so a refused text can be typed over without being
    // refused again first.
    if (item != top().current && current_changed() && !check_field(top().current)) return false;
    // That check may have made `item` one the cursor does not stop on.
    if (top().items[item].skipped) return false;
    stack_.back().current = item;
    return true;
}

Outcome EditorSession::move_to(int item) {
    const bool stops = reachable(item, ItemKind::field) || reachable(item, ItemKind::button);
    return finish(stops && leave_for(item));
}

Outcome EditorSession::type(int item, std::string text) {
    if (!reachable(item, ItemKind::field) || !leave_for(item)) return finish(false);
    text = field_text(text);
    // What no key could give leaves the field as it was.
    if (!text_fits_field(form().items[item], text)) {
        message(EDGP_INVALID_VALUE, {});
        return finish(false);
    }
    // Stored before the check. A refused text therefore stays in the field, still marked changed,
    // and is checked again when the cursor leaves it or the form is accepted.
    ItemState& state = stack_.back().items[item];
    state.text = std::move(text);
    state.changed = true;
    return finish(check_field(item));
}

Outcome EditorSession::press(int item) {
    if (!reachable(item, ItemKind::button) || !leave_for(item)) return finish(false);
    const ItemSpec& spec = form().items[item];
    // A button that opens nothing is still accepted.
    if (spec.opens) push(*spec.opens);
    return finish(true);
}

std::optional<Outcome> EditorSession::open(FormId id) {
    const std::vector<ItemSpec>& items = form().items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].opens == id) return press(static_cast<int>(i));
    return std::nullopt;
}

std::optional<ChoiceRows> EditorSession::list_rows(int item) {
    // Moved for the list rules to see; list() puts it back, while pick() has already moved it
    // here.
    stack_.back().current = item;
    const ItemSpec& spec = form().items[item];
    if (spec.list) return spec.list(context_, item);
    if (!spec.rule.rows.empty()) return edgp_choice_list(spec.rule.filter, spec.rule.rows);
    const FormRules& rules = form().rules;
    return rules.choice_list ? rules.choice_list(context_, item) : std::nullopt;
}

Listing EditorSession::list(int item) {
    const int cursor = top().current;
    Listing listing;
    listing.rows = list_rows(item);
    stack_.back().current = cursor;
    listing.messages = finish(true).messages;
    return listing;
}

Outcome EditorSession::pick(int item, int row) {
    if (!reachable(item, ItemKind::field) || !leave_for(item)) return finish(false);
    // The rows are built afresh, so `row` counts in the list as it is now: with three rows, 2 is
    // the last and 3 is refused.
    std::optional<ChoiceRows> rows = list_rows(item);
    if (!rows || row < 0 || row >= static_cast<int>(rows->rows.size())) return finish(false);
    ItemState& state = stack_.back().items[item];
    state.text = rows->rows[row];
    state.changed = true;
    const ItemSpec& spec = form().items[item];
    if (!spec.pick) return finish(check_field(item));
    // The item's own hook replaces check_field(), so the follow-up of an accepted change has to be
    // made here.
    const bool accepted = spec.pick(context_, item);
    if (accepted) accepted_change();
    return finish(accepted);
}

bool EditorSession::exit_check_passes() {
    const FormRules& rules = form().rules;
    // The hook returns the index of the item to stay on, or a negative number when the form may
    // close.
    int refused_at = rules.exit_check ? rules.exit_check(context_) : -1;
    if (refused_at >= 0) stack_.back().current = refused_at;
    return refused_at < 0;
}

Outcome EditorSession::accept() {
    if (current_changed() && !check_field(top().current)) return finish(false);
    for (std::size_t i = 0; i < top().items.size(); ++i)
        if (top().items[i].changed && !check_field(static_cast<int>(i))) return finish(false);
    if (!exit_check_passes()) return finish(false);
    // Commit needs the form still on the stack; pop() then refreshes the parent with the committed
    // values.
    commit();
    pop();
    return finish(true);
}

void EditorSession::commit() {
    const FormDefinition& definition = form();
    // A form's own hook replaces the default copy back. A form that shares its parent's values and
    // has no hook needs no copy.
    if (definition.rules.commit) definition.rules.commit(context_);
    else if (!definition.shares_parent_values) edgp_commit_form(context_);
}

Outcome EditorSession::cancel() {
    EditorQuestion question;
    question.lines = {ui::QUIT_QUESTION};
    question.initial = 'y';
    question.yes_no = true;
    const char answer = context_.ask(question);
    // Any answer but y or Y keeps the form open with its contents untouched.
    if (answer != 'y' && answer != 'Y') return finish(false);
    abandon();
    return finish(true);
}

void EditorSession::abandon() {
    // Runs while the form is still on top, where the hook can reach its items and state.
    if (form().rules.cancel) form().rules.cancel(context_);
    pop();
}

}  // namespace grabtune
