// A sub-form opened from the summary on a model whose capability options are
// set in code (rule_fixture.hpp's settings) and whose description is the
// catalogue defaults with a few values changed; items by number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor_fixture.hpp"
#include "rule_fixture.hpp"

namespace grabtune::editor_test {

using rule_test::Changes;
using rule_test::option;
using rule_test::option_list;
using rule_test::Options;

// The options of `base`, then those of `extra` (the later setting wins).
inline Options joined(Options base, const Options& extra) {
    base.insert(base.end(), extra.begin(), extra.end());
    return base;
}

// One row of a table of choice lists: with these options and values, the
// item's list has these rows (none: no list of the form's own) and shows
// these messages.
struct ListCase {
    const char* name;
    Options options;  // on top of the defaults of every option
    Changes changes;
    int item;
    std::optional<std::vector<std::string>> rows;
    std::vector<std::string> messages = {};
};

class EditorForm : public EditorTest {
protected:
    void open(FormId form, const Options& options, const Changes& changes) {
        rule_test::set_options({}, options);
        model.general_parameters = rule_test::values_with(changes);
        session.callbacks.message = [this](std::string_view text) { messages_shown.emplace_back(text); };
        session.open_summary();
        open_form(form);
        ASSERT_EQ(session.form().id, form);
    }

    using EditorTest::set;
    // Types `text` into the item and leaves it.
    Outcome set(int item, const std::string& text) {
        Outcome moved = session.move_to(item);
        if (!moved.accepted) return moved;
        return session.enter_text(item, text);
    }

    const std::string& text(int item) const { return session.top().items[item].text; }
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

    // The item's list rows, or none; `messages` gets what the list showed.
    std::optional<std::vector<std::string>> rows(int item, std::vector<std::string>* messages = nullptr) {
        Outcome listed;
        std::optional<ChoiceRows> list = session.choice_list(item, listed);
        if (messages != nullptr) *messages = listed.messages;
        if (!list) return std::nullopt;
        return list->rows;
    }

    std::vector<std::string> messages_shown;  // every message, as the error window shows them
};

}  // namespace grabtune::editor_test
