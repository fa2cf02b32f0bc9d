// The equation evaluator on arbitrary text, with signed and unsigned
// destinations, against the initial defaults and against all-zero and
// all-ones values (division by zero, bitwise operators on large operands).
// The compiled program must give the status and result of the text, and an
// equation must give back the very text it was set to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/equation.hpp"
#include "model/equation_program.hpp"
#include "model/product_model.hpp"

using namespace grabtune;

namespace {

struct ValueSets {
    ValueSet defaults, zeros, ones;
    ValueSets() {
        ProductModel model;
        create(model);
        defaults = zeros = ones = model.general_parameters;
        for (auto& parameter : zeros) parameter.value = 0;
        for (auto& parameter : ones) parameter.value = 0xFFFFFFFFu;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ValueSets sets;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EquationText equation = std::string(text);
    if (equation.value() != text) __builtin_trap();
    const EquationProgram* program = equation.program();
    for (const ValueSet* values : {&sets.defaults, &sets.zeros, &sets.ones}) {
        for (int is_signed : {0, 1}) {
            std::uint32_t destination = 0x5A5A5A5A;
            const Status status = evaluate_equation(*values, text, is_signed, destination);
            if (status != 0 && destination != 0x5A5A5A5A) __builtin_trap();  // written on failure
            if (!program) continue;
            std::uint32_t compiled = 0x5A5A5A5A;
            const Status compiled_status = evaluate_program(*values, *program, is_signed, compiled);
            if (compiled_status != status || compiled != destination) __builtin_trap();
        }
    }
    return 0;
}
