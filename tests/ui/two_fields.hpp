// A form of two text fields for the tests of what a form does with its
// fields: "One: " bound to `first` ("a") and "Two: " bound to `second`
// ("b"), four characters each, on interior rows 1 and 2.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ui/form.hpp"

namespace grabtune::ui {

struct TwoFields {
    explicit TwoFields(std::string title)
        : form(fm_def(2, 5, 6, 50, Attr::normal, Border::double_line, std::move(title))) {}

    std::string first = "a", second = "b";
    std::unique_ptr<Form> form;
    Item* one = fld_def(*form, 1, 2, "One: ", -1, "XXXX", &first);
    Item* two = fld_def(*form, 2, 2, "Two: ", -1, "XXXX", &second);
};

}  // namespace grabtune::ui
