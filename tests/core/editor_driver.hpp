// The editor's test driver: a session on a product the test names, driven
// by the session's own verbs (type into an item and leave it, pick a row,
// list, accept, cancel) with what the front end would show recorded: the
// messages, and the questions with the answers given to them. The row types
// of the editor's table tests live here too, so that every form's tests read
// alike.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "camera/validation.hpp"
#include "editor/session.hpp"
#include "files/dcf.hpp"
#include "files/product_info.hpp"
#include "model/product_model.hpp"
#include "rule_fixture.hpp"

namespace grabtune::editor_test {

using rule_test::accepting_video_and_clock;
using rule_test::Changes;
using rule_test::option;
using rule_test::option_list;
using rule_test::Options;

using Rows = std::vector<std::string>;
using Messages = std::vector<std::string>;
using Texts = std::vector<std::pair<int, std::string>>;              // item, text
using FormTexts = std::vector<std::pair<std::string, std::string>>;  // name, text

inline const std::string MONO = GRABTUNE_DATA_DIR "/kestrel_m.inf";
inline const std::string COLOUR = GRABTUNE_DATA_DIR "/kestrel_cx.inf";

// The digitizer the editor runs on: a shipped product information file, or
// one whose options are set in code on top of every option's default.
struct Product {
    std::string info_file;  // empty: the options below
    Options options;
};

inline Product shipped(const std::string& info_file) { return {info_file, {}}; }
// The options of `base`, then those of `extra` (the later setting wins).
inline Product in_code(Options base, const Options& extra = {}) {
    base.insert(base.end(), extra.begin(), extra.end());
    return {"", std::move(base)};
}

class EditorDriver {
public:
    EditorDriver() = default;
    EditorDriver(const Product& product, FormId form, const Changes& changes = {}) { open(product, form, changes); }
    EditorDriver(const EditorDriver&) = delete;
    EditorDriver& operator=(const EditorDriver&) = delete;

    // The summary open on the product's description: a shipped product's
    // defaults (or the description of the shipped DCF `dcf`), or the
    // catalogue defaults for options set in code; `changes` on top.
    void open(const Product& product, const Changes& changes = {}, const std::string& dcf = "") {
        create(model);
        line_number = 0;
        description_has_errors = 0;
        if (product.info_file.empty()) {
            rule_test::set_options({}, product.options);
        } else {
            ASSERT_FALSE(is_error(load_product_info(model, product.info_file)));
            set_general_parameter_defaults(model, DefaultsMode::product);
            description_has_errors = 0;
            if (!dcf.empty()) {
                ASSERT_FALSE(is_error(load_dcf(model, std::string(GRABTUNE_DATA_DIR "/") + dcf, dcf_validation())));
            }
        }
        for (const auto& [param, value] : changes) model.general_parameters[param].value = value;
        session.open_summary();
    }
    // The summary, then the sub-form `form` (through the forms that open it).
    void open(const Product& product, FormId form, const Changes& changes = {}) {
        open(product, changes);
        if (form == FormId::sync_detail) open_form(FormId::sync);
        open_form(form);
    }
    // A form that a button of the open form opens.
    void open_form(FormId form) {
        const std::optional<Outcome> opened = session.open(form);
        ASSERT_TRUE(opened && opened->accepted);
        ASSERT_EQ(session.form().id, form);
    }

    int item(const char* name) const {
        const int found = session.find_item(name);
        EXPECT_GE(found, 0) << "no item " << name;
        return found < 0 ? 0 : found;
    }

    // Types `typed` into the item and leaves it; `answers` (when given)
    // answer the questions it asks, and only those are recorded in `asked`.
    // The field the cursor comes from is expected to let it go.
    Outcome set(int item, const std::string& typed, const std::string& answers = "") {
        answer(answers);
        const Outcome outcome = session.type(item, typed);
        EXPECT_EQ(outcome.item, item) << "the field before item " << item << " kept the cursor";
        return outcome;
    }
    Outcome set(const char* name, const std::string& typed) { return set(item(name), typed); }
    // The item takes the text without refusal or message.
    void set_ok(int item, const std::string& typed) {
        const Outcome outcome = set(item, typed);
        EXPECT_TRUE(outcome.accepted) << "item " << item << " refused \"" << typed << "\"";
        EXPECT_EQ(outcome.messages, Messages{}) << "item " << item << ": \"" << typed << "\"";
    }
    Outcome pick(int item, int row) { return session.pick(item, row); }
    // The rows of the item's list, or none; `messages` gets what listing showed.
    std::optional<Rows> rows(int item, Messages* messages = nullptr) {
        const Listing listing = session.list(item);
        if (messages != nullptr) *messages = listing.messages;
        if (!listing.rows) return std::nullopt;
        return listing.rows->rows;
    }
    Outcome accept() { return session.accept(); }
    Outcome cancel() { return session.cancel(); }

    const std::string& text(int item) const { return session.top().items[item].text; }
    const std::string& shown(const char* name) const { return text(item(name)); }
    bool skipped(int item) const { return session.top().items[item].skipped; }
    // Every item's text, and the items the cursor skips.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const ItemState& item : session.top().items) all.push_back(item.text);
        return all;
    }
    std::vector<int> skipped_items() const {
        std::vector<int> items;
        for (int i = 0; i < static_cast<int>(session.top().items.size()); ++i)
            if (skipped(i)) items.push_back(i);
        return items;
    }
    std::string form_text(const std::string& name) const {
        const std::string* found = session.find_text(name);
        return found != nullptr ? *found : "(none)";
    }
    // A value of the open form's value set.
    std::uint32_t value(int param) { return session.values()[param].value; }

    void expect_values(const Changes& expected, const std::string& what = "") {
        for (const auto& [param, wanted] : expected)
            EXPECT_EQ(value(param), wanted) << what << " " << general_parameter_name(param);
    }
    void expect_texts(const Texts& expected) const {
        for (const auto& [item, wanted] : expected) EXPECT_EQ(text(item), wanted) << "item " << item;
    }
    void expect_form_texts(const FormTexts& expected) const {
        for (const auto& [name, wanted] : expected) EXPECT_EQ(form_text(name), wanted) << name;
    }

    // The letters that answer the next questions (the quit question takes
    // its "y" without one); the questions asked from now on.
    void answer(const std::string& letters) {
        answers.assign(letters.begin(), letters.end());
        asked.clear();
    }
    // The prompt (last line) of each question asked.
    Messages prompts() const {
        Messages lines;
        for (const EditorQuestion& question : asked) lines.push_back(question.lines.back());
        return lines;
    }

    ProductModel model;
    EditorSession session{model, callbacks()};
    Messages messages_shown;             // every message, as the error window shows them
    std::deque<char> answers;
    std::vector<EditorQuestion> asked;   // but the quit question
    // Sees every question but the quit question as it is asked.
    std::function<void(const EditorQuestion&)> on_question;

private:
    EditorCallbacks callbacks() {
        EditorCallbacks callbacks;
        callbacks.message = [this](std::string_view text) { messages_shown.emplace_back(text); };
        callbacks.question = [this](const EditorQuestion& question) {
            if (question.yes_no) return question.initial;
            if (on_question) on_question(question);
            asked.push_back(question);
            if (answers.empty()) return question.initial;
            const char letter = answers.front();
            answers.pop_front();
            return letter;
        };
        return callbacks;
    }
};

// The row types of the table tests. Each names its case, gives the
// digitizer's options (on top of the form's test product) and the changes
// to the description before the form opens, and what the form then does.

// A text typed into an item: accepted or refused with these messages, and
// what it leaves.
struct FieldCase {
    const char* name = "";
    Options options = {};
    Changes changes = {};
    int item = 0;
    std::string typed = {};
    bool accepted = false;
    Messages messages = {};
    Changes after = {};          // the open form's values afterwards
    std::string answers = {};    // to the questions the check asks
    Messages prompts = {};       // the last line of each question asked
    Texts texts = {};            // items' texts afterwards
    FormTexts form_texts = {};   // display texts afterwards
    int other_outputs = 0;       // the editor's flag of other sync outputs before the form opens
};

// An item's list: its rows (none: no list of the form's own) and the
// messages listing shows.
struct ListCase {
    const char* name = "";
    Options options = {};
    Changes changes = {};
    int item = 0;
    std::optional<Rows> rows = {};
    Messages messages = {};
    int other_outputs = 0;
};

// What the items show for a description.
struct TextsCase {
    const char* name = "";
    Changes changes = {};
    Rows texts = {};             // every item's text in order
    Rows detail = {};            // the detail form's, when the form has one
    Changes after = {};          // values the display cleared or kept
    int other_outputs = 0;
};

// The form's accept: refused with the cursor on `item` (-1: accepted) and
// these messages.
struct ExitCase {
    const char* name = "";
    Options options = {};
    Changes changes = {};
    int item = -1;
    Messages messages = {};
};

// The rows of a table print as their names.
template <typename Case>
    requires requires(const Case& row) { row.name; }
std::ostream& operator<<(std::ostream& out, const Case& row) {
    return out << row.name;
}

}  // namespace grabtune::editor_test
