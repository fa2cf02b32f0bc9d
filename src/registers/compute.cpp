#include "registers/compute.hpp"

#include "model/equation.hpp"
#include "model/equation_program.hpp"

namespace grabtune {

namespace {

enum class OverwriteMode { ask_each, overwrite_all };
enum class Answer { yes, no, all, stop };

bool no_problem(Status status) { return (status & COMPUTE_PROBLEM_MASK) == 0; }

char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char ask(const ConfirmCallback& confirm, const ConfirmRequest& request) {
    return fold_case(confirm ? confirm(request) : CONFIRM_INITIAL_ANSWER);
}

Answer register_answer(char letter) {
    switch (letter) {
        case 'y': return Answer::yes;
        case 'n': return Answer::no;
        case 'a': return Answer::all;
        default: return Answer::stop;
    }
}

// Define values are unsigned and not limited to a width; later ones and all
// register equations see the values computed before them.
void compute_define_values(ProductModel& model, ComputeResult& result) {
    for (int i = 0; i < 10 && !is_error(result.status); ++i) {
        GeneralParameter& define_value = model.general_parameters[gp::DEF_VAL0 + i];
        if (define_value.equation)
            result.status |= evaluate_equation(model.general_parameters, *define_value.equation, 0,
                                               define_value.value);
        if (no_problem(result.status)) ++result.item_counter;
    }
}

// A register or a field: evaluates its equation and keeps the value inside
// its width, or takes its default without an equation. A failed evaluation
// leaves the previous value, which is then limited.
template <typename Item>
Status compute_item(const ValueSet& values, Item& item) {
    if (!item.equation) {
        item.value = item.default_value;
        return 0;
    }
    Status status = evaluate_item_equation(values, item.equation, item.is_signed, item.value);
    if (limit_to_width(item.value, item.width, item.is_signed, item.flag_overflow) != 0)
        status |= COMPUTE_WIDTH_OVERFLOW;
    return status;
}

// Every field is computed, even after one failed, before the register is
// composed from them.
Status compute_register(ProductModel& model, int index) {
    Register& reg = model.registers[index];
    if (reg.field_count < 2) return compute_item(model.general_parameters, reg);
    Status status = 0;
    for (RegisterField& field : reg.fields) status |= compute_item(model.general_parameters, field);
    compose_register_value(model, index);
    return status;
}

OverwriteMode choose_overwrite_mode(const ProductModel& model, const ConfirmCallback& confirm) {
    for (const Register& reg : model.registers) {
        if (reg.manually_altered == 0) continue;
        bool all = ask(confirm, {ConfirmKind::overwrite_all, -1, {}}) == 'y';
        return all ? OverwriteMode::overwrite_all : OverwriteMode::ask_each;
    }
    return OverwriteMode::overwrite_all;
}

void compute_all_registers(ProductModel& model, const ConfirmCallback& confirm, ComputeResult& result) {
    OverwriteMode mode = choose_overwrite_mode(model, confirm);
    for (int i = 0; i < model.register_count() && !is_error(result.status); ++i) {
        // Freezes at the first register that causes a problem.
        if (no_problem(result.status)) ++result.item_counter;
        Register& reg = model.registers[i];
        Answer answer = Answer::yes;
        if (mode == OverwriteMode::ask_each && reg.manually_altered != 0) {
            answer = register_answer(ask(confirm, {ConfirmKind::overwrite_register, i, reg.name}));
            if (answer == Answer::all) mode = OverwriteMode::overwrite_all;
        }
        if (answer == Answer::stop) {
            result.status |= COMPUTE_STOPPED;
        } else if (answer != Answer::no) {
            result.status |= compute_register(model, i);
            if (!is_error(result.status)) reg.manually_altered = 0;
        }
    }
    if (!is_error(result.status)) model.general_parameters[gp::GEN_MATCH_HW].value = 1;
}

}  // namespace

ComputeResult compute_registers(ProductModel& model, const ConfirmCallback& confirm) {
    ComputeResult result;
    if (description_has_errors) {
        result.refused = true;
        return result;
    }
    compute_define_values(model, result);
    if (no_problem(result.status)) {
        result.phase = 1;
        result.item_counter = 0;
        compute_all_registers(model, confirm, result);
    }
    result.report = compute_report(result.status, result.phase, result.item_counter);
    return result;
}

}  // namespace grabtune
