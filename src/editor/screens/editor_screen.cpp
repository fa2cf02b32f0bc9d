#include "editor/screens/editor_screen.hpp"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "shell/screens/edgp_message.hpp"
#include "shell/screens/guarded.hpp"
#include "shell/screens/interrupted_run.hpp"
#include "shell/screens/messages.hpp"
#include "shell/screens/validation_report.hpp"
#include "shell/shell_state.hpp"
#include "ui/choice_list.hpp"
#include "ui/events.hpp"
#include "ui/form.hpp"
#include "ui/keys.hpp"

namespace grabtune {

namespace {

// The toolkit form of one open editor form. Fields are bound to texts of
// their own that the session's item texts are copied into after every
// change; the session decides everything else.
class FormScreen {
public:
    FormScreen(EditorSession& session) : session_(session), definition_(session.form()) {}

    void build();
    // FM_ACCEPT or FM_CANCEL; the session has then closed the form, unless
    // the kit ended it some other way.
    int run();
    // A progress text on the message line; empty: the current item's line.
    void show_progress(std::string_view text);

private:
    void define_item(int number);
    void define_displays();
    void bind_keys();
    // The session's texts, skipped items and displays onto the form.
    void sync();
    // The session's cursor to the kit's: the kit has checked the field it
    // left, so the session has none to check.
    void follow_cursor() {
        if (ui::Item* item = ui::form_current(*form_)) session_.move_to(item->number);
    }
    int validate(int number, ui::Item& item);
    int press(int number);
    int exit_check();
    ui::Action quit();
    ui::Action list_action(const ui::Event& event);

    EditorSession& session_;
    const FormDefinition& definition_;
    std::unique_ptr<ui::Form> form_;
    std::vector<std::string> texts_;             // one per item; bound, so never resized after build
    std::vector<std::size_t> display_background_; // background entry of each display
};

void FormScreen::build() {
    const FormDefinition& d = definition_;
    form_ = ui::fm_def(d.row, d.col, d.height, d.width, ui::Attr::normal, ui::Border::double_line, d.title);
    ui::sw_shad(*form_);
    // The session asks the quit question (quit()).
    ui::sfm_opt(*form_, ui::FormOption::quit_confirmation, false);
    ui::sfm_opt(*form_, ui::FormOption::auto_exit, false);
    texts_.assign(d.items.size(), std::string());
    for (int i = 0; i < static_cast<int>(d.items.size()); ++i) define_item(i);
    for (const BackgroundSpec& text : d.background) {
        if (text.text.empty()) ui::bg_linedef(*form_, text.row, text.col, text.line_length);
        else ui::bg_txtdef(*form_, text.row, text.col, text.text, text.heading ? ui::Attr::heading : ui::Attr::normal);
    }
    define_displays();
    form_->start = [this](ui::Form&) {
        sync();
        return 1;
    };
    form_->exit_check = [this](ui::Form&) { return exit_check(); };
    ui::message_line_write(*form_, d.message_line);
}

void FormScreen::define_item(int number) {
    const ItemSpec& spec = definition_.items[number];
    ui::Item* item = nullptr;
    if (spec.kind == ItemKind::button) {
        item = ui::pb_def(*form_, spec.row, spec.col, texts_[number], [this, number](ui::Form&, ui::Item&) {
            return press(number);
        });
    } else {
        item = ui::fld_def(*form_, spec.row, spec.col, spec.prompt, spec.position, field_capacity_picture(spec),
                           &texts_[number]);
        item->display_width = static_cast<int>(spec.picture.size());
        item->validation = [this, number](ui::Form&, ui::Item& field) { return validate(number, field); };
        if (spec.display_only) ui::sf_opt(*item, ui::FieldOption::display_only, true);
    }
    item->help = spec.help;
    item->message = item_message_line(definition_, spec);
}

void FormScreen::define_displays() {
    for (const DisplaySpec& display : definition_.displays) {
        display_background_.push_back(form_->background.size());
        ui::bg_txtdef(*form_, display.row, display.col, std::string(),
                      display.heading ? ui::Attr::heading : ui::Attr::normal);
    }
}

// One redraw for all of it: a field never shows its new text in its old
// attribute.
void FormScreen::sync() {
    ui::fm_batch(*form_, [this] {
        const OpenForm& open = session_.top();
        for (std::size_t i = 0; i < open.items.size(); ++i) {
            ui::Item& item = *form_->items[i];
            const ItemState& state = open.items[i];
            texts_[i] = state.text;
            if (item.kind != ui::ItemKind::field) continue;
            ui::fld_put(item, state.text, state.changed);
            ui::sf_opt(item, ui::FieldOption::skip, state.skipped);
            ui::sf_att(item, state.skipped || item.display_only ? ui::Attr::inactive : ui::Attr::field);
        }
        for (std::size_t k = 0; k < definition_.displays.size(); ++k) {
            const DisplaySpec& display = definition_.displays[k];
            const std::string* text = session_.find_text(display.name);
            std::string shown = text ? *text : std::string();
            if (static_cast<int>(shown.size()) < display.width) shown.resize(display.width, ' ');
            form_->background[display_background_[k]].text = shown;
        }
    });
}

int FormScreen::validate(int number, ui::Item& item) {
    // A refusal keeps the cursor in the field: the kit sees the 0.
    Outcome outcome = session_.type(number, ui::fld_get(item));
    sync();
    return outcome.accepted ? 1 : 0;
}

// A sub-form runs inside the button's function; its accepted changes show
// in the labels at once, and the cursor stays on the button.
int FormScreen::press(int number) {
    const int depth = session_.depth();
    session_.press(number);
    if (session_.depth() > depth) run_editor_form(session_);
    sync();
    ui::sfm_nextitem(number, *form_);
    return ui::PB_STAY;
}

// F10 after the kit checked the fields: the session's accept, as a script's.
// An accepted form is closed and its values gone back; the screen then shows
// nothing of the session's new top form, which is another screen's.
int FormScreen::exit_check() {
    follow_cursor();
    Outcome outcome = session_.accept();
    if (outcome.accepted) return 1;
    sync();
    ui::sfm_nextitem(outcome.item, *form_);
    return 0;
}

// ESC: the session's quit question; the kit ends the form when it was closed.
ui::Action FormScreen::quit() {
    const int depth = session_.depth();
    session_.cancel();
    return session_.depth() < depth ? ui::Action::quit : ui::Action::done;
}

void FormScreen::show_progress(std::string_view text) {
    if (!text.empty()) {
        ui::message_line_write(*form_, text);
        return;
    }
    const ui::Item* item = ui::form_current(*form_);
    ui::message_line_write(*form_, item != nullptr ? item_message_line(definition_, definition_.items[item->number])
                                                  : definition_.message_line);
}

ui::WindowSpec list_window(const ui::ChoiceList& list, const ChoiceRows& rows, const ui::Form& form,
                           const ui::Item& item) {
    int row = ui::window_top(*form.window) + item.row - form.top;
    int col = ui::window_left(*form.window) + item.data_col;
    ui::WindowSpec spec = ui::choice_window_near(list, row, col);
    if (rows.screen_row >= 0) {
        spec.row = rows.screen_row;
        spec.col = rows.screen_col;
        spec.width = std::min(rows.width, ui::SCREEN_COLS - spec.col);
    }
    return spec;
}

// F2 (and the double click): the form's own list of the current item, or
// the kit's ordinary list action when the form has none. A double click
// lists the item under the pointer, which the cursor moves to first.
ui::Action FormScreen::list_action(const ui::Event& event) {
    if (ui::is_mouse(event.code)) {
        ui::Item* target = ui::form_item_at(*form_, event.row, event.col);
        if (target == nullptr || !ui::form_move_to(*form_, target->number)) return ui::Action::done;
    }
    ui::Item* item = ui::form_current(*form_);
    if (item == nullptr) return ui::Action::done;
    const int number = item->number;
    Listing listing = session_.list(number);
    if (!listing.rows) return ui::Action::standard;
    const ChoiceRows& rows = *listing.rows;
    ui::ChoiceList list{rows.rows, rows.width};
    int start = 0;
    for (int i = 0; i < static_cast<int>(list.rows.size()); ++i)
        if (equals_ignoring_case(list.rows[i], ui::fld_get(*item))) start = i;
    const int chosen = ui::choice_list_popup(list, list_window(list, rows, *form_, *item), start);
    if (chosen >= 0) {
        session_.pick(number, chosen);
        sync();
    }
    ui::sfm_nextitem(number, *form_);
    return ui::Action::done;
}

// In the form's own table: a sub-form or a question opened from this form
// has a table of its own and never gets these handlers. Without the double
// click the start-up's binding applies (it does nothing).
void FormScreen::bind_keys() {
    ui::EventTable& table = form_->events;
    auto list = [this](ui::EventContext& context) { return list_action(context.event); };
    ui::et_rplevnt(ui::key::F2, list, table);
    if (definition_.double_click_lists) ui::et_rplevnt(ui::mouse::LEFT_DOUBLE, list, table);
    ui::et_rplevnt(ui::mouse::RIGHT_PRESS, ui::kit_action(ui::Action::accept), table);
    ui::et_rplevnt(ui::key::ESC, [this](ui::EventContext&) { return quit(); }, table);
}

// The screen of the form on top, which progress texts go to.
FormScreen* running_screen = nullptr;

int FormScreen::run() {
    bind_keys();
    FormScreen* const below = std::exchange(running_screen, this);
    const int result = ui::fm_proc(0, *form_);
    running_screen = below;
    ui::fm_free(form_);
    return result;
}

// Closes every form above `depth` and the form at it, without commits.
void close_to(EditorSession& session, int depth) {
    while (session.depth() >= depth && session.is_open()) session.abandon();
}

char ask_in_dialog(const EditorQuestion& question) {
    if (question.lines.empty()) return question.initial;
    if (question.yes_no) return ui::confirm(question.lines.front()) ? 'y' : 'n';
    int width = question.width, height = question.height, row = question.row, col = question.col;
    if (height == 0) {
        for (const std::string& line : question.lines) width = std::max(width, static_cast<int>(line.size()) + 8);
        height = static_cast<int>(question.lines.size()) + 4;
        row = (ui::SCREEN_ROWS - height) / 2;
        col = (ui::SCREEN_COLS - width) / 2;
    }
    std::string answer(1, question.initial);
    try {
        auto form = ui::fm_def(row, col, height, width, ui::Attr::normal, ui::Border::single_line);
        ui::sw_shad(*form);
        const int last = static_cast<int>(question.lines.size()) - 1;
        for (int i = 0; i < last; ++i) ui::bg_txtdef(*form, 1 + i, 3, question.lines[i]);
        ui::fld_def(*form, 1 + last, 3, question.lines[last], -1, "A", &answer);
        if (ui::fm_proc(0, *form) != ui::FM_ACCEPT) answer.assign(1, question.initial);
        ui::fm_free(form);
    } catch (const std::bad_alloc&) {
        return question.initial;
    }
    return answer.empty() ? ' ' : answer[0];
}

}  // namespace

EditorCallbacks terminal_editor_callbacks() {
    return EditorCallbacks{
        .message = [](std::string_view text) { edgp_message(EDGP_GIVEN_TEXT, text, nullptr); },
        .report = [](const ValidationOutcome& outcome) { show_validation_outcome(nullptr, outcome); },
        .question = ask_in_dialog,
        .progress =
            [](std::string_view text) {
                if (running_screen != nullptr) running_screen->show_progress(text);
            },
    };
}

EditorSession& terminal_editor_session() {
    static EditorSession session(product_model(), terminal_editor_callbacks());
    return session;
}

bool run_editor_form(EditorSession& session) {
    const int depth = session.depth();
    const std::string memory_text = session.form().memory_text;
    const bool ran = run_guarded(memory_text, [&session, depth] {
        FormScreen screen(session);
        screen.build();
        if (screen.run() != ui::FM_ACCEPT) close_to(session, depth);
    });
    if (!ran) close_to(session, depth);
    return ran;
}

int edit_gen_parm(ui::Menu&) {
    EditorSession& session = terminal_editor_session();
    keep_open_form_values([&session] { return session.open_values(); });
    session.open_summary();
    run_editor_form(session);
    keep_open_form_values({});
    return 0;
}

}  // namespace grabtune
