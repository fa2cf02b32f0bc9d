// Reader of the "[OPTION]" section of a product information file: each line
// names a capability option and gives its value, list or choice label.
#include <istream>
#include <string>

#include "files/product_info_blocks.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

namespace {

using Words = std::vector<std::string_view>;

int find_option(std::string_view name) {
    for (int i = 0; i < CAPABILITY_OPTION_COUNT; ++i) {
        const char* option_name = capability_options[i].name;
        if (option_name && name == option_name) return i;
    }
    return -1;
}

// The value-text slot that the label of a spec option replaces, or -1 when the
// option takes no label.
int label_slot(int index) {
    struct Group {
        int first_option;
        int first_slot;
    };
    static constexpr Group groups[] = {
        {opt::DIG_VID_OTH_ABITS, VT_DIGITAL_WIDTH_OTHER},
        {opt::EXP_TRG_EXT_OTH0_AV, VT_EXP_TRG_EXT_OTHER},
        {opt::EXP_TRG_INT_OTH0_AV, VT_EXP_TRG_INT_OTHER},
        {opt::GRAB_HWTRG_OTH0_AV, VT_GRB_TRG_EXT_OTHER},
    };
    for (const Group& group : groups)
        if (index >= group.first_option && index < group.first_option + 10)
            return group.first_slot + (index - group.first_option);
    return -1;
}

// "array" and up to ten numbers; the list is replaced only when every number
// reads.
Status read_array(CapabilityOption& option, const Words& words) {
    if (words.size() - 2 > static_cast<std::size_t>(OPTION_LIST_CAPACITY)) return ST_MALFORMED_LINE;
    std::vector<std::uint32_t> list;
    for (std::size_t w = 2; w < words.size(); ++w) {
        std::uint32_t number = 0;
        Status status = parse_ulong(words[w], number);
        if (is_error(status)) return status;
        list.push_back(number);
    }
    option.list = std::move(list);
    option.value = 1;
    return 0;
}

// "spec" LABEL "yes"|"no": labels longer than a value-text slot are refused.
Status read_spec(int index, const Words& words) {
    int slot = label_slot(index);
    if (slot < 0 || words.size() < 4) return ST_MALFORMED_LINE;
    if (words[2].size() > static_cast<std::size_t>(VALUE_TEXT_MAX_LENGTH)) return ST_MALFORMED_LINE;
    if (words[3] != "yes" && words[3] != "no") return ST_MALFORMED_LINE;
    value_texts[static_cast<std::size_t>(slot)] = std::string(words[2]);
    capability_options[index].value = words[3] == "yes" ? 1 : 0;
    return 0;
}

Status read_option_line(const std::string& line) {
    Words words = split_words(line);
    if (words.empty()) return ST_MALFORMED_LINE;
    int index = find_option(words[0]);
    if (index < 0 || words.size() < 2) return ST_MALFORMED_LINE;
    CapabilityOption& option = capability_options[index];
    std::string_view form = words[1];
    if (form == "yes" || form == "no") {
        option.value = form == "yes" ? 1 : 0;
        return 0;
    }
    if (form == "array") return read_array(option, words);
    if (form == "spec") return read_spec(index, words);
    return parse_ulong(form, option.value);
}

}  // namespace

Status read_option_section(std::istream& stream, ProductModel&) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    if (line != "[OPTION]") return ST_WRONG_HEADER;
    for (;;) {
        skip_comment_lines(stream);
        if (next_char(stream) == '[') return status;
        status |= read_line(stream, line, LINE_CAPACITY, stop_at_section, 1);
        if (!is_error(status)) status |= read_option_line(line);
        if (is_error(status)) return status;
    }
}

}  // namespace grabtune
