// An editor session on a shipped product (or on a model with options set in
// code), opened on the summary form, for the tests of the editor's forms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/validation.hpp"
#include "editor/session.hpp"
#include "files/dcf.hpp"
#include "files/product_info.hpp"
#include "model/product_model.hpp"

namespace grabtune::editor_test {

inline const std::string MONO = GRABTUNE_DATA_DIR "/kestrel_m.inf";
inline const std::string COLOUR = GRABTUNE_DATA_DIR "/kestrel_cx.inf";

using Messages = std::vector<std::string>;

class EditorTest : public ::testing::Test {
protected:
    // The product's defaults, or a shipped DCF's description when given.
    void open(const std::string& product, const std::string& dcf = "") {
        create(model);
        line_number = 0;
        ASSERT_FALSE(is_error(load_product_info(model, product)));
        set_general_parameter_defaults(model, DefaultsMode::product);
        description_has_errors = 0;
        if (!dcf.empty()) {
            ASSERT_FALSE(is_error(load_dcf(model, std::string(GRABTUNE_DATA_DIR "/") + dcf, dcf_validation())));
        }
        session.open_summary();
    }
    // Opens a sub-form from the summary by its form name.
    void open_form(FormId id) {
        const auto& items = session.form().items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].opens == id) {
                session.press(static_cast<int>(i));
                return;
            }
        FAIL() << "no button opens that form";
    }
    int item(const char* name) const {
        const auto& items = session.form().items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (std::string(items[i].name) == name) return static_cast<int>(i);
        ADD_FAILURE() << "no item " << name;
        return 0;
    }
    // Types `text` into the named item of the open form and leaves it.
    Outcome set(const char* name, const std::string& text) {
        const int number = item(name);
        Outcome moved = session.move_to(number);
        if (!moved.accepted) return moved;
        return session.enter_text(number, text);
    }
    const std::string& shown(const char* name) { return session.item_text(item(name)); }
    std::uint32_t value(int param) { return session.values()[param].value; }

    ProductModel model;
    EditorSession session{model};
};

}  // namespace grabtune::editor_test
