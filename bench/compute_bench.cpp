// Validation of the description and the computation of every register, on
// the shipped products and on generated ones up to the largest.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "camera/validation.hpp"
#include "registers/compute.hpp"

namespace grabtune::bench {
namespace {

// Only the validation is timed: the caller's load_product finishes before the loop starts. The
// model is const, so the passes check the same description.
void validate(benchmark::State& state, const ProductModel& model) {
    for (auto _ : state) {
        ValidationOutcome outcome = validate_description(model, model.general_parameters);
        benchmark::DoNotOptimize(outcome.count);
    }
}

// The model is kept across iterations, so a pass starts from what the one before left in it.
void compute(benchmark::State& state, ProductModel& model) {
    // The flag is shared by the process, so it is cleared here and not left as an earlier
    // benchmark set it.
    description_has_errors = 0;
    const ConfirmCallback overwrite_all = [](const ConfirmRequest&) { return 'a'; };
    for (auto _ : state) {
        ComputeResult result = compute_registers(model, overwrite_all);
        // Status bits outside the mask do not count as failures here.
        if ((result.status & COMPUTE_PROBLEM_MASK) != 0) state.SkipWithError("computation failed");
        benchmark::DoNotOptimize(result.status);
    }
}

// Members not set here keep the defaults of ProductShape. The file is cached by shape, so when the
// library calls the benchmark again to settle its iteration count, the product is loaded anew but
// not generated again.
ProductModel generated(const benchmark::State& state) {
    ProductShape shape;
    shape.registers = static_cast<int>(state.range(0));
    shape.equation_lines = static_cast<int>(state.range(1));
    return load_product(generated_product_file(shape));
}

void BM_ValidateDescription_Shipped(benchmark::State& state, const char* name) {
    validate(state, load_product(data_path(std::string(name) + ".inf")));
}
void BM_ValidateDescription_Largest(benchmark::State& state) {
    validate(state, load_product(generated_product_file(LARGEST_PRODUCT)));
}
void BM_ComputeRegisters_Shipped(benchmark::State& state, const char* name) {
    ProductModel model = load_product(data_path(std::string(name) + ".inf"));
    compute(state, model);
}
// Arguments: registers (of 32 one-bit fields), equation lines.
void BM_ComputeRegisters_Generated(benchmark::State& state) {
    ProductModel model = generated(state);
    compute(state, model);
}

BENCHMARK_CAPTURE(BM_ValidateDescription_Shipped, kestrel_m, "kestrel_m")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ValidateDescription_Shipped, kestrel_cx, "kestrel_cx")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidateDescription_Largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeRegisters_Shipped, kestrel_m, "kestrel_m")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeRegisters_Shipped, kestrel_cx, "kestrel_cx")->Unit(benchmark::kMicrosecond);
// ArgsProduct makes 4 x 3 = 12 runs; the order of its lists must match range(0) and range(1) in
// generated().
BENCHMARK(BM_ComputeRegisters_Generated)
    ->ArgNames({"registers", "lines"})
    ->ArgsProduct({{25, 50, 100, 200}, {1, 5, 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grabtune::bench
