#include "model/equation_fast.hpp"

#include <array>
#include <cmath>

#include "model/equation_operators.hpp"

namespace grabtune {

namespace {

// A step is `slot * 4 + kind`, or STEP_CLOSE for ")". The slot is the operator
// before the operand: FIRST_SLOT for the first operand of the equation or of
// a group (applied as "+" to the level's starting 0, as the general evaluator
// does), then "+", "-", "*", "/", "&", "|". The kind says what follows: a
// general parameter index byte, a whole number 0..255 byte, nothing for the
// next entry of `literals`, or nothing for "(" (its group's first step follows).
enum StepKind { KIND_PARAMETER, KIND_SMALL, KIND_LITERAL, KIND_OPEN };
constexpr int FIRST_SLOT = 0;
constexpr int SLOT_COUNT = 7;
constexpr int STEP_CLOSE = SLOT_COUNT * 4;

constexpr EquationOperator slot_operators[SLOT_COUNT] = {
    EquationOperator::plus,   EquationOperator::plus,    EquationOperator::minus,
    EquationOperator::times,  EquationOperator::divide,  EquationOperator::bit_and,
    EquationOperator::bit_or,
};

constexpr int code_of(EquationOperator op) { return EQ_OPERATOR_CODE + static_cast<int>(op); }
constexpr int OPEN_CODE = code_of(EquationOperator::open);
constexpr int CLOSE_CODE = code_of(EquationOperator::close);

// The slot of an operator token; 0 (none) for the operators that may be read
// but not applied, "=" and "(".
int slot_of(int code) {
    for (int slot = 1; slot < SLOT_COUNT; ++slot)
        if (code == code_of(slot_operators[slot])) return slot;
    return 0;
}

bool is_operand(int code) { return code < EQ_OPERATOR_CODE || code == EQ_LITERAL_CODE; }

bool is_well_formed(const std::vector<std::uint8_t>& codes) {
    int depth = 0;
    bool wants_operand = true;
    for (int code : codes) {
        if (wants_operand) {
            if (is_operand(code)) {
                wants_operand = false;
            } else if (code != OPEN_CODE || ++depth > EQ_FAST_DEPTH) {
                return false;
            }
        } else if (code == CLOSE_CODE) {
            if (depth-- == 0) return false;
        } else if (slot_of(code) != 0) {
            wants_operand = true;
        } else {
            return false;
        }
    }
    return !wants_operand && depth == 0;
}

// A negative zero stays a literal: the byte could not give it back.
bool is_small(double value) {
    return value >= 0 && value <= 255 && std::trunc(value) == value && !std::signbit(value);
}

template <EquationOperator op>
bool apply(double& accumulator, double right) {
    return apply_equation_operator(op, accumulator, right) == 0;
}

}  // namespace

void convert_to_steps(EquationProgram& program) {
    if (!is_well_formed(program.codes)) return;
    std::vector<std::uint8_t> steps;
    std::vector<double> literals;
    std::size_t literal = 0;
    int slot = FIRST_SLOT;
    for (int code : program.codes) {
        auto step = [&](int kind) { steps.push_back(static_cast<std::uint8_t>(slot * 4 + kind)); };
        if (code < EQ_OPERATOR_CODE) {
            step(KIND_PARAMETER);
            steps.push_back(static_cast<std::uint8_t>(code));
        } else if (code == EQ_LITERAL_CODE) {
            const double value = program.literals[literal++];
            const bool small = is_small(value);
            step(small ? KIND_SMALL : KIND_LITERAL);
            if (small)
                steps.push_back(static_cast<std::uint8_t>(value));
            else
                literals.push_back(value);
        } else if (code == OPEN_CODE) {
            step(KIND_OPEN);
            slot = FIRST_SLOT;
            continue;
        } else if (code == CLOSE_CODE) {
            steps.push_back(STEP_CLOSE);
        } else {
            slot = slot_of(code);
            continue;
        }
        slot = FIRST_SLOT;  // until the next operator
    }
    steps.shrink_to_fit();
    program.steps = std::move(steps);
    program.literals = std::move(literals);
    program.codes = std::vector<std::uint8_t>();  // its memory freed
}

EquationProgram token_form(const EquationProgram& program) {
    if (program.steps.empty()) return program;
    EquationProgram tokens;
    std::size_t literal = 0;
    for (std::size_t at = 0; at < program.steps.size();) {
        int step = program.steps[at++];
        if (step == STEP_CLOSE) {
            tokens.codes.push_back(CLOSE_CODE);
            continue;
        }
        if (step / 4 != FIRST_SLOT)
            tokens.codes.push_back(static_cast<std::uint8_t>(code_of(slot_operators[step / 4])));
        switch (step % 4) {
            case KIND_PARAMETER: tokens.codes.push_back(program.steps[at++]); break;
            case KIND_SMALL:
                tokens.codes.push_back(EQ_LITERAL_CODE);
                tokens.literals.push_back(program.steps[at++]);
                break;
            case KIND_LITERAL:
                tokens.codes.push_back(EQ_LITERAL_CODE);
                tokens.literals.push_back(program.literals[literal++]);
                break;
            default: tokens.codes.push_back(OPEN_CODE); break;
        }
    }
    tokens.respellings = program.respellings;
    tokens.spelled_back = program.spelled_back;
    return tokens;
}

// One switch over the step byte does what the general evaluator decides in
// several branches: which operand, which operator, whether a group opens.
// The well-formed shape lets every step assume what follows it.
bool run_steps(const ValueSet& values, const EquationProgram& program, double& result) {
    struct Group {
        double accumulator;
        EquationOperator pending;
    };
    std::array<Group, EQ_FAST_DEPTH> groups;
    int depth = 0;
    const std::uint8_t* step = program.steps.data();
    const std::uint8_t* const end = step + program.steps.size();
    const double* literal = program.literals.data();
    double accumulator = 0;
    while (step != end) {
        switch (*step++) {
// The four steps of one slot: its operator applied to each kind of operand,
// or a group opened after it.
#define GRABTUNE_SLOT_STEPS(slot, op)                                                        \
    case (slot) * 4 + KIND_PARAMETER:                                                        \
        if (!apply<op>(accumulator, values[*step++].value)) return false; /* unsigned */      \
        break;                                                                               \
    case (slot) * 4 + KIND_SMALL:                                                            \
        if (!apply<op>(accumulator, *step++)) return false;                                  \
        break;                                                                               \
    case (slot) * 4 + KIND_LITERAL:                                                          \
        if (!apply<op>(accumulator, *literal++)) return false;                               \
        break;                                                                               \
    case (slot) * 4 + KIND_OPEN:                                                             \
        groups[depth++] = Group{accumulator, op};                                            \
        accumulator = 0;                                                                     \
        break;
            GRABTUNE_SLOT_STEPS(0, EquationOperator::plus)
            GRABTUNE_SLOT_STEPS(1, EquationOperator::plus)
            GRABTUNE_SLOT_STEPS(2, EquationOperator::minus)
            GRABTUNE_SLOT_STEPS(3, EquationOperator::times)
            GRABTUNE_SLOT_STEPS(4, EquationOperator::divide)
            GRABTUNE_SLOT_STEPS(5, EquationOperator::bit_and)
            GRABTUNE_SLOT_STEPS(6, EquationOperator::bit_or)
#undef GRABTUNE_SLOT_STEPS
            default: {  // STEP_CLOSE: the group's value is the enclosing level's operand
                const double right = accumulator;
                const Group& enclosing = groups[--depth];
                accumulator = enclosing.accumulator;
                if (apply_equation_operator(enclosing.pending, accumulator, right) != 0)
                    return false;
                break;
            }
        }
    }
    result = accumulator;
    return true;
}

}  // namespace grabtune
