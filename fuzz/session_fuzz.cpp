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
// values.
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

#include "camera/capability_options.hpp"
#include "camera/validation.hpp"
#include "camera/value_texts.hpp"
#include "editor/session.hpp"
#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/product_info.hpp"
#include "files/product_model.hpp"

using namespace grabtune;

namespace {

constexpr int MOST_COMMANDS = 256;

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
    if (!dcf.empty() && is_error(load_dcf(setup.model, GRABTUNE_DATA_DIR "/" + dcf))) fail("load " + dcf);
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
        if (characters(*text) > room || (display.width > 0 && characters(*text) > static_cast<std::size_t>(display.width)))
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
    const Status status = load_dcf(loaded, saved);
    if (is_error(status) || description_has_errors != 0) fail("the saved description does not load cleanly");
    if (values_of(loaded.general_parameters) != values_of(model.general_parameters))
        fail("the saved description loads with other values");
    description_has_errors = has_errors;
}

// The value sets as a form found them when it opened.
struct Opened {
    std::vector<std::uint32_t> description, editor_copy, form_copy;
};

class Driver {
public:
    explicit Driver(const Setup& setup) : setup_(setup), model_(setup.model), session_(model_, callbacks()) {
        open_summary();
    }

    void run(std::string_view line);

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

    void open_summary() {
        opened_.assign(1, now());
        session_.open_summary();
    }

    int item(std::string_view word) const {
        const int count = static_cast<int>(session_.form().items.size());
        if (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos)
            return number_of(word) % count;
        return session_.find_item(word);
    }

    void open(std::string_view name);
    void pick(std::string_view rest);
    void accept();
    void cancel();
    void after_step();

    const Setup& setup_;
    ProductModel model_;
    EditorSession session_;
    std::deque<char> answers_;
    std::vector<Opened> opened_;  // one per open form
};

std::pair<std::string_view, std::string_view> split(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

void Driver::open(std::string_view name) {
    const std::optional<FormId> id = find_form(name);
    if (!id) return;
    const Opened before = now();
    const int depth = session_.depth();
    session_.open(*id);
    if (session_.depth() > depth) opened_.push_back(before);
}

void Driver::pick(std::string_view rest) {
    const auto [word, row] = split(rest);
    const int number = item(word);
    if (number < 0) return;
    const Listing listing = session_.list(number);
    if (!listing.rows || listing.rows->rows.empty()) return;
    const int rows = static_cast<int>(listing.rows->rows.size());
    session_.pick(number, (number_of(row) + rows - 1) % rows);
}

void Driver::accept() {
    const int depth = session_.depth();
    if (!session_.accept().accepted) return;
    if (session_.depth() != depth - 1) fail("an accepted form stayed open");
    opened_.pop_back();
    if (depth == 1) check_committed(model_, setup_);
}

void Driver::cancel() {
    const int depth = session_.depth();
    if (!session_.cancel().accepted) fail("the quit question answered \"y\" did not close the form");
    const Opened& before = opened_.back();
    const Opened after = now();
    if (after.description != before.description) fail("a cancelled form changed the description");
    if (depth >= 2 && after.editor_copy != before.editor_copy) fail("a cancelled sub-form changed the editor copy");
    if (depth >= 3 && after.form_copy != before.form_copy) fail("a cancelled detail form changed the form copy");
    opened_.pop_back();
}

void Driver::after_step() {
    if (static_cast<int>(opened_.size()) != session_.depth()) fail("a form opened or closed unseen");
    if (session_.is_open()) check_texts_fit(session_);
    else open_summary();
}

void Driver::run(std::string_view line) {
    const auto [command, rest] = split(line);
    if (command == "open") {
        open(rest);
    } else if (command == "set") {
        const auto [word, text] = split(rest);
        const int number = item(word);
        if (number >= 0) session_.type(number, std::string(text));
    } else if (command == "pick") {
        pick(rest);
    } else if (command == "list" || command == "show") {
        const int number = item(rest);
        if (number >= 0) session_.list(number);
    } else if (command == "answer") {
        answers_.insert(answers_.end(), rest.begin(), rest.end());
    } else if (command == "accept") {
        accept();
    } else if (command == "cancel") {
        cancel();
    }
    after_step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view first_line = input.substr(0, input.find('\n'));
    const Setup& setup = chosen_setup(first_line);
    capability_options = setup.options;
    value_texts = setup.labels;
    description_has_errors = setup.has_errors;

    Driver driver(setup);
    int commands = 0;
    for (std::size_t start = 0; start < input.size() && commands < MOST_COMMANDS;) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        driver.run(line);
        ++commands;
    }
    return 0;
}
