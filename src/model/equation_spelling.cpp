// The text of a compiled equation, written back from its tokens.
//
// The respellings of a program are records, one for each token whose blanks
// or spelling are not the plain ones, in token order. Each is made of
// numbers (seven bits a byte, low bits first, the high bit set on all but
// the last byte): first the tokens skipped since the previous record, times
// 4, plus 1 when the blanks before the token follow and 2 when its spelling
// follows; then those. A spelling is 2 n for the plain one after n zeros,
// 2 n + 1 for an own spelling of n characters, which follow. A last record
// naming the token after the last one gives the blanks at the end of the
// text. Most records take two bytes.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/equation_fast.hpp"
#include "model/equation_program.hpp"
#include "model/equation_spelling.hpp"

namespace grabtune {

namespace {

constexpr std::size_t BLANKS_FOLLOW = 1;
constexpr std::size_t SPELLING_FOLLOWS = 2;

void put_number(std::string& out, std::size_t number) {
    while (number >= 0x80) {
        out += static_cast<char>(0x80 | (number & 0x7F));
        number >>= 7;
    }
    out += static_cast<char>(number);
}

std::size_t take_number(std::string_view in, std::size_t& at) {
    std::size_t number = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
        auto byte = static_cast<unsigned char>(in[at++]);
        number |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    return number;
}

// The records, read one at a time as the tokens are written.
class RespellingReader {
public:
    explicit RespellingReader(std::string_view records) : records_(records) { advance(0); }

    // Whether token `index` has a record, its blanks and its spelling
    // (tokens asked for in order); an empty spelling is the plain one, after
    // the leading zeros.
    bool noted(std::size_t index) const { return index == token_; }
    std::size_t blanks(std::size_t index) const { return index == token_ ? blanks_ : 1; }
    std::string_view spelling(std::size_t index) const {
        return index == token_ ? spelling_ : std::string_view();
    }
    std::size_t leading_zeros(std::size_t index) const { return index == token_ ? zeros_ : 0; }
    void passed(std::size_t index) {
        if (index == token_) advance(index + 1);
    }

private:
    void advance(std::size_t next) {
        if (at_ == records_.size()) {
            token_ = SIZE_MAX;
            return;
        }
        const std::size_t head = take_number(records_, at_);
        token_ = next + head / 4;
        blanks_ = (head & BLANKS_FOLLOW) != 0 ? take_number(records_, at_) : 1;
        const std::size_t spelling = (head & SPELLING_FOLLOWS) != 0 ? take_number(records_, at_) : 0;
        zeros_ = spelling % 2 == 0 ? spelling / 2 : 0;
        spelling_ = records_.substr(at_, spelling % 2 == 0 ? 0 : spelling / 2);
        at_ += spelling_.size();
    }

    std::string_view records_;
    std::size_t at_ = 0;
    std::size_t token_ = SIZE_MAX;
    std::size_t blanks_ = 1;
    std::size_t zeros_ = 0;
    std::string_view spelling_;
};

void append_plain_spelling(std::string& text, const EquationTokens& tokens, int code,
                           std::size_t literal) {
    static constexpr char operators[] = "+-*/=&|()";
    if (code < EQ_OPERATOR_CODE)
        text += general_parameter_name(code);
    else if (code < EQ_LITERAL_CODE)
        text += operators[code - EQ_OPERATOR_CODE];
    else if (code == EQ_LITERAL_CODE)
        text += spell_literal(tokens.literals[literal]);
    else
        text += '?';  // neither operand nor operator, wherever it stands
}

}  // namespace

void RespellingWriter::note(std::size_t blanks_before, std::string_view own, std::size_t leading_zeros) {
    const bool spelled = !own.empty() || leading_zeros != 0;
    put_number(records_, (tokens_ - next_unnoted_) * 4 + (blanks_before != 1 ? BLANKS_FOLLOW : 0) +
                             (spelled ? SPELLING_FOLLOWS : 0));
    if (blanks_before != 1) put_number(records_, blanks_before);
    if (spelled) put_number(records_, own.empty() ? 2 * leading_zeros : 2 * own.size() + 1);
    records_ += own;
    next_unnoted_ = tokens_ + 1;
}

void RespellingWriter::end(std::size_t blanks_after) {
    if (blanks_after == 0) return;
    put_number(records_, (tokens_ - next_unnoted_) * 4 + BLANKS_FOLLOW);
    put_number(records_, blanks_after);
}

std::string spell_literal(double value) {
    char buffer[32];
    std::to_chars_result end;
    // Below 2^53 every integer is exact; the shortest form of a double would
    // write 100000 as "1e+05".
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
    else
        end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

std::string spell_equation(const EquationProgram& program) {
    const EquationTokens tokens = token_form(program);
    std::string text = "value =";
    RespellingReader respellings(program.respellings());
    std::size_t literal = 0;
    for (std::size_t index = 0; index < tokens.codes.size(); ++index) {
        const int code = tokens.codes[index];
        text.append(respellings.blanks(index), ' ');
        std::string_view own = respellings.spelling(index);
        if (own.empty()) {
            text.append(respellings.leading_zeros(index), '0');
            append_plain_spelling(text, tokens, code, literal);
        } else {
            text += own;
        }
        if (code == EQ_LITERAL_CODE) ++literal;
        respellings.passed(index);
    }
    const std::size_t end = tokens.codes.size();
    if (respellings.noted(end)) text.append(respellings.blanks(end), ' ');
    return text;
}

}  // namespace grabtune
