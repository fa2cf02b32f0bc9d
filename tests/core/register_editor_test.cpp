/*
 * Checks the logic behind the register and field editors without a screen: row positions, value
 * labels, message lines and what happens when the user leaves a row. Leaving a register row puts
 * protected bits back, returns the resulting value and marks the register if that value differs
 * from the one it holds. The register's value itself is not stored at that point. The last test
 * covers the link between a row's value and the fields, in both directions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/product_model.hpp"
#include "registers/register_editor.hpp"

namespace grabtune {
namespace {

RegisterField field(const std::string& name, int width, bool regular, std::uint32_t value = 0) {
    RegisterField f;
    f.name = name;
    f.width = static_cast<std::int16_t>(width);
    f.is_regular = regular ? 1 : 0;
    f.value = value;
    return f;
}

// The register's value is composed from the fields, first field lowest, so a test starts with the
// two in agreement: 5 and 1 in two 4-bit fields give 0x15. The sum and the value are taken from
// reg.fields because the parameter has been moved from.
Register with_fields(std::vector<RegisterField> fields) {
    Register reg;
    reg.name = "MODE";
    reg.fields = std::move(fields);
    reg.field_count = static_cast<std::uint32_t>(reg.fields.size());
    for (const auto& f : reg.fields) reg.width = static_cast<std::int16_t>(reg.width + f.width);
    reg.value = compose_fields(reg.fields);
    return reg;
}

ValueLabels labels(const std::vector<std::string>& texts) { return ValueLabels(texts); }

TEST(RegisterEditorLayout, RowsWidthsAndRanges) {
    EXPECT_EQ(register_row(0), 3);
    // Registers stand two rows apart from row 3 on: 3 + 2 * 199 = 401.
    EXPECT_EQ(register_row(199), 401);
    EXPECT_EQ(register_list_rows(200), 416);
    EXPECT_EQ(field_row(2), 5);
    EXPECT_EQ(field_editor_rows(3), 11);
    EXPECT_EQ(width_text(8), "<8>");
    EXPECT_EQ(width_text(32), "<32>");
    EXPECT_EQ(value_range(3).maximum, 7u);
    EXPECT_EQ(value_range(32).maximum, 0xFFFFFFFFu);
    // "8" is a single hex digit but needs four bits, so the check goes by the largest value of the
    // width, here 7, and not by the number of digits.
    EXPECT_EQ(hex_validate("8", value_range(3)), HEX_TOO_LONG);
    EXPECT_EQ(hex_validate("7", value_range(3)), HEX_ACCEPTED);
}

TEST(RegisterEditorLabels, TextOfAValueAndValueOfAnEntry) {
    ValueLabels stored = labels({"off", "slow", "fast", "a label of exactly 19"});
    EXPECT_TRUE(has_value_labels(stored));
    EXPECT_FALSE(has_value_labels(ValueLabels{}));
    EXPECT_EQ(value_label_text(stored, 0), "off");
    EXPECT_EQ(value_label_text(stored, 2), "fast");
    EXPECT_EQ(value_label_text(stored, 3), "a label of exactly 19");
    EXPECT_EQ(value_label_text(stored, 4), "");   // past the labels
    EXPECT_EQ(value_label_text(stored, 99), "");  // past the table
    EXPECT_EQ(label_entry_value(stored[2]), 2u);
    // Sixteen equal texts, so the value of an entry can come only from the number in front of its
    // text.
    ValueLabels sixteen = labels(std::vector<std::string>(16, "x"));
    EXPECT_EQ(label_entry_value(sixteen[10]), 10u);
    EXPECT_EQ(label_entry_value(sixteen[15]), 15u);
}

TEST(RegisterEditorLabels, MessageLineOfEachKindOfRow) {
    // Neither fields nor labels. The labels added next call for a choice list, and a register with
    // several fields calls for its own editor.
    Register plain;
    plain.width = 8;
    EXPECT_EQ(register_row_message(plain), MESSAGE_LINE_PLAIN);
    Register labelled = plain;
    labelled.value_labels = labels({"a", "b"});
    EXPECT_EQ(register_row_message(labelled), MESSAGE_LINE_CHOICE_LIST);
    Register fielded = with_fields({field("A", 4, true), field("B", 4, true)});
    EXPECT_EQ(register_row_message(fielded), MESSAGE_LINE_EDIT_REGISTER);

    RegisterField regular = field("R", 1, true);
    regular.value_labels = labels({"off", "on"});
    RegisterField guarded = regular;
    // The labels stay, but a field that is not regular may not be changed, so the row is announced
    // as plain.
    guarded.is_regular = 0;
    EXPECT_EQ(field_row_message(regular), MESSAGE_LINE_CHOICE_LIST);
    EXPECT_EQ(field_row_message(guarded), MESSAGE_LINE_PLAIN);  // no list to offer
    EXPECT_EQ(field_row_message(field("N", 4, true)), MESSAGE_LINE_PLAIN);
}

// A protected 4-bit field 0 holding 5 and a regular 4-bit field 1.
class ProtectedLow : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a mark set in one does not reach
    // the next.
    Register reg = with_fields({field("LOW", 4, false, 5), field("HIGH", 4, true, 1)});  // 0x15
};

TEST_F(ProtectedLow, TypedProtectedBitsArePutBackAndTheRegisterMarked) {
    // The typed low digit A falls on the protected field and goes back to 5, while the high digit
    // 3 stays: 0x35.
    RegisterRowLeave leave = leave_register_row(reg, 0x3A);
    EXPECT_EQ(leave.value, 0x35u);
    EXPECT_TRUE(leave.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 1);
    EXPECT_EQ(reg.value, 0x15u);  // the row holds the result; accepting stores it
}

TEST_F(ProtectedLow, RegularBitsOnlyChangeWithoutMessage) {
    // The low digit typed is the 5 already held, so nothing is put back, yet the register still
    // changes from 0x15 and is marked.
    RegisterRowLeave leave = leave_register_row(reg, 0x75);
    EXPECT_EQ(leave.value, 0x75u);
    EXPECT_FALSE(leave.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 1);
}

TEST_F(ProtectedLow, TheValueTheRegisterHoldsLeavesItUnmarked) {
    RegisterRowLeave leave = leave_register_row(reg, 0x15);
    EXPECT_EQ(leave.value, 0x15u);
    EXPECT_FALSE(leave.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 0);
}

TEST_F(ProtectedLow, OnlyProtectedBitsTypedBackToTheirValueAreNoChange) {
    // 0x1A with protected bits restored is 0x15, which the register holds.
    RegisterRowLeave leave = leave_register_row(reg, 0x1A);
    EXPECT_EQ(leave.value, 0x15u);
    // The flag tells that typed bits were put back, the mark that the result differs from the held
    // value; here only the first is true.
    EXPECT_TRUE(leave.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 0);
}

TEST_F(ProtectedLow, ProtectedBitsComeFromTheRegisterValueNotStaleFields) {
    // A DCF load sets the register's value only; the fields still hold what
    // the product file gave them.
    reg.value = 0x29;
    RegisterRowLeave untouched = leave_register_row(reg, 0x29);
    EXPECT_EQ(untouched.value, 0x29u);
    EXPECT_FALSE(untouched.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 0);

    // The protected digit is the 9 of the register's 0x29, giving 0x49; taken from the stale field
    // it would be 5 and give 0x45.
    RegisterRowLeave typed = leave_register_row(reg, 0x4F);
    EXPECT_EQ(typed.value, 0x49u);
    EXPECT_TRUE(typed.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 1);
}

TEST(RegisterEditorLeave, ProtectedFieldsInTheMiddleAndAtTheTop) {
    // Fields of 3 (regular), 2 (protected), 27 (regular); then a 32-bit
    // protected top field above nothing else.
    Register middle = with_fields({field("A", 3, true, 1), field("P", 2, false, 2), field("B", 27, true, 0)});
    // 1 in bits 0 to 2 and 2 in bits 3 and 4 make 1 + 16 = 0x11.
    EXPECT_EQ(middle.value, 0x11u);
    // Bits 3 and 4 return to binary 10 and the rest stay as typed, so only bit 3 is cleared:
    // 0xFFFFFFF7.
    EXPECT_EQ(restore_protected_bits(middle, 0xFFFFFFFFu), 0xFFFFFFF7u);
    // The protected field fills bits 1 to 31 with ones, so only bit 0 follows the typed 0.
    Register top = with_fields({field("A", 1, true), field("P", 31, false, 0x7FFFFFFF)});
    EXPECT_EQ(restore_protected_bits(top, 0), 0xFFFFFFFEu);
}

TEST(RegisterEditorLeave, SingleFieldRegisterIsMarkedOnlyWhenChanged) {
    // Without fields there are no protected bits, and a typed value passes through whole.
    Register reg;
    reg.width = 3;
    reg.value = 6;
    RegisterRowLeave same = leave_register_row(reg, 6);
    EXPECT_EQ(same.value, 6u);
    EXPECT_FALSE(same.protected_bits_restored);
    EXPECT_EQ(reg.manually_altered, 0);
    // The register still holds 6 after this call, since leaving a row stores nothing; the 6 typed
    // next therefore equals the held value, and the mark stays all the same.
    leave_register_row(reg, 7);
    EXPECT_EQ(reg.manually_altered, 1);
    // A mark is never taken back, even when the old value is typed again.
    leave_register_row(reg, 6);
    EXPECT_EQ(reg.manually_altered, 1);
}

TEST(RegisterEditorLeave, FieldRowMarksTheRegisterWhenTheFieldChanges) {
    Register reg = with_fields({field("A", 4, true, 3), field("B", 4, true, 0)});
    // The new value is compared with the one the field holds, 3, and the mark goes on the register
    // that owns the field.
    leave_field_row(reg, reg.fields[0], 3);
    EXPECT_EQ(reg.manually_altered, 0);
    leave_field_row(reg, reg.fields[0], 4);
    EXPECT_EQ(reg.manually_altered, 1);
}

TEST(RegisterEditorLinking, FieldsFollowTheRowAndTheRowTheFields) {
    ProductModel model;
    create(model);
    model.registers = {with_fields({field("A", 4, true), field("B", 8, true), field("C", 20, true)})};
    fields_from_row(model, 0, 0x12345ABF);
    const Register& reg = model.registers[0];
    EXPECT_EQ(reg.fields[0].value, 0xFu);
    EXPECT_EQ(reg.fields[1].value, 0xABu);
    EXPECT_EQ(reg.fields[2].value, 0x12345u);
    EXPECT_EQ(reg.value, 0u);  // the register itself changes only when the list is accepted
    model.registers[0].fields[1].value = 0x01;
    // The row is composed afresh from the fields: 0x12345 from bit 12, 0x01 from bit 4 and 0xF at
    // the bottom give 0x1234501F. The register's own value takes no part and stays 0.
    EXPECT_EQ(row_from_fields(model.registers[0]), 0x1234501Fu);
    EXPECT_EQ(model.registers[0].value, 0u);
}

}  // namespace
}  // namespace grabtune
