#include "model/equation_fast.hpp"

#include <array>
#include <cmath>

#include "model/equation_operators.hpp"

namespace grabtune {

namespace {

// A step names a slot and, mostly, the kind of an operand. The slot is the
// operator before the operand: FIRST_SLOT for the first operand of the
// equation or of a group (applied as "+" to the level's starting 0, as the
// general evaluator does), then "+", "-", "*", "/", "&", "|". The kind says
// what follows the step: a general parameter index byte, a whole number
// 0..255 byte, or nothing for the next entry of `literals`.
//
//   OPERAND_STEP + slot * 3 + kind   the operand, applied with the slot's operator
//   OPEN_STEP + slot * 3 + kind      a group opened after the slot's operator,
//                                    with its first operand
//   OPEN_GROUP_STEP + slot           a group opened whose first operand is a
//                                    group: the step of that group follows
//   CLOSE_STEP + n - 1               n groups closed (1..CLOSE_RUN)
//
// Taking a group's first operand into the step that opens it, and closing
// the groups that end together in one step, saves a byte for most groups
// and a turn of the evaluator's loop.
enum StepKind { KIND_PARAMETER, KIND_SMALL, KIND_LITERAL };
constexpr int KIND_COUNT = 3;
constexpr int FIRST_SLOT = 0;
constexpr int SLOT_COUNT = 7;
constexpr int OPERAND_STEP = 0;
constexpr int OPEN_STEP = OPERAND_STEP + SLOT_COUNT * KIND_COUNT;
constexpr int OPEN_GROUP_STEP = OPEN_STEP + SLOT_COUNT * KIND_COUNT;
constexpr int CLOSE_STEP = OPEN_GROUP_STEP + SLOT_COUNT;
constexpr int CLOSE_RUN = 16;
static_assert(CLOSE_STEP + CLOSE_RUN - 1 <= 255, "steps are one byte");

constexpr EquationOperator slot_operators[SLOT_COUNT] = {
    EquationOperator::plus,   EquationOperator::plus,    EquationOperator::minus,
    EquationOperator::times,  EquationOperator::divide,  EquationOperator::bit_and,
    EquationOperator::bit_or,
};

constexpr int code_of(EquationOperator op) { return EQ_OPERATOR_CODE + static_cast<int>(op); }
constexpr int OPEN_CODE = code_of(EquationOperator::open);
constexpr int CLOSE_CODE = code_of(EquationOperator::close);

// The slot of an operator token; 0 (none) for the operators that may be read
// but not applied, "=", "(" and ")".
int slot_of(int code) {
    for (int slot = FIRST_SLOT + 1; slot < SLOT_COUNT; ++slot)
        if (code == code_of(slot_operators[slot])) return slot;
    return 0;
}

bool is_operand(int code) { return code < EQ_OPERATOR_CODE || code == EQ_LITERAL_CODE; }

// A negative zero stays a literal: the byte could not give it back.
bool is_small(double value) {
    return value >= 0 && value <= 255 && std::trunc(value) == value && !std::signbit(value);
}

// Writes the step `base + slot * 3 + kind` of an operand token and what
// follows it; returns the end of what it wrote.
std::uint8_t* put_operand(std::uint8_t* step, int base, int slot, int code, double literal,
                          std::vector<double>& literals) {
    const int slotted = base + slot * KIND_COUNT;
    if (code < EQ_OPERATOR_CODE) {
        *step++ = static_cast<std::uint8_t>(slotted + KIND_PARAMETER);
        *step++ = static_cast<std::uint8_t>(code);
    } else if (is_small(literal)) {
        *step++ = static_cast<std::uint8_t>(slotted + KIND_SMALL);
        *step++ = static_cast<std::uint8_t>(literal);
    } else {
        *step++ = static_cast<std::uint8_t>(slotted + KIND_LITERAL);
        literals.push_back(literal);
    }
    return step;
}

template <EquationOperator op>
bool apply(double& accumulator, double right) {
    return apply_equation_operator(op, accumulator, right) == 0;
}

}  // namespace

// Checks the shape as it goes, in the one pass that writes the steps.
bool convert_to_steps(const EquationTokens& tokens, std::vector<std::uint8_t>& steps,
                      std::vector<double>& literals) {
    literals.clear();
    const std::vector<std::uint8_t>& codes = tokens.codes;
    const std::size_t count = codes.size();
    steps.resize(2 * count);  // no token takes more than two bytes
    std::uint8_t* step = steps.data();
    std::size_t literal = 0;
    auto put = [&](int base, int slot, int code) {
        const double value = code == EQ_LITERAL_CODE ? tokens.literals[literal++] : 0.0;
        step = put_operand(step, base, slot, code, value, literals);
    };
    int depth = 0;
    bool wants_operand = true;
    int slot = FIRST_SLOT;
    for (std::size_t at = 0; at < count; ++at) {
        const int code = codes[at];
        if (wants_operand) {
            if (is_operand(code)) {
                put(OPERAND_STEP, slot, code);
            } else if (code != OPEN_CODE || ++depth > EQ_FAST_DEPTH || at + 1 == count) {
                return false;
            } else if (codes[at + 1] == OPEN_CODE) {
                *step++ = static_cast<std::uint8_t>(OPEN_GROUP_STEP + slot);
                slot = FIRST_SLOT;
                continue;  // the next "(" is the group's first operand
            } else if (is_operand(codes[at + 1])) {
                put(OPEN_STEP, slot, codes[++at]);
            } else {
                return false;
            }
            wants_operand = false;
            slot = FIRST_SLOT;
        } else if (code == CLOSE_CODE) {
            int run = 1;
            while (run < CLOSE_RUN && at + 1 < count && codes[at + 1] == CLOSE_CODE) ++run, ++at;
            depth -= run;
            if (depth < 0) return false;
            *step++ = static_cast<std::uint8_t>(CLOSE_STEP + run - 1);
        } else if ((slot = slot_of(code)) != 0) {
            wants_operand = true;
        } else {
            return false;
        }
    }
    steps.resize(static_cast<std::size_t>(step - steps.data()));
    return !wants_operand && depth == 0;
}

EquationTokens token_form(const EquationProgram& program) {
    EquationTokens tokens;
    const std::span<const std::uint8_t> codes = program.codes();
    const std::span<const double> literals = program.literals();
    if (!program.in_step_form()) {
        tokens.codes.assign(codes.begin(), codes.end());
        tokens.literals.assign(literals.begin(), literals.end());
        return tokens;
    }
    std::size_t literal = 0;
    auto put_operator = [&](int slot) {
        if (slot != FIRST_SLOT) tokens.codes.push_back(static_cast<std::uint8_t>(code_of(slot_operators[slot])));
    };
    for (std::size_t at = 0; at < codes.size();) {
        const int step = codes[at++];
        if (step >= CLOSE_STEP) {
            tokens.codes.insert(tokens.codes.end(), static_cast<std::size_t>(step - CLOSE_STEP + 1), CLOSE_CODE);
            continue;
        }
        if (step >= OPEN_GROUP_STEP) {
            put_operator(step - OPEN_GROUP_STEP);
            tokens.codes.push_back(OPEN_CODE);
            continue;
        }
        const int slotted = step >= OPEN_STEP ? step - OPEN_STEP : step - OPERAND_STEP;
        put_operator(slotted / KIND_COUNT);
        if (step >= OPEN_STEP) tokens.codes.push_back(OPEN_CODE);
        switch (slotted % KIND_COUNT) {
            case KIND_PARAMETER: tokens.codes.push_back(codes[at++]); break;
            case KIND_SMALL:
                tokens.codes.push_back(EQ_LITERAL_CODE);
                tokens.literals.push_back(codes[at++]);
                break;
            default:
                tokens.codes.push_back(EQ_LITERAL_CODE);
                tokens.literals.push_back(literals[literal++]);
                break;
        }
    }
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
    const std::span<const std::uint8_t> codes = program.codes();
    const std::uint8_t* step = codes.data();
    const std::uint8_t* const end = step + codes.size();
    const double* literal = program.literals().data();
    double accumulator = 0;
    // A group's first operand is added to its starting 0, which turns a
    // negative zero into a positive one, as the general evaluator does.
    auto open = [&](EquationOperator op) {
        groups[depth++] = Group{accumulator, op};
        accumulator = 0;
    };
    while (step != end) {
        switch (*step++) {
// The seven steps of one slot: its operator applied to each kind of operand,
// a group opened after it with each kind of first operand, or with a group.
#define GRABTUNE_SLOT_STEPS(slot, op)                                                        \
    case OPERAND_STEP + (slot) * KIND_COUNT + KIND_PARAMETER:                                \
        if (!apply<op>(accumulator, values[*step++].value)) return false; /* unsigned */      \
        break;                                                                               \
    case OPERAND_STEP + (slot) * KIND_COUNT + KIND_SMALL:                                    \
        if (!apply<op>(accumulator, *step++)) return false;                                  \
        break;                                                                               \
    case OPERAND_STEP + (slot) * KIND_COUNT + KIND_LITERAL:                                  \
        if (!apply<op>(accumulator, *literal++)) return false;                               \
        break;                                                                               \
    case OPEN_STEP + (slot) * KIND_COUNT + KIND_PARAMETER:                                   \
        open(op);                                                                            \
        accumulator += values[*step++].value;                                                \
        break;                                                                               \
    case OPEN_STEP + (slot) * KIND_COUNT + KIND_SMALL:                                       \
        open(op);                                                                            \
        accumulator += *step++;                                                              \
        break;                                                                               \
    case OPEN_STEP + (slot) * KIND_COUNT + KIND_LITERAL:                                     \
        open(op);                                                                            \
        accumulator += *literal++;                                                           \
        break;                                                                               \
    case OPEN_GROUP_STEP + (slot):                                                           \
        open(op);                                                                            \
        break;
            GRABTUNE_SLOT_STEPS(0, EquationOperator::plus)
            GRABTUNE_SLOT_STEPS(1, EquationOperator::plus)
            GRABTUNE_SLOT_STEPS(2, EquationOperator::minus)
            GRABTUNE_SLOT_STEPS(3, EquationOperator::times)
            GRABTUNE_SLOT_STEPS(4, EquationOperator::divide)
            GRABTUNE_SLOT_STEPS(5, EquationOperator::bit_and)
            GRABTUNE_SLOT_STEPS(6, EquationOperator::bit_or)
#undef GRABTUNE_SLOT_STEPS
            default:  // CLOSE_STEP + n - 1: each group's value is the enclosing level's operand
                for (int run = step[-1] - CLOSE_STEP + 1; run > 0; --run) {
                    const double right = accumulator;
                    const Group& enclosing = groups[--depth];
                    accumulator = enclosing.accumulator;
                    if (apply_equation_operator(enclosing.pending, accumulator, right) != 0)
                        return false;
                }
                break;
        }
    }
    result = accumulator;
    return true;
}

}  // namespace grabtune
