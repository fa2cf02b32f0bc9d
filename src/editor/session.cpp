#include "editor/session.hpp"

#include "editor/edgp.hpp"
#include "editor/summary_form.hpp"
#include "model/product_model.hpp"

namespace grabtune {

EditorSession::EditorSession(ProductModel& model_, EditorCallbacks callbacks_)
    : model(model_), callbacks(std::move(callbacks_)) {
    bind_general_parameter_names(editor_copy);
    bind_general_parameter_names(form_copy);
}

ValueSet& EditorSession::values() { return depth() <= 1 ? editor_copy : form_copy; }

void EditorSession::message(int code, std::string_view text) {
    std::string_view shown = message_text(code, text);
    // A message ends with at most one line end, which the window drops.
    if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
    outcome_.messages.emplace_back(shown);
    if (callbacks.message) callbacks.message(shown);
}

char EditorSession::ask(const EditorQuestion& question) {
    return callbacks.question ? callbacks.question(question) : question.initial;
}

void EditorSession::set_text(int display, std::string value) { top().texts.at(display).second = std::move(value); }

const std::string* EditorSession::find_text(std::string_view name) const {
    for (const auto& [key, text] : top().texts)
        if (key == name) return &text;
    return nullptr;
}

void EditorSession::refresh() {
    const FormDefinition& definition = form();
    if (definition.rules.refresh) definition.rules.refresh(*this);
    for (std::size_t i = 0; i < definition.items.size(); ++i) {
        const ItemSpec& spec = definition.items[i];
        ItemState& item = top().items[i];
        if (spec.kind == ItemKind::field) item.skipped = spec.display_only || is_unused_text(item.text);
        item.changed = false;
    }
    if (definition.rules.skip) definition.rules.skip(*this);
}

void EditorSession::push(FormId id) {
    const FormDefinition& definition = form_definition(id);
    OpenForm open;
    open.definition = &definition;
    open.items.resize(definition.items.size());
    for (const DisplaySpec& display : definition.displays) open.texts.emplace_back(display.name, std::string());
    stack_.push_back(std::move(open));
    if (id == FormId::summary) edgp_open_summary(*this);
    else if (!definition.shares_parent_values) edgp_open_form(*this);
    if (definition.rules.open) definition.rules.open(*this);
    refresh();
    // The cursor starts on the first item it may stop on.
    for (std::size_t i = 0; i < top().items.size(); ++i)
        if (!top().items[i].skipped) {
            top().current = static_cast<int>(i);
            break;
        }
}

void EditorSession::pop() {
    stack_.pop_back();
    if (is_open()) refresh();
}

void EditorSession::open_summary() {
    stack_.clear();
    push(FormId::summary);
}

Outcome EditorSession::finish(bool accepted) {
    Outcome done = std::move(outcome_);
    outcome_ = Outcome{};
    done.accepted = accepted;
    done.item = is_open() ? top().current : -1;
    return done;
}

// The field's validation; an accepted field refreshes the form, a refused
// one keeps its text and the cursor.
bool EditorSession::check_field(int item) {
    top().current = item;
    const bool accepted = item_passes(item);
    if (accepted) accepted_change();
    return accepted;
}

bool EditorSession::item_passes(int item) {
    const ItemSpec& spec = form().items[item];
    if (spec.check) return spec.check(*this, item);
    if (!spec.rule.pairs.empty()) return edgp_check_choice(*this, values(), spec.rule.mode, spec.rule.pairs);
    return form().rules.check ? form().rules.check(*this, item) : true;
}

void EditorSession::accepted_change() {
    if (form().rules.changed) form().rules.changed(*this);
    refresh();
}

bool EditorSession::current_changed() const {
    const OpenForm& open = top();
    return open.current < static_cast<int>(open.items.size()) && open.items[open.current].changed;
}

Outcome EditorSession::move_to(int item) {
    OpenForm& open = top();
    if (item != open.current && current_changed() && !check_field(open.current)) return finish(false);
    open.current = item;
    return finish(true);
}

Outcome EditorSession::enter_text(int item, std::string text) {
    top().items[item].text = std::move(text);
    top().items[item].changed = true;
    return finish(check_field(item));
}

Outcome EditorSession::press(int item) {
    top().current = item;
    const ItemSpec& spec = form().items[item];
    if (spec.opens) push(*spec.opens);
    return finish(true);
}

std::optional<ChoiceRows> EditorSession::list_rows(int item) {
    top().current = item;
    const ItemSpec& spec = form().items[item];
    if (spec.list) return spec.list(*this, item);
    if (!spec.rule.rows.empty()) return edgp_choice_list(spec.rule.filter, spec.rule.rows);
    const FormRules& rules = form().rules;
    return rules.choice_list ? rules.choice_list(*this, item) : std::nullopt;
}

std::optional<ChoiceRows> EditorSession::choice_list(int item, Outcome& outcome) {
    std::optional<ChoiceRows> rows = list_rows(item);
    outcome = finish(true);
    return rows;
}

Outcome EditorSession::pick(int item, int row) {
    std::optional<ChoiceRows> rows = list_rows(item);
    if (!rows || row < 0 || row >= static_cast<int>(rows->rows.size())) return finish(false);
    top().items[item].text = rows->rows[row];
    top().items[item].changed = true;
    const ItemSpec& spec = form().items[item];
    if (!spec.pick) return finish(check_field(item));
    const bool accepted = spec.pick(*this, item);
    if (accepted) accepted_change();
    return finish(accepted);
}

bool EditorSession::exit_check_passes() {
    const FormRules& rules = form().rules;
    int refused_at = rules.exit_check ? rules.exit_check(*this) : -1;
    if (refused_at >= 0) top().current = refused_at;
    return refused_at < 0;
}

Outcome EditorSession::exit_check() { return finish(exit_check_passes()); }

Outcome EditorSession::accept() {
    OpenForm& open = top();
    if (current_changed() && !check_field(open.current)) return finish(false);
    for (std::size_t i = 0; i < open.items.size(); ++i)
        if (open.items[i].changed && !check_field(static_cast<int>(i))) return finish(false);
    const bool passed = exit_check_passes();
    if (passed) commit();
    return finish(passed);
}

void EditorSession::commit() {
    const FormDefinition& definition = form();
    if (definition.id == FormId::summary) {
        update_match_flag(*this);
        edgp_commit_summary(*this);
    } else if (!definition.shares_parent_values) {
        edgp_commit_form(*this);
    }
    pop();
}

void EditorSession::cancel() {
    if (form().rules.cancel) form().rules.cancel(*this);
    pop();
}

}  // namespace grabtune
