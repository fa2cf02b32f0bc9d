/*
 * Works out the texts of register and field rows and checks the values typed into them. Leaving a
 * register row first merges the typed value with the stored one, then marks the register if the
 * result differs. Neither leave function stores the typed value; the caller gets or keeps it.
 */
#include "registers/register_editor.hpp"

namespace grabtune {

std::string width_text(int width) { return "<" + std::to_string(width) + ">"; }

HexRange value_range(int width) { return HexRange{0, field_mask(width)}; }

bool has_value_labels(const ValueLabels& labels) { return !labels[0].empty(); }

std::string value_label_text(const ValueLabels& labels, std::uint32_t value) {
    const std::string entry = labels[value];
    // An entry too short to hold text gives an empty label; substr would throw for a start beyond
    // its end.
    if (entry.size() <= LABEL_TEXT_START) return {};
    return entry.substr(LABEL_TEXT_START, LABEL_COLUMNS);
}

std::uint32_t label_entry_value(std::string_view entry) { return hex_text_to_value(entry); }

std::string_view register_row_message(const Register& reg) {
    if (reg.field_count >= 2) return MESSAGE_LINE_EDIT_REGISTER;
    return has_value_labels(reg.value_labels) ? MESSAGE_LINE_CHOICE_LIST : MESSAGE_LINE_PLAIN;
}

std::string_view field_row_message(const RegisterField& field) {
    bool offers_list = field.is_regular != 0 && has_value_labels(field.value_labels);
    return offers_list ? MESSAGE_LINE_CHOICE_LIST : MESSAGE_LINE_PLAIN;
}

std::uint32_t restore_protected_bits(const Register& reg, std::uint32_t typed) {
    if (reg.field_count < 2) return typed;
    std::uint32_t result = typed;
    int shift = 0;
    for (const RegisterField& field : reg.fields) {
        // Fields run from the low bit up, and shifting by 32 or more is undefined. With widths 4
        // and 4, the upper protected, value 0xA5 and typed 0x3C give 0xAC.
        if (field.is_regular == 0 && shift < 32) {
            std::uint32_t bits = field_mask(field.width) << shift;
            result = (result & ~bits) | (reg.value & bits);
        }
        shift += field.width;
    }
    return result;
}

RegisterRowLeave leave_register_row(Register& reg, std::uint32_t typed) {
    RegisterRowLeave leave;
    leave.value = restore_protected_bits(reg, typed);
    leave.protected_bits_restored = leave.value != typed;
    // Compares the restored value, so typing that touched only protected bits does not mark the
    // register.
    if (leave.value != reg.value) reg.manually_altered = 1;
    return leave;
}

void leave_field_row(Register& reg, const RegisterField& field, std::uint32_t typed) {
    if (typed != field.value) reg.manually_altered = 1;
}

void fields_from_row(ProductModel& model, int index, std::uint32_t row_value) {
    decompose_register_value(model, index, row_value);
}

std::uint32_t row_from_fields(const Register& reg) { return compose_fields(reg.fields); }

}  // namespace grabtune
