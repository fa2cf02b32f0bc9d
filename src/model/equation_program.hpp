// An equation compiled once into a compact program, so that a computation
// runs it without re-reading the text (token splitting, name look-ups and
// number conversions are done by the compile).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/general_parameters.hpp"
#include "model/status.hpp"

namespace grabtune {

class EquationText;

// One byte per token after "value =": below EQ_OPERATOR_CODE a general
// parameter index, then the nine operators in EquationOperator order, then a
// literal (its value is the next entry of `literals`, taken in token order),
// then a token that is neither (a bad operand or a syntax error where it stands).
inline constexpr int EQ_OPERATOR_CODE = GENERAL_PARAMETER_COUNT;
inline constexpr int EQ_LITERAL_CODE = EQ_OPERATOR_CODE + 9;
inline constexpr int EQ_OTHER_CODE = EQ_LITERAL_CODE + 1;
static_assert(EQ_OTHER_CODE <= 255, "token codes are one byte");

// A program is held in one of two forms. The token form keeps one code per
// token, as above, and serves every text. A well-formed text (operands and
// operators where they belong, groups closed, nested no deeper than the fast
// evaluator's stack, so that only an operator can fail while it runs) is
// held as steps instead: mostly one byte naming an operator and the kind of
// its operand, the operand's byte after it (see equation_fast.cpp). Steps are
// what a computation runs; they take less room than the tokens and keep
// small whole numbers in place of literals.
//
// A large product holds thousands of programs for the whole run, so each is
// one block of memory: this header, then its literals, its codes or steps,
// and its respellings. Blocks are made by compile_equation and never change.
class alignas(double) EquationProgram {
public:
    struct Deleter {
        void operator()(const EquationProgram* program) const;
    };
    using Pointer = std::unique_ptr<const EquationProgram, Deleter>;

    // A block holding copies of the parts.
    static Pointer make(bool step_form, bool spelled_back, std::span<const double> literals,
                        std::span<const std::uint8_t> codes, std::string_view respellings);
    Pointer copy() const;

    bool in_step_form() const { return step_form_; }
    // spell_equation gives back the text exactly: it begins with "value ="
    // as written and holds no NUL. Such a text need not be kept beside its
    // program.
    bool spelled_back() const { return spelled_back_; }
    // In token (or step) order.
    std::span<const double> literals() const {
        return {reinterpret_cast<const double*>(this + 1), literal_count_};
    }
    // The token codes, or the steps in the step form.
    std::span<const std::uint8_t> codes() const {
        return {reinterpret_cast<const std::uint8_t*>(literals().data() + literal_count_), code_count_};
    }
    // Where the text departs from the plain form spell_equation writes (one
    // blank before each token, numbers written as spell_literal does): for
    // each token that does, its blanks and its own spelling; then the blanks
    // after the last token. See equation_spelling.cpp for the layout.
    std::string_view respellings() const {
        return {reinterpret_cast<const char*>(codes().data() + code_count_), respelling_size_};
    }

private:
    EquationProgram() = default;
    std::size_t block_size() const;

    std::uint32_t literal_count_ = 0;
    std::uint32_t code_count_ = 0;
    std::uint32_t respelling_size_ = 0;
    bool step_form_ = false;
    bool spelled_back_ = false;
};

// None when the text does not begin with "value =": such a text fails at once
// and is left to the text evaluator, which gives its status. None too for a
// text of 4 GiB or more, which the evaluator reads the same way.
EquationProgram::Pointer compile_equation(std::string_view text);

// Same status, result and destination rule as evaluate_equation on the text
// the program was compiled from.
Status evaluate_program(const ValueSet& values, const EquationProgram& program, int is_signed,
                        std::uint32_t& destination);

// A register's or field's equation: through its program when it has one,
// else (a text that fails at its first tokens) through the text. Same
// status, result and destination rule as evaluate_equation on the text.
Status evaluate_item_equation(const ValueSet& values, const EquationText& equation, int is_signed,
                              std::uint32_t& destination);

// The text the program was compiled from, when it is spelled_back; for any
// other program, "value =" and the same tokens.
std::string spell_equation(const EquationProgram& program);

// How a literal is written back: an integer in decimal digits, any other
// value in the shortest form that reads back as the same number.
std::string spell_literal(double value);

}  // namespace grabtune
