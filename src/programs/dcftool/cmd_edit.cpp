// dcftool edit PRODUCT_FILE DCF_FILE|- [-o OUT_DCF] [--comment TEXT]
//              [--compute [--answers LETTERS]] [SCRIPT_FILE]
// dcftool edit --fields FORM
// The camera description editor driven by a script, one command a line: the
// same session and forms as the terminal's, with every message, report row
// and question printed as it arises.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "camera/validation.hpp"
#include "editor/session.hpp"
#include "files/dcf.hpp"
#include "model/file_ops.hpp"
#include "model/input_file.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/computation.hpp"
#include "programs/dcftool/dcftool.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

constexpr std::size_t SCRIPT_LINE_LIMIT = 4096;
// Answers that no question has taken yet; a script that queues more is
// wrong, and an endless stream of them would fill the memory.
constexpr std::size_t ANSWERS_WAITING_LIMIT = 1000;

struct EditOptions {
    std::string product_file;
    std::string dcf_file;  // "-": the product's defaults
    std::optional<std::string> out_file;
    std::optional<std::string> comment;
    std::optional<std::string> script_file;  // none: standard input
    bool compute = false;                    // the registers, after the script
    std::optional<std::string> answers;      // to the computation's questions
};

bool parse_options(const Args& args, EditOptions& options) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--compute") {
            options.compute = true;
            continue;
        }
        if (word != "-o" && word != "--comment" && word != "--answers") {
            positional.push_back(word);
            continue;
        }
        if (++i == args.size()) return false;
        (word == "-o" ? options.out_file : word == "--comment" ? options.comment : options.answers) = args[i];
    }
    if (positional.size() < 2 || positional.size() > 3 || (options.answers && !options.compute)) return false;
    if (options.comment && !dcf_comment_loadable(*options.comment)) {
        std::fputs("dcftool: a comment is one line of 1 to 79 characters, not beginning with \"/\"\n", stderr);
        return false;
    }
    options.product_file = positional[0];
    options.dcf_file = positional[1];
    if (positional.size() == 3) options.script_file = positional[2];
    return true;
}

// What the script and the fields hold is shown, never obeyed: a control
// character reaches the terminal in caret notation (ui::visible_text).
void print_visible(const std::string& text) { std::printf("%s\n", ui::visible_text(text).c_str()); }

void print_lines(const char* prefix, std::string_view text) {
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        print_visible(prefix + std::string(text.substr(start, end - start)));
        start = end + 1;
    }
}

std::string trim_right(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A line's first word (up to its first blank) and all that follows that
// blank, kept as it is: a typed text may hold blanks of its own.
std::pair<std::string, std::string> first_word_and_rest(const std::string& line) {
    // Splits at the first blank only: "set gain  5" gives "set" and "gain  5", which set_item
    // splits again into "gain" and " 5", keeping the second blank as part of the text.
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return {line, std::string()};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// The item of the open form by number (from 0) or by name; -1 when none.
int find_item(const EditorSession& session, const std::string& word) {
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos && word.size() < 4) {
        const int number = std::stoi(word);
        return number < static_cast<int>(session.form().items.size()) ? number : -1;
    }
    return session.find_item(word);
}

class ScriptRunner {
public:
    // callbacks() runs while session_ is being built, before answers_ exists, so it may capture
    // `this` but not touch the queue. The summary is opened in the body, when all members are
    // ready.
    explicit ScriptRunner(ProductModel& model) : session_(model, callbacks()) { session_.open_summary(); }

    // 0 when the line ran (refused or not), 2 for a usage error.
    int run(const std::string& line, int line_number);
    bool failed() const { return failed_; }

private:
    EditorCallbacks callbacks();
    int usage_error(int line_number, const std::string& what);
    int item_argument(const std::string& word, int line_number);
    void note(const Outcome& outcome);
    int on_item(const Outcome& outcome, int item, int line_number);
    void print_values();
    int open_form(const std::string& name, int line_number);
    int set_item(const std::string& rest, int line_number);
    int pick_item(const std::string& rest, int line_number);
    int list_item(const std::string& word, int line_number);
    void show_item(int item);
    void accept();
    void cancel();

    EditorSession session_;
    std::deque<char> answers_;
    // Stays set after the first refusal; later successes do not clear it.
    bool failed_ = false;
};

EditorCallbacks ScriptRunner::callbacks() {
    EditorCallbacks callbacks;
    callbacks.message = [](std::string_view text) { print_lines("message: ", text); };
    callbacks.report = [](const ValidationOutcome& outcome) { print_report(outcome, "report: "); };
    callbacks.question = [this](const EditorQuestion& question) {
        for (const std::string& line : question.lines) print_visible("question: " + trim_right(line));
        // The quit question is the script's "cancel", which answers it "y".
        char answer = question.initial;
        if (!question.yes_no && !answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        print_visible(std::string("answer: ") + answer);
        return answer;
    };
    return callbacks;
}

int ScriptRunner::usage_error(int line_number, const std::string& what) {
    std::fprintf(stderr, "dcftool: script line %d: %s\n", line_number, ui::visible_text(what).c_str());
    return 2;
}

int ScriptRunner::item_argument(const std::string& word, int line_number) {
    int item = find_item(session_, word);
    if (item < 0) usage_error(line_number, "no item " + word + " in form " + session_.form().name);
    return item;
}

// A refused field keeps the cursor: the refusal names the field it is on.
void ScriptRunner::note(const Outcome& outcome) {
    if (outcome.accepted) return;
    failed_ = true;
    std::printf("refused %s\n", session_.form().items[outcome.item].name);
}

// What an operation on `item` did, noted; 2 when the check of the field the
// cursor left made `item` one the cursor does not stop on, which the line
// then asks for in vain.
int ScriptRunner::on_item(const Outcome& outcome, int item, int line_number) {
    if (!outcome.accepted && outcome.item != item && session_.top().items[item].skipped)
        return usage_error(line_number, std::string("the cursor does not stop on ") + session_.form().items[item].name);
    note(outcome);
    return 0;
}

void ScriptRunner::print_values() {
    const ValueSet& values = session_.values();
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        std::printf("%s %lu\n", general_parameter_name(i), static_cast<unsigned long>(values[i].value));
}

int ScriptRunner::open_form(const std::string& name, int line_number) {
    const std::optional<FormId> id = find_form(name);
    const std::optional<Outcome> opened = id ? session_.open(*id) : std::nullopt;
    if (!opened)
        return usage_error(line_number, "form " + std::string(session_.form().name) + " opens no form " + name);
    note(*opened);
    return 0;
}

int ScriptRunner::set_item(const std::string& rest, int line_number) {
    const auto [word, text] = first_word_and_rest(rest);
    const int item = item_argument(word, line_number);
    if (item < 0) return 2;
    const ItemSpec& spec = session_.form().items[item];
    if (spec.kind != ItemKind::field || session_.top().items[item].skipped)
        return usage_error(line_number, std::string("the cursor does not stop on ") + spec.name);
    return on_item(session_.type(item, text), item, line_number);
}

int ScriptRunner::pick_item(const std::string& rest, int line_number) {
    const auto [word, row_word] = first_word_and_rest(rest);
    const int item = item_argument(word, line_number);
    if (item < 0) return 2;
    if (row_word.empty() || row_word.size() > 3 || row_word.find_first_not_of("0123456789") != std::string::npos)
        return usage_error(line_number, "pick ITEM ROW: ROW counts from 1");
    if (session_.top().items[item].skipped)
        return usage_error(line_number, std::string("the cursor does not stop on ") + session_.form().items[item].name);
    const Outcome moved = session_.move_to(item);
    if (!moved.accepted) return on_item(moved, item, line_number);
    const Listing listing = session_.list(item);
    const int row = std::stoi(row_word);
    if (!listing.rows || row < 1 || row > static_cast<int>(listing.rows->rows.size()))
        return usage_error(line_number, "no row " + row_word + " in the list of " + session_.form().items[item].name);
    return on_item(session_.pick(item, row - 1), item, line_number);
}

int ScriptRunner::list_item(const std::string& word, int line_number) {
    const int item = item_argument(word, line_number);
    if (item < 0) return 2;
    const Listing listing = session_.list(item);
    if (!listing.rows) {
        std::printf("no list\n");
        return 0;
    }
    for (std::size_t i = 0; i < listing.rows->rows.size(); ++i)
        print_visible(std::to_string(i + 1) + ": " + trim_right(listing.rows->rows[i]));
    return 0;
}

void ScriptRunner::show_item(int item) {
    const ItemState& state = session_.top().items[item];
    print_visible(session_.form().items[item].name + (": " + trim_right(state.text)) +
                  (state.skipped ? " (skipped)" : ""));
}

void ScriptRunner::accept() {
    // Copied while the form is still on top, since accepting may change which form that is.
    const std::string form = session_.form().name;
    Outcome outcome = session_.accept();
    if (outcome.accepted) return;
    failed_ = true;
    std::printf("not accepted %s %s\n", form.c_str(), session_.form().items[outcome.item].name);
}

void ScriptRunner::cancel() { session_.cancel(); }

int ScriptRunner::run(const std::string& line, int line_number) {
    const auto [command, rest] = first_word_and_rest(line);
    if (!session_.is_open()) return usage_error(line_number, "the editor was closed by the line before");
    if (command == "open") return open_form(rest, line_number);
    if (command == "set") return set_item(rest, line_number);
    if (command == "pick") return pick_item(rest, line_number);
    if (command == "list") return list_item(rest, line_number);
    if (command == "show") {
        const int item = item_argument(rest, line_number);
        if (item < 0) return 2;
        show_item(item);
    } else if (command == "texts") {
        for (const auto& [name, text] : session_.top().texts) print_visible(name + ": " + text);
    } else if (command == "values") {
        print_values();
    } else if (command == "answer") {
        if (answers_.size() + rest.size() > ANSWERS_WAITING_LIMIT)
            return usage_error(line_number, "more than " + std::to_string(ANSWERS_WAITING_LIMIT) +
                                                " answers waiting for a question");
        answers_.insert(answers_.end(), rest.begin(), rest.end());
    } else if (command == "accept" && rest.empty()) {
        accept();
    } else if (command == "cancel" && rest.empty()) {
        cancel();
    } else {
        return usage_error(line_number, "unknown command " + line);
    }
    return 0;
}

// The script from a regular file or standard input, read alike, so that a
// read that fails is told from the end of the script in both; false (with a
// message) when the file cannot be opened.
bool open_script(const std::optional<std::string>& path, InputFileBuffer& file) {
    if (!path) return file.attach(STDIN_FILENO);
    if (file.open(*path)) return true;
    std::fprintf(stderr, "dcftool: %s: not a readable file\n", ui::visible_text(*path).c_str());
    return false;
}

// The next line without its line end, read up to the limit: false at the end
// of the script or when it could not be read (a line a failed read cut short
// is not run), true with `too_long` set when the line is longer.
bool read_script_line(std::istream& stream, const InputFileBuffer& file, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    int c = 0;
    while ((c = stream.get()) != std::char_traits<char>::eof() && c != '\n') {
        if (line.size() == SCRIPT_LINE_LIMIT) {
            too_long = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    if (c == std::char_traits<char>::eof() && (line.empty() || file.read_failed())) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Every line of the script; 2 at the first usage error. The line count of a
// script of more than INT_MAX lines stays at INT_MAX.
int run_script(ScriptRunner& runner, std::istream& stream, const InputFileBuffer& file) {
    std::string line;
    bool too_long = false;
    constexpr int most_lines = std::numeric_limits<int>::max();
    int line_number = 1;
    for (; read_script_line(stream, file, line, too_long); line_number += line_number < most_lines ? 1 : 0) {
        if (too_long) {
            std::fprintf(stderr, "dcftool: script line %d: longer than %zu characters\n", line_number,
                         SCRIPT_LINE_LIMIT);
            return 2;
        }
        if (line.empty() || line[0] == '#') continue;
        if (runner.run(line, line_number) != 0) return 2;
    }
    if (file.read_failed()) {
        std::fprintf(stderr, "dcftool: script line %d: the script could not be read (%s)\n", line_number,
                     std::strerror(last_file_error()));
        return 2;
    }
    return 0;
}

// The registers of a description the editor changed are those of the old
// one: a DCF that would set the digitizer up for another camera.
void warn_not_computed(const EditOptions& options) {
    const std::string out = ui::visible_text(*options.out_file);
    std::fprintf(stderr,
                 "dcftool: warning: the registers of %s were not computed for its description; "
                 "add --compute, or run dcftool compute %s %s -o %s\n",
                 out.c_str(), ui::visible_text(options.product_file).c_str(), out.c_str(), out.c_str());
}

int list_fields(const std::string& name) {
    const std::optional<FormId> id = find_form(name);
    if (!id) {
        std::string forms;
        for (std::string_view form : form_names()) forms += " " + std::string(form);
        std::fprintf(stderr, "dcftool: no form %s; the forms:%s\n", name.c_str(), forms.c_str());
        return 2;
    }
    const FormDefinition& form = form_definition(*id);
    for (std::size_t i = 0; i < form.items.size(); ++i) std::printf("%zu %s\n", i, form.items[i].name);
    return 0;
}

}  // namespace

int cmd_edit(const Args& args) {
    if (args.size() == 2 && args[0] == "--fields") return list_fields(args[1]);
    EditOptions options;
    if (!parse_options(args, options)) return usage();
    InputFileBuffer file;
    if (!open_script(options.script_file, file)) return 2;
    std::istream script(&file);
    ProductModel model;
    description_has_errors = 0;
    if (is_error(load_description(model, options.product_file, options.dcf_file))) return 1;
    ScriptRunner runner(model);
    if (run_script(runner, script, file) != 0) return 2;
    if (runner.failed()) {
        if (options.out_file)
            std::fprintf(stderr, "dcftool: %s not written: the script was refused\n",
                         ui::visible_text(*options.out_file).c_str());
        return 1;
    }
    if (options.compute && compute_and_report(model, options.answers) != Computation::computed) return 1;
    if (!options.out_file) return 0;
    if (options.comment) model.dcf_comment = *options.comment;
    const Status status = save_dcf(model, *options.out_file);
    print_save_status(*options.out_file, status);
    if (is_error(status)) return 1;
    if (!registers_computed(model)) warn_not_computed(options);
    return 0;
}

}  // namespace dcftool
