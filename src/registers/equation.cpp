#include "registers/equation.hpp"

#include <cmath>
#include <optional>

#include "registers/equation_literal.hpp"
#include "registers/equation_operators.hpp"
#include "registers/parameter_lookup.hpp"

namespace grabtune {

namespace {

// Set, alone, when the end of the text is reached at the outermost level;
// never part of a returned status.
constexpr Status FINISHED = 0x40000000;

// Tokens are maximal runs of characters other than the space (code 32).
class TokenCursor {
public:
    explicit TokenCursor(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    std::optional<std::string_view> next() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
        if (at_ == text_.size()) return std::nullopt;
        std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ' ') ++at_;
        return text_.substr(start, at_ - start);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// One expression nesting level.
struct Level {
    EquationOperator pending = EquationOperator::plus;
    double accumulator = 0;
    double right = 0;
    Status status = 0;
};

// One evaluation: the shared cursor and the nesting depth. `exhausted` ends
// the whole evaluation at once, as a failed allocation would.
struct Evaluation {
    const ValueSet& values;
    TokenCursor cursor;
    int depth = 0;
    bool exhausted = false;

    void read_operand(Level& level);
    void evaluate_group(Level& enclosing);
};

bool has_error(const Level& level) { return (level.status & STATUS_ERROR) != 0; }

void apply_pending(Level& level) {
    if (has_error(level)) return;
    level.status |= apply_equation_operator(level.pending, level.accumulator, level.right);
}

void Evaluation::read_operand(Level& level) {
    if (has_error(level)) return;
    auto token = cursor.next();
    if (!token) {
        level.status |= EQ_BAD_OPERAND;
    } else if (*token == "(") {
        evaluate_group(level);
    } else if (auto index = lookup_general_parameter(*token)) {
        level.right = values[*index].value;  // read as unsigned
    } else if (double number = 0; read_equation_literal(*token, number)) {
        level.right = number;
    } else {
        level.status |= EQ_BAD_OPERAND;
    }
}

// Runs after the "(" has been read; ends at ")" or at the group's first error
// (the token after the failing operand is still read), and hands its
// accumulator and status bits to the enclosing level.
void Evaluation::evaluate_group(Level& enclosing) {
    if (depth >= EQ_MAX_GROUP_DEPTH) {
        exhausted = true;
        return;
    }
    ++depth;
    Level group;
    for (;;) {
        read_operand(group);
        if (exhausted) break;
        apply_pending(group);
        auto token = cursor.next();
        if (token && *token == ")") break;
        auto op = token ? equation_operator(*token) : std::nullopt;
        if (!op) {
            group.status |= EQ_SYNTAX;
            break;
        }
        group.pending = *op;
        if (group.status != 0) break;
    }
    --depth;
    enclosing.status |= group.status;
    enclosing.right = group.accumulator;
}

// "value" and "=" open every equation.
Status check_heading(TokenCursor& cursor) {
    auto first = cursor.next();
    if (!first || *first != "value") return EQ_BAD_OPERAND;
    auto second = cursor.next();
    if (!second || *second != "=") return EQ_SYNTAX;
    return 0;
}

void read_operator_or_finish(Evaluation& evaluation, Level& level) {
    if (has_error(level)) return;
    auto token = evaluation.cursor.next();
    if (!token) {
        level.status = FINISHED;
    } else if (auto op = equation_operator(*token)) {
        level.pending = *op;
    } else {
        level.status |= EQ_SYNTAX;
    }
}

// Runs even after an error. A result that is no finite number (1e999 - 1e999)
// is an overflow; converting it to an integer would be undefined.
void check_range(Level& level, int is_signed) {
    double& value = level.accumulator;
    if (!std::isfinite(value)) {
        level.status |= EQ_OVERFLOW;
    } else if (is_signed) {
        if (value > 2147483647.0 || value < -2147483648.0) level.status |= EQ_OVERFLOW;
        value = std::fmax(-2147483648.0, std::fmin(value, 2147483647.0));
    } else {
        if (value > 4294967295.0) level.status |= EQ_OVERFLOW;
        value = std::fmax(0.0, std::fmin(value, 4294967295.0));
    }
}

}  // namespace

Status evaluate_equation(const ValueSet& values, std::string_view text, int is_signed,
                         std::uint32_t& destination) {
    Evaluation evaluation{values, TokenCursor(text)};
    Level level;
    level.status = check_heading(evaluation.cursor);
    while ((level.status & (STATUS_ERROR | FINISHED)) == 0) {
        evaluation.read_operand(level);
        if (evaluation.exhausted) return EQ_NO_MEMORY;
        apply_pending(level);
        read_operator_or_finish(evaluation, level);
    }
    check_range(level, is_signed);
    if (level.status == FINISHED) {
        // In range now: the conversion truncates toward zero, and the cast to
        // 32 bits gives the two's complement pattern of a negative result.
        destination = static_cast<std::uint32_t>(static_cast<std::int64_t>(level.accumulator));
    }
    return level.status & ~FINISHED;
}

}  // namespace grabtune
