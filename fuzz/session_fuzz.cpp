// The camera description editor driven from arbitrary input, on both shipped
// products and every shipped DCF. The input is a `dcftool edit` script (the
// seed corpus holds the scripts of its tests): open FORM, set ITEM TEXT,
// pick ITEM ROW, list ITEM, show ITEM, texts, values, answer LETTERS,
// accept, cancel; items by name or number, rows counted from 1 (taken
// modulo the list's length here). A first comment line naming a product
// file ("kestrel_m") and a DCF ("kestrel_m_ccir.dcf") chooses what the
// editor starts on; otherwise it is the colour product's defaults. When the
// summary closes the next command opens it again.
//
// Beside the sanitizers' reports it checks after every step: a cancelled
// form leaves the value sets beneath it exactly as they were before it
// opened; every text shown fits its item; a committed description passes
// the full validation, and saved as a DCF and loaded again gives the same
// values. The same commands also run as keys on the terminal's screen
// runner (on the toolkit without a terminal), and after each command both
// front ends' sessions must be alike: one procedure for either.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "camera/validation.hpp"
#include "editor/screens/editor_screen.hpp"
#include "editor/session.hpp"
#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/product_info.hpp"
#include "model/capability_options.hpp"
#include "model/product_model.hpp"
#include "model/value_texts.hpp"
#include "ui/input.hpp"
#include "ui/keys.hpp"
#include "ui/screen.hpp"
#include "ui/text.hpp"

using namespace grabtune;

namespace {

constexpr std::size_t MOST_COMMANDS = 256;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "session invariant broken: %s\n", what.c_str());
    std::abort();
}

// What the editor starts on: a product with its options and labels, its
// description (product defaults or a DCF's), and the flag the load left.
struct Setup {
    std::string product;
    std::string dcf;  // empty: the product's defaults
    ProductModel model;
    std::array<CapabilityOption, CAPABILITY_OPTION_COUNT> options;
    std::array<std::string, VALUE_TEXT_COUNT> labels;
    int has_errors = 0;
};

Setup load_setup(const std::string& product, const std::string& dcf) {
    Setup setup;
    setup.product = product;
    setup.dcf = dcf;
    create(setup.model);
    line_number = 0;
    description_has_errors = 0;
    if (is_error(load_product_info(setup.model, GRABTUNE_DATA_DIR "/" + product + ".inf"))) fail("load " + product);
    set_general_parameter_defaults(setup.model, DefaultsMode::product);
    if (!dcf.empty() && is_error(load_dcf(setup.model, GRABTUNE_DATA_DIR "/" + dcf, dcf_validation())))
        fail("load " + dcf);
    setup.options = capability_options;
    setup.labels = value_texts;
    setup.has_errors = description_has_errors;
    return setup;
}

const std::vector<Setup>& setups() {
    static const std::vector<Setup> all = [] {
        std::vector<Setup> loaded;
        loaded.push_back(load_setup("kestrel_cx", ""));
        loaded.push_back(load_setup("kestrel_cx", "kestrel_cx_linescan.dcf"));
        loaded.push_back(load_setup("kestrel_cx", "kestrel_cx_pal.dcf"));
        loaded.push_back(load_setup("kestrel_m", ""));
        loaded.push_back(load_setup("kestrel_m", "kestrel_m_ccir.dcf"));
        loaded.push_back(load_setup("kestrel_m", "kestrel_m_rs170.dcf"));
        return loaded;
    }();
    return all;
}

// The setup a first comment line names: the DCF named, else the defaults of
// the product named.
const Setup& chosen_setup(std::string_view first_line) {
    const Setup* product = nullptr;
    if (first_line.empty() || first_line[0] != '#') return setups().front();
    auto named = [first_line](const std::string& name) { return first_line.find(name) != std::string_view::npos; };
    for (const Setup& setup : setups()) {
        if (!setup.dcf.empty() && named(setup.dcf)) return setup;
        if (setup.dcf.empty() && product == nullptr && named(setup.product)) product = &setup;
    }
    return product != nullptr ? *product : setups().front();
}

// The leading digits of a word (at most nine of them); 0 without any.
int number_of(std::string_view word) {
    int number = 0;
    for (std::size_t i = 0; i < word.size() && i < 9 && word[i] >= '0' && word[i] <= '9'; ++i)
        number = number * 10 + (word[i] - '0');
    return number;
}

std::vector<std::uint32_t> values_of(const ValueSet& values) {
    std::vector<std::uint32_t> plain(GENERAL_PARAMETER_COUNT);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) plain[i] = values[i].value;
    return plain;
}

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Every item's text within what the item holds, every display within the
// window.
void check_texts_fit(const EditorSession& session) {
    const FormDefinition& form = session.form();
    const int interior = form.width - 2;
    for (std::size_t i = 0; i < form.items.size(); ++i) {
        const ItemSpec& spec = form.items[i];
        const std::size_t shown = characters(session.top().items[i].text);
        const std::size_t room = spec.kind == ItemKind::field ? field_capacity_picture(spec).size()
                                                              : static_cast<std::size_t>(interior - spec.col);
        if (shown > room)
            fail(std::string(form.name) + " " + spec.name + " shows \"" + session.top().items[i].text + "\"");
    }
    for (const DisplaySpec& display : form.displays) {
        const std::string* text = session.find_text(display.name);
        if (text == nullptr) continue;
        const std::size_t room = static_cast<std::size_t>(interior - display.col);
        const std::size_t width = display.width > 0 ? static_cast<std::size_t>(display.width) : room;
        if (characters(*text) > std::min(room, width))
            fail(std::string(form.name) + " display " + display.name + " shows \"" + *text + "\"");
    }
}

// A committed description: sound, and the same after a save and a load.
void check_committed(const ProductModel& model, const Setup& setup) {
    const ValidationOutcome outcome = validate_description(model, model.general_parameters);
    if (outcome.count != 0) fail("the summary committed a description with errors:\n" + outcome.report);
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    DcfSink sink{file};
    write_new_dcf(sink, model, "Mon Dec 21 02:51:54 2026");
    sink_flush(sink);
    std::fclose(file);
    std::istringstream saved(std::string(buffer, size));
    std::free(buffer);
    ProductModel loaded = setup.model;
    const int has_errors = description_has_errors;
    line_number = 0;
    const Status status = load_dcf(loaded, saved, dcf_validation());
    if (is_error(status) || description_has_errors != 0) fail("the saved description does not load cleanly");
    if (values_of(loaded.general_parameters) != values_of(model.general_parameters))
        fail("the saved description loads with other values");
    description_has_errors = has_errors;
}

// The value sets as a form found them when it opened.
struct Opened {
    std::vector<std::uint32_t> description, editor_copy, form_copy;
};

// A command of the input: its word and the rest of its line.
struct Command {
    std::string_view verb;
    std::string_view rest;
};

std::pair<std::string_view, std::string_view> split(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// The item a command names: by number (taken modulo the form's items) or by
// script name; -1 when none.
int named_item(const EditorSession& session, std::string_view word) {
    const int count = static_cast<int>(session.form().items.size());
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos)
        return number_of(word) % count;
    return session.find_item(word);
}

// The answer letters a user can give the question dialog's one-letter field.
std::deque<char> typeable_answers(std::string_view letters) {
    std::deque<char> answers;
    for (const char c : letters)
        if (c >= 0x20 && c < 0x7f && (c < '0' || c > '9')) answers.push_back(c);
    return answers;
}

// What a command did that the terminal's keys must follow: whether the
// cursor got to the item it names (a refusal of the field it left keeps it
// away), and the row a pick chose (-1: none).
struct Step {
    bool reached = false;
    int chosen = -1;
};

// The script's front end: every command through the session's verbs, the
// invariants checked after each.
class ScriptFront {
public:
    explicit ScriptFront(const Setup& setup) : setup_(setup), model_(setup.model), session_(model_, callbacks()) {
        has_errors = setup.has_errors;
    }

    Step run(const Command& command);
    const EditorSession& session() const { return session_; }
    const ProductModel& model() const { return model_; }
    int has_errors = 0;  // description_has_errors as this front end leaves it

private:
    EditorCallbacks callbacks() {
        EditorCallbacks callbacks;
        callbacks.question = [this](const EditorQuestion& question) {
            if (question.yes_no || answers_.empty()) return question.initial;
            const char answer = answers_.front();
            answers_.pop_front();
            return answer;
        };
        return callbacks;
    }

    Opened now() const {
        return {values_of(model_.general_parameters), values_of(session_.editor_copy), values_of(session_.form_copy)};
    }

    void open(std::string_view name);
    Step type(std::string_view rest);
    Step pick(std::string_view rest);
    void accept();
    void cancel();

    const Setup& setup_;
    ProductModel model_;
    EditorSession session_;
    std::deque<char> answers_;
    std::vector<Opened> opened_;  // one per open form
};

void ScriptFront::open(std::string_view name) {
    const std::optional<FormId> id = find_form(name);
    if (!id) return;
    const Opened before = now();
    const int depth = session_.depth();
    session_.open(*id);
    if (session_.depth() > depth) opened_.push_back(before);
}

Step ScriptFront::type(std::string_view rest) {
    const auto [word, text] = split(rest);
    const int number = named_item(session_, word);
    if (number < 0) return {};
    return {session_.type(number, std::string(text)).item == number};
}

Step ScriptFront::pick(std::string_view rest) {
    const auto [word, row] = split(rest);
    const int number = named_item(session_, word);
    if (number < 0) return {};
    const Listing listing = session_.list(number);
    if (!listing.rows || listing.rows->rows.empty()) return {};
    const int rows = static_cast<int>(listing.rows->rows.size());
    const int chosen = (number_of(row) + rows - 1) % rows;
    return {session_.pick(number, chosen).item == number, chosen};
}

void ScriptFront::accept() {
    const int depth = session_.depth();
    if (!session_.accept().accepted) return;
    if (session_.depth() != depth - 1) fail("an accepted form stayed open");
    opened_.pop_back();
    if (depth == 1) check_committed(model_, setup_);
}

void ScriptFront::cancel() {
    const int depth = session_.depth();
    if (!session_.cancel().accepted) fail("the quit question answered \"y\" did not close the form");
    const Opened& before = opened_.back();
    const Opened after = now();
    if (after.description != before.description) fail("a cancelled form changed the description");
    if (depth >= 2 && after.editor_copy != before.editor_copy) fail("a cancelled sub-form changed the editor copy");
    if (depth >= 3 && after.form_copy != before.form_copy) fail("a cancelled detail form changed the form copy");
    opened_.pop_back();
}

// A closed summary opens again for the next command.
Step ScriptFront::run(const Command& command) {
    description_has_errors = has_errors;
    if (!session_.is_open()) {
        opened_.assign(1, now());
        session_.open_summary();
    }
    Step step;
    const std::string_view verb = command.verb;
    if (verb == "open") {
        open(command.rest);
    } else if (verb == "set") {
        step = type(command.rest);
    } else if (verb == "pick") {
        step = pick(command.rest);
    } else if (verb == "list" || verb == "show") {
        const int number = named_item(session_, command.rest);
        if (number >= 0) session_.list(number);
    } else if (verb == "answer") {
        const std::deque<char> letters = typeable_answers(command.rest);
        answers_.insert(answers_.end(), letters.begin(), letters.end());
    } else if (verb == "accept") {
        accept();
    } else if (verb == "cancel") {
        cancel();
    }
    if (static_cast<int>(opened_.size()) != session_.depth()) fail("a form opened or closed unseen");
    if (session_.is_open()) check_texts_fit(session_);
    has_errors = description_has_errors;
    return step;
}

std::vector<Command> commands_of(std::string_view input) {
    std::vector<Command> commands;
    for (std::size_t start = 0; start < input.size() && commands.size() < MOST_COMMANDS;) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const auto [verb, rest] = split(line);
        commands.push_back({verb, rest});
    }
    return commands;
}

// The terminal's front end: the screen runner on the toolkit without a
// terminal, its events made from the same commands the way a user gives
// them (a click on the item, the keys of the text, Tab to leave it, F2 and
// the list's keys, F10, ESC), its windows answered as they wait. After each
// command both front ends' sessions must be alike, the cursor aside (Tab
// leaves the terminal's on the next item).
class TerminalFront {
public:
    TerminalFront(const Setup& setup, ScriptFront& script, std::vector<Command> commands)
        : model_(setup.model), session_(model_, callbacks()), script_(script), commands_(std::move(commands)) {
        has_errors_ = setup.has_errors;
    }

    void run();

private:
    EditorCallbacks callbacks();
    ui::Event next_event();
    void plan(const Command& command, const Step& step);
    void click(int item);
    void finish_command();

    ProductModel model_;
    EditorSession session_;
    ScriptFront& script_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    bool in_flight_ = false;   // a command's keys were given and it was not compared yet
    bool ending_ = false;      // the commands ran out: every form is cancelled
    std::deque<ui::Event> waits_;  // the answers of the windows that wait
    std::deque<ui::Event> keys_;   // the rest of the command's keys
    std::deque<char> answers_;
    int has_errors_ = 0;
    long events_ = 0;
};

EditorCallbacks TerminalFront::callbacks() {
    EditorCallbacks shown = terminal_editor_callbacks();
    EditorCallbacks callbacks = shown;
    callbacks.message = [this, shown](std::string_view text) {
        waits_.push_back(ui::Event{' '});
        shown.message(text);
    };
    callbacks.report = [this, shown](const ValidationOutcome& outcome) {
        if (outcome.status != ST_NO_MEMORY && outcome.count > 0) waits_.push_back(ui::Event{' '});
        shown.report(outcome);
    };
    callbacks.question = [this, shown](const EditorQuestion& question) {
        if (question.yes_no) {
            waits_.push_back(ui::Event{'y'});
        } else {
            if (!answers_.empty()) {
                waits_.push_back(ui::Event{static_cast<unsigned char>(answers_.front())});
                answers_.pop_front();
            }
            waits_.push_back(ui::Event{ui::key::F10});
        }
        return shown.question(question);
    };
    return callbacks;
}

// A left click on the item: the cursor goes there as the cursor keys take
// it, and a push button is pressed.
void TerminalFront::click(int item) {
    const FormDefinition& form = session_.form();
    const ItemSpec& spec = form.items[item];
    keys_.push_back(ui::Event{ui::mouse::LEFT_RELEASE, form.row + 1 + spec.row, form.col + 1 + spec.col});
}

void TerminalFront::plan(const Command& command, const Step& step) {
    const std::string_view verb = command.verb;
    if (verb == "open") {
        const std::optional<FormId> id = find_form(command.rest);
        const std::vector<ItemSpec>& items = session_.form().items;
        for (std::size_t i = 0; id && i < items.size(); ++i)
            if (items[i].opens == id) {
                click(static_cast<int>(i));
                break;
            }
    } else if (verb == "set" || verb == "pick") {
        const auto [word, text] = split(command.rest);
        const int item = named_item(session_, word);
        if (item < 0 || session_.form().items[item].kind != ItemKind::field || session_.top().items[item].skipped)
            return;
        if (verb == "pick" && step.chosen < 0) return;
        click(item);
        if (!step.reached) return;  // the field left refused the cursor
        if (verb == "pick") {
            keys_.push_back(ui::Event{ui::key::F2});
            keys_.push_back(ui::Event{ui::key::HOME});
            for (int row = 0; row < step.chosen; ++row) keys_.push_back(ui::Event{ui::key::DOWN});
            keys_.push_back(ui::Event{ui::key::ENTER});
            return;
        }
        const ItemSpec& spec = session_.form().items[item];
        const std::string content = field_text(text);
        if (!text_fits_field(spec, content)) return;  // no key gives it
        const std::u32string typed = ui::utf8_to_u32(content);
        for (const char32_t c : typed) keys_.push_back(ui::Event{static_cast<int>(c)});
        if (typed.empty()) {
            // One character its picture lets in, rubbed out: the field is
            // then changed and empty.
            const char first = field_capacity_picture(spec).front();
            keys_.push_back(ui::Event{first == 'X' ? 'x' : first == 'A' ? 'a' : '0'});
            keys_.push_back(ui::Event{ui::key::BACKSPACE});
        }
        keys_.push_back(ui::Event{ui::key::TAB});
    } else if (verb == "answer") {
        const std::deque<char> letters = typeable_answers(command.rest);
        answers_.insert(answers_.end(), letters.begin(), letters.end());
    } else if (verb == "accept") {
        keys_.push_back(ui::Event{ui::key::F10});
    } else if (verb == "cancel") {
        keys_.push_back(ui::Event{ui::key::ESC});
    }
}

void expect_alike(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, const char* what,
                  const std::string& step) {
    if (a == b) return;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            fail(std::string("the terminal and the script differ in the ") + what + ": " + general_parameter_name(i) +
                 " " + std::to_string(a[i]) + " against " + std::to_string(b[i]) + step);
}

void TerminalFront::finish_command() {
    if (!in_flight_) return;
    in_flight_ = false;
    const EditorSession& script = script_.session();
    const Command& command = commands_[next_ - 1];
    const std::string step = " after \"" + std::string(command.verb) + " " + std::string(command.rest) + "\"";
    expect_alike(values_of(model_.general_parameters), values_of(script_.model().general_parameters), "description",
                 step);
    expect_alike(values_of(session_.editor_copy), values_of(script.editor_copy), "editor copy", step);
    expect_alike(values_of(session_.form_copy), values_of(script.form_copy), "form copy", step);
    const EditorRunValues& a = session_.run;
    const EditorRunValues& b = script.run;
    if (a.other_outputs_required != b.other_outputs_required || a.exposure_required != b.exposure_required ||
        a.exposure_clock_hz != b.exposure_clock_hz || a.t0_seconds != b.t0_seconds || a.t1_seconds != b.t1_seconds)
        fail("the terminal and the script keep other run values" + step);
    if (has_errors_ != script_.has_errors) fail("the terminal and the script differ in the load's error flag" + step);
    if (session_.is_open() != script.is_open() || (session_.is_open() && session_.depth() != script.depth()))
        fail("the terminal and the script have other forms open" + step);
    if (!session_.is_open()) return;
    if (session_.form().id != script.form().id) fail("the terminal and the script are in other forms" + step);
    for (std::size_t i = 0; i < session_.top().items.size(); ++i) {
        const ItemState& x = session_.top().items[i];
        const ItemState& y = script.top().items[i];
        if (x.text != y.text || x.skipped != y.skipped || x.changed != y.changed)
            fail(std::string("the terminal and the script differ in item ") + session_.form().items[i].name + ": \"" +
                 x.text + "\" against \"" + y.text + "\"" + step);
    }
    if (session_.top().texts != script.top().texts) fail("the terminal and the script show other texts" + step);
}

// The windows that wait come first; then the command's keys; then the next
// command, run by the script at once and planned as keys for the terminal.
ui::Event TerminalFront::next_event() {
    if (++events_ > 200000) fail("the terminal does not come back to its form");
    for (;;) {
        if (!waits_.empty() || !keys_.empty()) {
            std::deque<ui::Event>& from = !waits_.empty() ? waits_ : keys_;
            const ui::Event event = from.front();
            from.pop_front();
            return event;
        }
        has_errors_ = description_has_errors;
        finish_command();
        if (next_ == commands_.size()) {
            ending_ = true;
            return ui::Event{ui::key::ESC};
        }
        const Command& command = commands_[next_++];
        const Step step = script_.run(command);
        description_has_errors = has_errors_;
        plan(command, step);
        in_flight_ = true;
    }
}

// A closed summary opens again while commands are left, as the script's
// does.
void TerminalFront::run() {
    ui::screen_clear();
    const ui::EventSource previous = ui::set_event_source([this] { return next_event(); });
    description_has_errors = has_errors_;
    for (;;) {
        if (!session_.is_open()) session_.open_summary();
        run_editor_form(session_);
        if (ending_) break;
        has_errors_ = description_has_errors;
        finish_command();
        description_has_errors = has_errors_;
        if (next_ == commands_.size() && !in_flight_) break;
    }
    ui::set_event_source(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view first_line = input.substr(0, input.find('\n'));
    const Setup& setup = chosen_setup(first_line);
    capability_options = setup.options;
    value_texts = setup.labels;

    ScriptFront script(setup);
    TerminalFront terminal(setup, script, commands_of(input));
    terminal.run();
    return 0;
}
