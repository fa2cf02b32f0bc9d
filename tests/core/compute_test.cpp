/*
 * Checks compute_registers on small models built by hand: first the define values are evaluated,
 * then the registers, and a result gives status, phase, item counter and a report. The helpers
 * build registers with or without fields, and ScriptedAnswers plays the user who is asked about
 * overwriting registers edited by hand. Registers are often preset to values that their equations
 * cannot give, so an untouched one can be told from a computed one. The last tests call
 * compute_report and diagnostic_line directly, without a model.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/product_model.hpp"
#include "registers/compute.hpp"

namespace grabtune {
namespace {

using Equation = std::optional<std::string>;

// Without an equation the register takes default_value when computed.
Register single(const std::string& name, Equation equation, int width, int is_signed = 0,
                int flag_overflow = 0, std::uint32_t default_value = 0) {
    Register reg;
    reg.name = name;
    reg.equation = std::move(equation);
    reg.width = static_cast<std::int16_t>(width);
    reg.is_signed = static_cast<std::int16_t>(is_signed);
    reg.flag_overflow = static_cast<std::int16_t>(flag_overflow);
    reg.default_value = default_value;
    return reg;
}

RegisterField field(Equation equation, int width, std::uint32_t default_value = 0) {
    RegisterField f;
    f.equation = std::move(equation);
    f.width = static_cast<std::int16_t>(width);
    f.default_value = default_value;
    return f;
}

// The first field takes the lowest bits: 4-bit fields holding 6 and 0xC make 0xC6. The register's
// width is the sum of its fields' widths.
Register multi(const std::string& name, std::vector<RegisterField> fields) {
    Register reg;
    reg.name = name;
    reg.fields = std::move(fields);
    reg.field_count = static_cast<std::uint32_t>(reg.fields.size());
    for (const auto& f : reg.fields) reg.width = static_cast<std::int16_t>(reg.width + f.width);
    return reg;
}

// Gives the scripted letters in turn (then the initial "n") and records what
// was asked: "all", or the register's index and name.
struct ScriptedAnswers {
    std::string letters;
    std::vector<std::string> asked;
    std::size_t next = 0;

    ConfirmCallback callback() {
        // The lambda keeps a pointer to this object, so the ScriptedAnswers must outlive the
        // computation that uses the callback.
        return [this](const ConfirmRequest& request) {
            asked.push_back(request.kind == ConfirmKind::overwrite_all
                                ? std::string("all")
                                : std::to_string(request.register_index) + ":" +
                                      std::string(request.register_name));
            return next < letters.size() ? letters[next++] : CONFIRM_INITIAL_ANSWER;
        };
    }
};

class Compute : public ::testing::Test {
protected:
    void SetUp() override {
        create(model);
        // This flag lies outside the model, so creating a new model does not reset it. It is
        // cleared before and after each test because one of them sets it, which would make later
        // computations refuse to run.
        description_has_errors = 0;
    }
    void TearDown() override { description_has_errors = 0; }

    std::uint32_t value_of(int index) const { return model.registers[index].value; }
    // The parameter ends at 1 when the run finished without an error or a stop, and otherwise
    // keeps the 0 it had.
    std::uint32_t match_hw() const { return model.general_parameters[gp::GEN_MATCH_HW].value; }

    // Three plain registers; the first two were edited by hand.
    void three_registers_two_altered() {
        model.registers = {single("R0", "value = 10", 8), single("R1", "value = 11", 8),
                           single("R2", "value = 12", 8)};
        // None of the equations gives 99, so a register still holding it was not overwritten. R2
        // carries no mark and is therefore computed without a question.
        for (auto& reg : model.registers) reg.value = 99;
        model.registers[0].manually_altered = 1;
        model.registers[1].manually_altered = 1;
    }

    ProductModel model;
};

TEST_F(Compute, NoRegisterEvaluatesDefineValuesOnly) {
    auto& defines = model.general_parameters;
    defines[gp::DEF_VAL0].equation = "value = 2 + 3";
    defines[gp::DEF_VAL1].equation = "value = DEF_VAL0 * 2";  // sees the new DEF_VAL0
    ComputeResult result = compute_registers(model, {});
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.status, 0u);
    // Phase 1 is the register phase, reached here even though the model has no registers; a
    // failing define value leaves the phase at 0.
    EXPECT_EQ(result.phase, 1);
    EXPECT_EQ(defines[gp::DEF_VAL0].value, 5u);
    EXPECT_EQ(defines[gp::DEF_VAL1].value, 10u);
    EXPECT_EQ(defines[gp::DEF_VAL2].value, 1u);  // no equation: keeps its value
    EXPECT_EQ(match_hw(), 1u);
    EXPECT_EQ(result.report.rows[0], "Register values computed.");
    EXPECT_EQ(result.report.rows[1], "");
    EXPECT_EQ(result.report.rows[2], "");
}

TEST_F(Compute, DefineValueDividingByZeroComputesNoRegister) {
    auto& defines = model.general_parameters;
    defines[gp::DEF_VAL0].equation = "value = 7";
    defines[gp::DEF_VAL3].equation = "value = 1 / 0";
    defines[gp::DEF_VAL4].equation = "value = 9";
    model.registers = {single("R0", "value = 3", 8)};
    model.registers[0].value = 42;
    ComputeResult result = compute_registers(model, {});
    EXPECT_EQ(result.status, 0x00040001u);
    EXPECT_EQ(result.phase, 0);
    // In phase 0 the counter is the number of define values before the failing one, so DEF_VAL3
    // gives 3. The report shows phase and counter as 000.03.
    EXPECT_EQ(result.item_counter, 3);
    // Values evaluated before the failure are kept, not rolled back.
    EXPECT_EQ(defines[gp::DEF_VAL0].value, 7u);
    EXPECT_EQ(defines[gp::DEF_VAL4].value, 1u);  // not reached
    EXPECT_EQ(value_of(0), 42u);
    EXPECT_EQ(match_hw(), 0u);
    EXPECT_EQ(result.report.rows[0], "Error occurred - division by 0");
    EXPECT_EQ(result.report.rows[1], "Computing register aborted.");
    EXPECT_EQ(result.report.rows[2], "(code: 000.03)");
}

TEST_F(Compute, RegistersReadDefineValuesAndDefaults) {
    model.general_parameters[gp::DEF_VAL0].equation = "value = 6";
    model.registers = {single("R0", "value = DEF_VAL0 * 2", 8), single("R1", std::nullopt, 8, 0, 0, 0x5A),
                       multi("R2", {field("value = DEF_VAL0", 4), field(std::nullopt, 4, 0xC)})};
    ComputeResult result = compute_registers(model, {});
    EXPECT_EQ(result.status, 0u);
    // After a complete run the counter equals the number of registers.
    EXPECT_EQ(result.item_counter, 3);
    EXPECT_EQ(value_of(0), 12u);
    EXPECT_EQ(value_of(1), 0x5Au);
    // DEF_VAL0 is 6 and fills the low four bits; the default 0xC lands above it: 0xC << 4 | 6 =
    // 0xC6.
    EXPECT_EQ(value_of(2), 0xC6u);
    EXPECT_EQ(match_hw(), 1u);
}

// Width limiting of a 4-bit field, with and without flag_overflow.
TEST_F(Compute, WidthLimiting) {
    struct Row {
        const char* equation;
        int is_signed;
        int flag_overflow;
        std::uint32_t stored;
        bool reported;
    };
    // Four bits hold 0 to 15 unsigned and -8 to 7 signed. So 20 is limited to 15, and -9 to -8,
    // stored as binary 1000, which is 8. -3 fits and is stored as 16 - 3 = 13. The limit applies
    // with or without flag_overflow, which only decides whether it is reported.
    const Row rows[] = {
        {"value = 20", 0, 1, 15, true}, {"value = 20", 0, 0, 15, false},
        {"value = -9", 1, 1, 8, true},  {"value = -9", 1, 0, 8, false},
        {"value = -3", 1, 1, 13, false}, {"value = 7", 1, 1, 7, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.equation) + (row.is_signed ? " signed" : " unsigned") +
                     (row.flag_overflow ? " flag_overflow" : ""));
        RegisterField limited = field(row.equation, 4);
        limited.is_signed = static_cast<std::int16_t>(row.is_signed);
        limited.flag_overflow = static_cast<std::int16_t>(row.flag_overflow);
        model.registers = {multi("R0", {field("value = 1", 4), limited})};
        ComputeResult result = compute_registers(model, {});
        EXPECT_EQ(model.registers[0].fields[1].value, row.stored);
        // The limited field sits above the first one, which holds 1: a stored 15 gives 15 * 16 + 1
        // = 241.
        EXPECT_EQ(value_of(0), (row.stored << 4) | 1);
        EXPECT_EQ(result.status, row.reported ? COMPUTE_WIDTH_OVERFLOW : 0u);
        EXPECT_EQ(match_hw(), 1u);  // a width overflow is no error
        EXPECT_EQ(result.report.rows[0],
                  row.reported ? "Register values computed, but" : "Register values computed.");
        // In phase 1 the counter includes the register at work, so the first register is reported
        // as 01.
        EXPECT_EQ(result.report.rows[2], row.reported ? "(code: 001.01)" : "");
        // The model is shared by the rows; a leftover 1 would let the next row's check pass by
        // itself.
        model.general_parameters[gp::GEN_MATCH_HW].value = 0;
    }
}

TEST_F(Compute, WidthOverflowGoesOnAndCounterFreezes) {
    model.registers = {single("R0", "value = 1", 8), single("R1", "value = 300", 8, 0, 1),
                       single("R2", "value = 400", 8, 0, 1), single("R3", "value = 4", 8)};
    ComputeResult result = compute_registers(model, {});
    EXPECT_EQ(result.status, COMPUTE_WIDTH_OVERFLOW);
    EXPECT_EQ(value_of(1), 255u);
    EXPECT_EQ(value_of(2), 255u);
    EXPECT_EQ(value_of(3), 4u);
    EXPECT_EQ(result.report.rows[1], "few value overflow occurred.");
    // R2 overflows as well, but the counter stays at the first overflow, R1, the second register.
    EXPECT_EQ(result.report.rows[2], "(code: 001.02)");
}

TEST_F(Compute, EquationOverflowStopsAfterTheRegister) {
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold, so the equation itself
    // fails. The register's previous value is then limited in its place: 0x1234 does not fit 8
    // bits and becomes 255, which adds the width overflow to the status.
    model.registers = {single("R0", "value = 1", 8), single("R1", "value = 4294967296", 8, 0, 1),
                       single("R2", "value = 4", 8)};
    model.registers[1].value = 0x1234;  // the previous value, limited to 8 bits
    model.registers[2].value = 77;
    ComputeResult result = compute_registers(model, {});
    EXPECT_EQ(result.status, 0x00001001u | COMPUTE_WIDTH_OVERFLOW);
    EXPECT_EQ(value_of(0), 1u);
    EXPECT_EQ(value_of(1), 255u);
    // Unlike a mere width overflow, the equation error ends the run, so R2 keeps its old value.
    EXPECT_EQ(value_of(2), 77u);
    EXPECT_EQ(match_hw(), 0u);
    EXPECT_EQ(result.report.rows[0], "Register values computed, but");
    EXPECT_EQ(result.report.rows[1], "few value overflow occurred.");
    EXPECT_EQ(result.report.rows[2], "(code: 001.02)");
}

TEST_F(Compute, FailingFieldStillComputesTheOthers) {
    model.registers = {multi("R0", {field("value = 3", 4), field("value = NO_SUCH_NAME", 4),
                                    field("value = 5", 4)}),
                       single("R1", "value = 9", 8)};
    // The middle equation fails and leaves this 0xA in place, while the fields on either side are
    // still computed: 5, 0xA and 3 make 0x5A3.
    model.registers[0].fields[1].value = 0xA;
    model.registers[0].manually_altered = 1;
    model.registers[1].value = 66;
    ScriptedAnswers answers;
    answers.letters = "y";
    ComputeResult result = compute_registers(model, answers.callback());
    EXPECT_EQ(result.status, 0x00010001u);
    EXPECT_EQ(value_of(0), 0x5A3u);  // recomposed from all three fields
    // The mark survives although the user agreed to overwrite, because the register did not
    // compute without error.
    EXPECT_EQ(model.registers[0].manually_altered, 1);
    EXPECT_EQ(value_of(1), 66u);
    EXPECT_EQ(match_hw(), 0u);
    EXPECT_EQ(result.report.rows[0], "Error occurred while computing");
    EXPECT_EQ(result.report.rows[1], "register values.              ");
    EXPECT_EQ(result.report.rows[2], "(code: 001.01)");
}

TEST_F(Compute, NoAlteredRegisterAsksNothing) {
    model.registers = {single("R0", "value = 1", 8)};
    ScriptedAnswers answers;
    compute_registers(model, answers.callback());
    EXPECT_TRUE(answers.asked.empty());
}

// The answers to the global and per-register questions, and what they leave.
TEST_F(Compute, Answers) {
    // The first letter answers the question about all registers, the following ones those about
    // single registers. The other members are what must have been asked and what the three
    // registers then hold.
    struct Row {
        const char* letters;
        std::vector<std::string> asked;
        std::vector<std::uint32_t> values;
        std::vector<int> marks;
        Status status;
    };
    // "y" to the first question overwrites everything and clears the marks. After "n" each marked
    // register is asked about: "y" overwrites it, "n" keeps value and mark, "a" overwrites it and
    // the rest without asking again. "s" or an unknown letter stops there, so "nys" leaves R0
    // computed, R1 kept and R2 at 99. An empty script answers "n" throughout.
    const Row rows[] = {
        {"y", {"all"}, {10, 11, 12}, {0, 0, 0}, 0},
        {"Y", {"all"}, {10, 11, 12}, {0, 0, 0}, 0},
        {"na", {"all", "0:R0"}, {10, 11, 12}, {0, 0, 0}, 0},
        {"nA", {"all", "0:R0"}, {10, 11, 12}, {0, 0, 0}, 0},
        {"nyn", {"all", "0:R0", "1:R1"}, {10, 99, 12}, {0, 1, 0}, 0},
        {"", {"all", "0:R0", "1:R1"}, {99, 99, 12}, {1, 1, 0}, 0},
        {"nys", {"all", "0:R0", "1:R1"}, {10, 99, 99}, {0, 1, 0}, COMPUTE_STOPPED},
        {"nS", {"all", "0:R0"}, {99, 99, 99}, {1, 1, 0}, COMPUTE_STOPPED},
        {"n?", {"all", "0:R0"}, {99, 99, 99}, {1, 1, 0}, COMPUTE_STOPPED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("answers \"") + row.letters + "\"");
        // Each row changes values and marks, so the registers are built anew.
        three_registers_two_altered();
        model.general_parameters[gp::GEN_MATCH_HW].value = 0;
        ScriptedAnswers answers;
        answers.letters = row.letters;
        ComputeResult result = compute_registers(model, answers.callback());
        EXPECT_EQ(answers.asked, row.asked);
        EXPECT_EQ(result.status, row.status);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(value_of(i), row.values[i]) << "register " << i;
            EXPECT_EQ(model.registers[i].manually_altered, row.marks[i]) << "register " << i;
        }
        // Keeping an edited register still counts as a finished run; only stopping leaves the
        // parameter at 0.
        EXPECT_EQ(match_hw(), row.status == 0 ? 1u : 0u);
        if (row.status == COMPUTE_STOPPED) {
            EXPECT_EQ(result.report.rows[0], "Computing register aborted.");
            EXPECT_EQ(result.report.rows[1], "");
            EXPECT_EQ(result.report.rows[2], "");
        }
    }
}

TEST_F(Compute, EmptyCallbackAnswersNo) {
    three_registers_two_altered();
    // With no callback the marked registers keep their 99, and unmarked R2 is still computed.
    ComputeResult result = compute_registers(model, {});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(value_of(0), 99u);
    EXPECT_EQ(value_of(2), 12u);
}

TEST_F(Compute, RefusedWhileTheDescriptionHasErrors) {
    description_has_errors = 1;
    model.general_parameters[gp::DEF_VAL0].equation = "value = 5";
    model.registers = {single("R0", "value = 3", 8)};
    ScriptedAnswers answers;
    ComputeResult result = compute_registers(model, answers.callback());
    EXPECT_TRUE(result.refused);
    // The refusal comes before the define values, so even DEF_VAL0 keeps its initial 1.
    EXPECT_EQ(model.general_parameters[gp::DEF_VAL0].value, 1u);
    EXPECT_EQ(value_of(0), 0u);
    EXPECT_EQ(match_hw(), 0u);
    EXPECT_TRUE(result.report.lines.empty());
}

// The first test that applies chooses the report.
TEST(ComputeReportChoice, FirstTestApplies) {
    struct Row {
        Status status;
        const char* first_row;
        bool diagnostic;
    };
    // Several rows combine conditions to fix their order: division by zero and a stop each win
    // over a width overflow, and so does the error in the fourth row.
    const Row rows[] = {
        {0x00041001 | COMPUTE_WIDTH_OVERFLOW, "Error occurred - division by 0", true},
        {COMPUTE_STOPPED | COMPUTE_WIDTH_OVERFLOW, "Computing register aborted.", false},
        {0x00031001, "Register values computed, but", true},
        {0x00020001 | COMPUTE_WIDTH_OVERFLOW, "Error occurred while computing", true},
        {0x00000081, "Error occurred while computing", true},
        {COMPUTE_WIDTH_OVERFLOW, "Register values computed, but", true},
        {0, "Register values computed.", false},
    };
    for (const Row& row : rows) {
        ComputeReport report = compute_report(row.status, 1, 0x1a);
        EXPECT_EQ(report.rows[0], row.first_row) << std::hex << row.status;
        // The counter is written in hexadecimal after a fixed 0, so 0x1a appears as 01a. A stop
        // and a clean run carry no code.
        EXPECT_EQ(report.rows[2], row.diagnostic ? "(code: 001.01a)" : "") << std::hex << row.status;
    }
}

TEST(ComputeReportChoice, LinesAreCentredWithThePressKeyRow) {
    ComputeReport report = compute_report(0x00040001, 0, 3);
    ASSERT_EQ(report.lines.size(), 4u);
    EXPECT_EQ(report.lines[0].row, 1);
    EXPECT_EQ(report.lines[0].column, 5);  // 30 characters in 40 columns
    EXPECT_EQ(report.lines[2].text, "(code: 000.03)");
    // 14 characters in 40 columns: (40 - 14) / 2 = 13.
    EXPECT_EQ(report.lines[2].column, 13);
    EXPECT_EQ(report.lines[3].row, 4);
    EXPECT_EQ(report.lines[3].text, "Press any key to continue");
    // Empty rows make no line, which leaves the message and the key prompt.
    EXPECT_EQ(compute_report(0, 1, 0).lines.size(), 2u);
    EXPECT_EQ(diagnostic_line(1, 0x100), "(code: 001.0100)");
    EXPECT_EQ(diagnostic_line(0, 0), "(code: 000.00)");
}

}  // namespace
}  // namespace grabtune
