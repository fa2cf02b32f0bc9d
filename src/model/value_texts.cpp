/*
 * Keeps the changeable table of choice texts apart from the built-in ones, from which it starts
 * and to which reset_value_texts returns it, relabelled slots included.
 */
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

const char* const built_in[VALUE_TEXT_COUNT] = {
#include "model/value_text_defaults.inc"
};

std::array<std::string, VALUE_TEXT_COUNT> make_defaults() {
    std::array<std::string, VALUE_TEXT_COUNT> texts;
    for (int i = 0; i < VALUE_TEXT_COUNT; ++i) texts[i] = built_in[i];
    return texts;
}

}  // namespace

std::array<std::string, VALUE_TEXT_COUNT> value_texts = make_defaults();

void reset_value_texts() { value_texts = make_defaults(); }

}  // namespace grabtune
