#include "model/equation.hpp"

#include <cmath>
#include <optional>

#include "model/equation_fast.hpp"
#include "model/equation_literal.hpp"
#include "model/equation_operators.hpp"
#include "model/equation_program.hpp"
#include "model/equation_spelling.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

// Set, alone, when the end of the text is reached at the outermost level;
// never part of a returned status.
constexpr Status FINISHED = 0x40000000;

// One token, classified the same way wherever it stands: the evaluator
// decides by its position what it means (an operand, or an operator).
enum class TokenKind : std::uint8_t { parameter, literal, op, other };

struct Token {
    TokenKind kind = TokenKind::other;
    EquationOperator op = EquationOperator::plus;  // kind op
    int parameter = 0;                             // kind parameter
    double number = 0;                             // kind literal
};

// Operators are neither names nor numbers, so testing them first gives the
// answers of the text rules in both positions ("(" or a name, else a number,
// for an operand; the operator table for an operator).
Token classify(std::string_view text) {
    Token token;
    if (auto op = equation_operator(text)) {
        token.kind = TokenKind::op;
        token.op = *op;
    } else if (auto index = find_general_parameter(text)) {
        token.kind = TokenKind::parameter;
        token.parameter = *index;
    } else if (read_equation_literal(text, token.number)) {
        token.kind = TokenKind::literal;
    }
    return token;
}

// Tokens are maximal runs of characters other than the space (code 32).
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    std::optional<std::string_view> next_text() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
        if (at_ == text_.size()) return std::nullopt;
        std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ' ') ++at_;
        return text_.substr(start, at_ - start);
    }

    std::optional<Token> next() {
        auto text = next_text();
        if (!text) return std::nullopt;
        return classify(*text);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Walks a compiled program; the literals are taken in token order.
class ProgramCursor {
public:
    explicit ProgramCursor(const EquationProgram& program) : program_(program) {}

    std::optional<Token> next() {
        if (at_ == program_.codes.size()) return std::nullopt;
        int code = program_.codes[at_++];
        Token token;
        if (code < EQ_OPERATOR_CODE) {
            token.kind = TokenKind::parameter;
            token.parameter = code;
        } else if (code < EQ_LITERAL_CODE) {
            token.kind = TokenKind::op;
            token.op = static_cast<EquationOperator>(code - EQ_OPERATOR_CODE);
        } else if (code == EQ_LITERAL_CODE) {
            token.kind = TokenKind::literal;
            token.number = program_.literals[literal_at_++];
        }
        return token;
    }

private:
    const EquationProgram& program_;
    std::size_t at_ = 0;
    std::size_t literal_at_ = 0;
};

std::uint8_t token_code(const Token& token, EquationProgram& program) {
    switch (token.kind) {
        case TokenKind::parameter: return static_cast<std::uint8_t>(token.parameter);
        case TokenKind::op: return static_cast<std::uint8_t>(EQ_OPERATOR_CODE + static_cast<int>(token.op));
        case TokenKind::literal: program.literals.push_back(token.number); return EQ_LITERAL_CODE;
        default: return EQ_OTHER_CODE;
    }
}

bool is_operator(const std::optional<Token>& token, EquationOperator op) {
    return token && token->kind == TokenKind::op && token->op == op;
}

// One expression nesting level.
struct Level {
    EquationOperator pending = EquationOperator::plus;
    double accumulator = 0;
    double right = 0;
    Status status = 0;
};

// One evaluation: the shared cursor and the nesting depth. `exhausted` ends
// the whole evaluation at once, as a failed allocation would.
template <typename Cursor>
struct Evaluation {
    const ValueSet& values;
    Cursor cursor;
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

template <typename Cursor>
void Evaluation<Cursor>::read_operand(Level& level) {
    if (has_error(level)) return;
    auto token = cursor.next();
    if (is_operator(token, EquationOperator::open)) {
        evaluate_group(level);
    } else if (token && token->kind == TokenKind::parameter) {
        level.right = values[token->parameter].value;  // read as unsigned
    } else if (token && token->kind == TokenKind::literal) {
        level.right = token->number;
    } else {
        level.status |= EQ_BAD_OPERAND;
    }
}

// Runs after the "(" has been read; ends at ")" or at the group's first error
// (the token after the failing operand is still read), and hands its
// accumulator and status bits to the enclosing level.
template <typename Cursor>
void Evaluation<Cursor>::evaluate_group(Level& enclosing) {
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
        if (is_operator(token, EquationOperator::close)) break;
        if (!token || token->kind != TokenKind::op) {
            group.status |= EQ_SYNTAX;
            break;
        }
        group.pending = token->op;
        if (group.status != 0) break;
    }
    --depth;
    enclosing.status |= group.status;
    enclosing.right = group.accumulator;
}

// "value" and "=" open every equation.
Status check_heading(TextCursor& cursor) {
    auto first = cursor.next_text();
    if (!first || *first != "value") return EQ_BAD_OPERAND;
    auto second = cursor.next_text();
    if (!second || *second != "=") return EQ_SYNTAX;
    return 0;
}

template <typename Cursor>
void read_operator_or_finish(Evaluation<Cursor>& evaluation, Level& level) {
    if (has_error(level)) return;
    auto token = evaluation.cursor.next();
    if (!token) {
        level.status = FINISHED;
    } else if (token->kind == TokenKind::op) {
        level.pending = token->op;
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

// The end of every evaluation: the range check (which runs even after an
// error) and the destination, written only on success.
Status finish(Level& level, int is_signed, std::uint32_t& destination) {
    check_range(level, is_signed);
    if (level.status == FINISHED) {
        // In range now: the conversion truncates toward zero, and the cast to
        // 32 bits gives the two's complement pattern of a negative result.
        destination = static_cast<std::uint32_t>(static_cast<std::int64_t>(level.accumulator));
    }
    return level.status & ~FINISHED;
}

// The outermost level, after the heading: the same steps for the text and
// for a compiled program.
template <typename Cursor>
Status evaluate(Evaluation<Cursor>& evaluation, Status heading, int is_signed,
                std::uint32_t& destination) {
    Level level;
    level.status = heading;
    while ((level.status & (STATUS_ERROR | FINISHED)) == 0) {
        evaluation.read_operand(level);
        if (evaluation.exhausted) return EQ_NO_MEMORY;
        apply_pending(level);
        read_operator_or_finish(evaluation, level);
    }
    return finish(level, is_signed, destination);
}

// Whether spell_equation writes the token as it stands in the text.
bool written_plainly(const Token& token, std::string_view text) {
    if (token.kind == TokenKind::literal) return spell_literal(token.number) == text;
    return token.kind != TokenKind::other;
}

}  // namespace

Status evaluate_equation(const ValueSet& values, std::string_view text, int is_signed,
                         std::uint32_t& destination) {
    Evaluation<TextCursor> evaluation{values, TextCursor(text)};
    Status heading = check_heading(evaluation.cursor);
    return evaluate(evaluation, heading, is_signed, destination);
}

std::shared_ptr<const EquationProgram> compile_equation(std::string_view text) {
    TextCursor cursor(text);
    if (check_heading(cursor) != 0) return nullptr;
    auto program = std::make_shared<EquationProgram>();
    constexpr std::string_view heading = "value =";
    RespellingWriter respellings(program->respellings);
    std::size_t previous_end = heading.size();
    while (auto token_text = cursor.next_text()) {
        Token token = classify(*token_text);
        auto at = static_cast<std::size_t>(token_text->data() - text.data());
        respellings.token(at - previous_end, *token_text, written_plainly(token, *token_text));
        previous_end = at + token_text->size();
        program->codes.push_back(token_code(token, *program));
    }
    respellings.end(text.size() - previous_end);
    convert_to_steps(*program);
    program->codes.shrink_to_fit();
    program->literals.shrink_to_fit();
    program->respellings.shrink_to_fit();
    program->spelled_back =
        text.substr(0, heading.size()) == heading && text.find('\0') == std::string_view::npos;
    return program;
}

// A program in the step form runs on the fast path; the general evaluator
// gives the malformed ones, and any operator failure, their exact status.
Status evaluate_program(const ValueSet& values, const EquationProgram& program, int is_signed,
                        std::uint32_t& destination) {
    auto evaluate_tokens = [&](const EquationProgram& tokens) {
        Evaluation<ProgramCursor> evaluation{values, ProgramCursor(tokens)};
        return evaluate(evaluation, 0, is_signed, destination);
    };
    if (program.steps.empty()) return evaluate_tokens(program);
    Level level;
    if (run_steps(values, program, level.accumulator)) {
        level.status = FINISHED;
        return finish(level, is_signed, destination);
    }
    return evaluate_tokens(token_form(program));
}

Status evaluate_item_equation(const ValueSet& values, const EquationText& equation, int is_signed,
                              std::uint32_t& destination) {
    if (const EquationProgram* program = equation.program())
        return evaluate_program(values, *program, is_signed, destination);
    return evaluate_equation(values, *equation, is_signed, destination);
}

}  // namespace grabtune
