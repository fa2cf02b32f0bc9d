/*
 * Exercises the product model from creation to release: its initial state, views of its registers,
 * and the packing of field values into a register value and back. Registers are built by hand with
 * field and register_with_fields, and the model functions then address them by index. The later
 * tests cover the helpers beneath: masks, limiting a value to a width, label tables and equation
 * texts, where copies must own their data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/capability_options.hpp"
#include "model/product_model.hpp"

namespace grabtune {
namespace {

RegisterField field(int width, std::uint32_t value) {
    RegisterField f;
    f.width = static_cast<std::int16_t>(width);
    f.value = value;
    return f;
}

// Fields are listed from the lowest bits upwards, and the register's width is their sum. The
// register's value is not derived here; it follows the fields only once compose_register_value is
// called.
Register register_with_fields(std::initializer_list<RegisterField> fields) {
    Register reg;
    reg.fields = fields;
    reg.field_count = static_cast<std::uint32_t>(reg.fields.size());
    for (const auto& f : reg.fields) reg.width = static_cast<std::int16_t>(reg.width + f.width);
    return reg;
}

TEST(ProductModel, CreateGivesInitialState) {
    ProductModel model;
    // The model and the shared option table are dirtied first, so that the checks show create
    // resetting old contents. The option lies outside the model, and its 7 must still go back to
    // 0.
    model.product_id = "stale";
    model.registers.push_back(Register{});
    capability_options[opt::SVID_AVAIL].value = 7;
    create(model);
    EXPECT_EQ(model.info_comment, "no comments.");
    EXPECT_EQ(model.dcf_comment, "no comments.");
    EXPECT_EQ(model.dcf_date, "date not avail.");
    EXPECT_EQ(model.product_id, "");
    EXPECT_EQ(model.register_count(), 0);
    EXPECT_EQ(option_value(opt::SVID_AVAIL), 0u);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) {
        EXPECT_STREQ(model.general_parameters[i].name, general_parameter_name(i));
        EXPECT_FALSE(model.general_parameters[i].equation);
        EXPECT_EQ(model.general_parameters[i].value, general_parameter_default(i)) << i;
    }
    EXPECT_EQ(model.general_parameters[gp::VDL_GAIN_IND].value, 0u);
    EXPECT_EQ(model.general_parameters[gp::VDL_GAIN].value, 0u);
}

TEST(ProductModel, DestroyAndClearRelease) {
    ProductModel model;
    create(model);
    clear_registers(model);  // nothing to clear
    EXPECT_EQ(model.register_count(), 0);
    model.registers.push_back(Register{});
    // An equation is set as well as a register, since destroy has to release both.
    model.general_parameters[gp::DEF_VAL3].equation = "value = 1";
    destroy(model);
    EXPECT_EQ(model.register_count(), 0);
    EXPECT_FALSE(model.general_parameters[gp::DEF_VAL3].equation);
}

TEST(ProductModel, RegisterViewOutOfRangeIsEmpty) {
    ProductModel model;
    create(model);
    model.registers.push_back(register_with_fields({field(4, 1), field(4, 2)}));
    RegisterView view = register_view(model, 0);
    // The view points into the model and copies nothing. Adding registers to the vector may move
    // them, which leaves an earlier view dangling.
    EXPECT_EQ(view.reg, &model.registers[0]);
    EXPECT_EQ(view.field_count, 2u);
    EXPECT_EQ(view.width, 8);
    EXPECT_EQ(view.value, &model.registers[0].value);
    // With one register in the model, 1 is the first index past the end and -1 lies below the
    // start.
    for (int index : {1, -1}) {
        RegisterView none = register_view(model, index);
        EXPECT_EQ(none.reg, nullptr);
        EXPECT_EQ(none.information, nullptr);
        EXPECT_EQ(none.field_count, 0u);
        EXPECT_EQ(none.fields, nullptr);
        EXPECT_EQ(none.manually_altered, nullptr);
        EXPECT_EQ(none.value, nullptr);
        EXPECT_EQ(none.width, 0);
        EXPECT_EQ(none.value_labels, nullptr);
    }
}

TEST(ProductModel, ComposeAndDecompose) {
    ProductModel model;
    create(model);
    // The first field takes the lowest bits: 0xF in bits 0 to 3, 0xAB in bits 4 to 11, 0x12345 in
    // bits 12 to 31, together 0x12345ABF.
    model.registers.push_back(register_with_fields({field(4, 0xF), field(8, 0xAB), field(20, 0x12345)}));
    // 7 needs three bits but the field has two, so only 3 may remain; an unmasked 7 would spill
    // into the next field and give 7.
    model.registers.push_back(register_with_fields({field(2, 7), field(3, 0)}));
    compose_register_value(model, 0);
    EXPECT_EQ(model.registers[0].value, 0x12345ABFu);
    compose_register_value(model, 1);
    EXPECT_EQ(model.registers[1].value, 3u);  // a value wider than its field is masked

    // A value unlike the argument below shows that decomposing takes its bits from the argument
    // and writes to the fields alone.
    model.registers[0].value = 5;
    decompose_register_value(model, 0, 0xFFFFFFFFu);
    EXPECT_EQ(model.registers[0].fields[0].value, 0xFu);
    EXPECT_EQ(model.registers[0].fields[1].value, 0xFFu);
    EXPECT_EQ(model.registers[0].fields[2].value, 0xFFFFFu);
    EXPECT_EQ(model.registers[0].value, 5u);  // the register's own value stays

    decompose_register_value(model, 0, 0x12345ABFu);
    compose_register_value(model, 0);
    EXPECT_EQ(model.registers[0].value, 0x12345ABFu);
    compose_register_value(model, 7);  // out of range: nothing happens
}

TEST(ProductModel, ComposeIgnoresBitsPastBit31) {
    ProductModel model;
    create(model);
    // The widths add up to 40, so the third field would start at bit 32. It adds nothing when
    // composing and reads as 0 when decomposing.
    model.registers.push_back(register_with_fields({field(16, 0xFFFF), field(16, 0x1234), field(8, 0xFF)}));
    compose_register_value(model, 0);
    EXPECT_EQ(model.registers[0].value, 0x1234FFFFu);
    decompose_register_value(model, 0, 0xFFFFFFFFu);
    EXPECT_EQ(model.registers[0].fields[2].value, 0u);
}

// Widths of 32 and more give all ones, widths of zero and less give no bits. These ends need care,
// because shifting a 32-bit value by 32 or by a negative count is undefined in C++.
TEST(ProductModel, FieldMask) {
    EXPECT_EQ(field_mask(1), 1u);
    EXPECT_EQ(field_mask(4), 0xFu);
    EXPECT_EQ(field_mask(31), 0x7FFFFFFFu);
    EXPECT_EQ(field_mask(32), 0xFFFFFFFFu);
    EXPECT_EQ(field_mask(40), 0xFFFFFFFFu);
    EXPECT_EQ(field_mask(0), 0u);
    EXPECT_EQ(field_mask(-3), 0u);
}

struct LimitCase {
    std::uint32_t value;
    int width;
    int is_signed;
    int flag_overflow;
    std::uint32_t expected;
    Status status;
};

// Unsigned values are limited to 2^width - 1. Signed ones must lie from -L to L - 1 with L =
// 2^(width - 1): in 4 bits 8 becomes 7, and -9 becomes -8, whose pattern is 8. With flag_overflow
// at 0 the value is still limited, but the status stays 0.
TEST(ProductModel, LimitToWidth) {
    const auto neg = [](int v) { return static_cast<std::uint32_t>(v); };
    const LimitCase cases[] = {
        {20, 4, 0, 1, 15, ST_VALUE_TOO_WIDE},
        {20, 4, 0, 0, 15, 0},
        {15, 4, 0, 1, 15, 0},
        {neg(-3), 4, 1, 1, 13, 0},    // in range: 4-bit pattern
        {neg(-8), 4, 1, 1, 8, 0},
        {neg(-9), 4, 1, 1, 8, ST_VALUE_TOO_WIDE},  // below -L becomes L
        {8, 4, 1, 1, 7, ST_VALUE_TOO_WIDE},
        {8, 4, 1, 0, 7, 0},
        {7, 4, 1, 1, 7, 0},
        {neg(-1), 1, 1, 1, 1, 0},
        {1, 1, 1, 1, 0, ST_VALUE_TOO_WIDE},
        {0x80000000u, 31, 0, 1, 0x7FFFFFFFu, ST_VALUE_TOO_WIDE},
        {0x80000000u, 31, 1, 1, 0x40000000u, ST_VALUE_TOO_WIDE},
        {0xFFFFFFFFu, 32, 0, 1, 0xFFFFFFFFu, 0},
        {0x80000000u, 32, 1, 1, 0x80000000u, 0},
        {0xFFFFFFFFu, 40, 0, 1, 0xFFFFFFFFu, 0},
        {1, 0, 0, 1, 0, ST_VALUE_TOO_WIDE},
        {0, 0, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        // limit_to_width changes its argument in place, so it gets a copy and the table keeps the
        // input for the failure text.
        std::uint32_t value = c.value;
        Status status = limit_to_width(value, c.width, c.is_signed, c.flag_overflow);
        EXPECT_EQ(value, c.expected) << c.value << " width " << c.width << " signed " << c.is_signed;
        EXPECT_EQ(status, c.status) << c.value << " width " << c.width << " signed " << c.is_signed;
    }
}

// Labels are packed in one block: every text comes back whole up to its
// limit, also an empty one, copies are independent, and equal labels compare
// equal.
TEST(ProductModel, ValueLabelsKeepTheirTextsInCopies) {
    const std::string long_text(MAX_LABEL_TEXT, 'x');
    // Each label is its index, right-aligned in eight columns, then "H", two spaces and the text.
    // The last text is one character over the limit, so it must come out equal to the one before
    // it.
    ValueLabels labels(std::vector<std::string>{"off", "", long_text, long_text + "y"});
    EXPECT_EQ(labels[0], "       0H  off");
    EXPECT_EQ(labels[1], "       1H  ");  // an empty text is still a label
    EXPECT_EQ(labels[2], "       2H  " + long_text);
    EXPECT_EQ(labels[3], "       3H  " + long_text);  // cut at the limit
    // An index past the last label gives a wholly empty string, while a label with an empty text
    // still has its number. The two cases can thus be told apart.
    EXPECT_EQ(labels[4], "");
    labels.assign({"off", "", long_text});
    ValueLabels copy = labels;
    // The source is reassigned after the copy; a copy sharing its block would now show "on" or
    // lose its third label.
    labels.assign({"on"});
    EXPECT_EQ(copy[2], "       2H  " + long_text);
    EXPECT_EQ(labels[0], "       0H  on");
    EXPECT_EQ(labels[1], "");
    EXPECT_EQ(copy, ValueLabels(std::vector<std::string>{"off", "", long_text}));
    EXPECT_FALSE(copy == labels);
    // Both tables hold the same characters in a row, so equality must also depend on where each
    // text ends.
    EXPECT_FALSE(ValueLabels(std::vector<std::string>{"a", "b"}) == ValueLabels(std::vector<std::string>{"ab"}));
    EXPECT_EQ(ValueLabels(std::vector<std::string>(20, "x"))[16], "");  // at most 16
    EXPECT_EQ(ValueLabels(std::vector<std::string>{}), ValueLabels{});
}

// A copy of an equation holds its own program and text: both the texts the
// program writes back and those kept beside it.
TEST(ProductModel, EquationTextCopiesAreIndependent) {
    // The second text has two blanks that must come back as typed. The third has no program at
    // all, yet its text must survive copying too.
    for (const char* text : {"value = VDT_HTOTAL + 0007", "value  = 1", "value 5"}) {
        SCOPED_TRACE(text);
        auto original = std::make_unique<EquationText>(text);
        EquationText copy = *original;
        EquationText assigned;
        assigned = *original;
        // The source is destroyed before the comparisons, so that neither copy can lean on its
        // program or text.
        original.reset();
        EXPECT_EQ(copy, text);
        EXPECT_EQ(assigned, text);
        EXPECT_EQ(copy.program() == nullptr, std::string_view(text) == "value 5");
    }
}

}  // namespace
}  // namespace grabtune
