#include "model/equation.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

// Whether a token may be a general parameter name, by its first character:
// the look-up of the name is left out for the others (numbers, mostly).
bool may_start_name(char c) {
    static const auto starts = [] {
        std::array<bool, 256> table{};
        for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
            table[static_cast<unsigned char>(general_parameter_name(i)[0])] = true;
        return table;
    }();
    return starts[static_cast<unsigned char>(c)];
}

// How a token is written against the plain form that spell_equation writes:
// exactly (no own spelling), after leading zeros, or in its own spelling.
struct Spelling {
    std::string_view own;
    std::size_t leading_zeros = 0;
};

// A whole number of up to 15 decimal digits: exact as a double, and written
// plainly but for its leading zeros. Most literals of a product are, and
// read so they need neither the general conversion nor a spelling to check.
bool read_digits(std::string_view text, double& number, Spelling& spelling) {
    if (text.size() > 15) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    number = static_cast<double>(value);
    const std::size_t zeros = text.find_first_not_of('0');
    spelling.leading_zeros = zeros == std::string_view::npos ? text.size() - 1 : zeros;
    return true;
}

// A token that is no operator, no name and no plain whole number.
std::uint8_t other_token_code(std::string_view text, double& number, Spelling& spelling) {
    if (!read_equation_literal(text, number)) {
        spelling.own = text;
        return EQ_OTHER_CODE;
    }
    if (spell_literal(number) != text) spelling.own = text;
    return EQ_LITERAL_CODE;
}

// The code of a token (see equation_program.hpp), a literal's value in
// `number`, and how the token is written in `spelling`. Operators are neither
// names nor numbers, so testing them first gives the answers of the text
// rules in both positions ("(" or a name, else a number, for an operand; the
// operator table for an operator). Inlined: the compile runs it for every
// token of a product, and as a call it made a large product's load a tenth
// slower.
[[gnu::always_inline]] inline std::uint8_t token_code(std::string_view text, double& number, Spelling& spelling) {
    if (auto op = equation_operator(text))
        return static_cast<std::uint8_t>(EQ_OPERATOR_CODE + static_cast<int>(*op));
    if (may_start_name(text[0])) {
        if (auto index = find_general_parameter(text)) return static_cast<std::uint8_t>(*index);
    }
    if (read_digits(text, number, spelling)) return EQ_LITERAL_CODE;
    return other_token_code(text, number, spelling);
}

// The token a code stands for; `number` is a literal's value.
Token token_of(int code, double number) {
    Token token;
    if (code < EQ_OPERATOR_CODE) {
        token.kind = TokenKind::parameter;
        token.parameter = code;
    } else if (code < EQ_LITERAL_CODE) {
        token.kind = TokenKind::op;
        token.op = static_cast<EquationOperator>(code - EQ_OPERATOR_CODE);
    } else if (code == EQ_LITERAL_CODE) {
        token.kind = TokenKind::literal;
        token.number = number;
    }
    return token;
}

// Tokens are maximal runs of characters other than the space (code 32).
class TextCursor {
public:
    explicit TextCursor(std::string_view text) {
        text = text.substr(0, text.find('\0'));
        at_ = text.data();
        end_ = at_ + text.size();
    }

    // The scan runs on locals: stores made between two calls (of token
    // codes, say) could otherwise alias the cursor and reload it for every
    // character.
    std::optional<std::string_view> next_text() {
        const char* at = at_;
        const char* const end = end_;
        while (at != end && *at == ' ') ++at;
        const char* const start = at;
        while (at != end && *at != ' ') ++at;
        at_ = at;
        if (at == start) return std::nullopt;
        return std::string_view(start, static_cast<std::size_t>(at - start));
    }

    std::optional<Token> next() {
        auto text = next_text();
        if (!text) return std::nullopt;
        double number = 0;
        Spelling spelling;
        const int code = token_code(*text, number, spelling);
        return token_of(code, number);
    }

private:
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

// Walks a program in the token form; the literals are taken in token order.
class ProgramCursor {
public:
    ProgramCursor(std::span<const std::uint8_t> codes, std::span<const double> literals)
        : codes_(codes), literals_(literals) {}

    std::optional<Token> next() {
        if (at_ == codes_.size()) return std::nullopt;
        const int code = codes_[at_++];
        return token_of(code, code == EQ_LITERAL_CODE ? literals_[literal_at_++] : 0.0);
    }

private:
    std::span<const std::uint8_t> codes_;
    std::span<const double> literals_;
    std::size_t at_ = 0;
    std::size_t literal_at_ = 0;
};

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

// The lists one compile works in, kept from one compile to the next so that
// a compile allocates only the block of its program.
struct CompileLists {
    EquationTokens tokens;
    std::vector<std::uint8_t> steps;
    std::vector<double> step_literals;
    std::string respellings;
};

}  // namespace

Status evaluate_equation(const ValueSet& values, std::string_view text, int is_signed,
                         std::uint32_t& destination) {
    Evaluation<TextCursor> evaluation{values, TextCursor(text)};
    Status heading = check_heading(evaluation.cursor);
    return evaluate(evaluation, heading, is_signed, destination);
}

EquationProgram::Pointer compile_equation(std::string_view text) {
    if (text.size() > UINT32_MAX) return nullptr;
    TextCursor cursor(text);
    if (check_heading(cursor) != 0) return nullptr;
    thread_local CompileLists lists;
    std::vector<std::uint8_t>& codes = lists.tokens.codes;
    codes.resize(text.size() / 2 + 1);  // room for every token: each is followed by a blank or the end
    std::uint8_t* code = codes.data();
    lists.tokens.literals.clear();
    lists.respellings.clear();
    constexpr std::string_view heading = "value =";
    RespellingWriter respellings(lists.respellings);
    std::size_t previous_end = heading.size();
    while (auto token_text = cursor.next_text()) {
        Spelling spelling;
        double number = 0;
        *code = token_code(*token_text, number, spelling);
        if (*code++ == EQ_LITERAL_CODE) lists.tokens.literals.push_back(number);
        auto at = static_cast<std::size_t>(token_text->data() - text.data());
        respellings.token(at - previous_end, spelling.own, spelling.leading_zeros);
        previous_end = at + token_text->size();
    }
    codes.resize(static_cast<std::size_t>(code - codes.data()));
    respellings.end(text.size() - previous_end);
    const bool spelled_back =
        text.substr(0, heading.size()) == heading && text.find('\0') == std::string_view::npos;
    if (convert_to_steps(lists.tokens, lists.steps, lists.step_literals))
        return EquationProgram::make(true, spelled_back, lists.step_literals, lists.steps, lists.respellings);
    return EquationProgram::make(false, spelled_back, lists.tokens.literals, codes, lists.respellings);
}

// A program in the step form runs on the fast path; the general evaluator
// gives the malformed ones, and any operator failure, their exact status.
Status evaluate_program(const ValueSet& values, const EquationProgram& program, int is_signed,
                        std::uint32_t& destination) {
    auto evaluate_tokens = [&](std::span<const std::uint8_t> codes, std::span<const double> literals) {
        Evaluation<ProgramCursor> evaluation{values, ProgramCursor(codes, literals)};
        return evaluate(evaluation, 0, is_signed, destination);
    };
    if (!program.in_step_form()) return evaluate_tokens(program.codes(), program.literals());
    Level level;
    if (run_steps(values, program, level.accumulator)) {
        level.status = FINISHED;
        return finish(level, is_signed, destination);
    }
    const EquationTokens tokens = token_form(program);
    return evaluate_tokens(tokens.codes, tokens.literals);
}

Status evaluate_item_equation(const ValueSet& values, const EquationText& equation, int is_signed,
                              std::uint32_t& destination) {
    if (const EquationProgram* program = equation.program())
        return evaluate_program(values, *program, is_signed, destination);
    return evaluate_equation(values, *equation, is_signed, destination);
}

}  // namespace grabtune
