// An editor session on a model without registers, with one sub-form open
// over the summary: the description at the catalogue defaults with a few
// changes, the capability options at their defaults with a few settings.
// The operations are those of a user: type into an item and leave it, open
// the list, pick a row, accept.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/session.hpp"
#include "rule_fixture.hpp"

namespace grabtune::editor_test {

using rule_test::Changes;
using rule_test::option;
using rule_test::Options;

class FormSession {
public:
    // `button` is the summary's item that opens the form.
    FormSession(const Options& options, const Changes& changes, int button) {
        rule_test::set_options({}, options);
        model.general_parameters = rule_test::values_with(changes);
        session.open_summary();
        session.press(button);
    }

    ProductModel model;
    EditorSession session{model};

    // What the item shows, without trailing blanks.
    std::string text(int item) const {
        std::string shown = session.top().items[item].text;
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        return shown;
    }
    bool skipped(int item) const { return session.top().items[item].skipped; }
    std::uint32_t value(int param) const { return session.form_copy[param].value; }

    // Types `typed` into the item after moving there (the field left before
    // must be accepted).
    Outcome set(int item, const std::string& typed) {
        Outcome moved = session.move_to(item);
        EXPECT_TRUE(moved.accepted) << "the field before item " << item << " was refused";
        return session.enter_text(item, typed);
    }
    // Sets the item and expects it accepted without any message.
    void set_ok(int item, const std::string& typed) {
        Outcome outcome = set(item, typed);
        EXPECT_TRUE(outcome.accepted) << "item " << item << " refused \"" << typed << "\"";
        EXPECT_EQ(outcome.messages, std::vector<std::string>{}) << "item " << item << ": \"" << typed << "\"";
    }
    // The rows of the item's list, trailing blanks dropped; none: no list.
    std::optional<std::vector<std::string>> rows(int item, std::vector<std::string>* messages = nullptr) {
        Outcome listed;
        std::optional<ChoiceRows> list = session.choice_list(item, listed);
        if (messages) *messages = listed.messages;
        if (!list) return std::nullopt;
        std::vector<std::string> shown;
        for (std::string row : list->rows) {
            while (!row.empty() && row.back() == ' ') row.pop_back();
            shown.push_back(row);
        }
        return shown;
    }
};

using Rows = std::vector<std::string>;
using Messages = std::vector<std::string>;

// The rows of a test's tables, declared in its unnamed namespace, print as
// their names.
namespace {
template <typename Case>
    requires requires(const Case& row) { row.name; }
std::ostream& operator<<(std::ostream& out, const Case& row) {
    return out << row.name;
}
}  // namespace

}  // namespace grabtune::editor_test
