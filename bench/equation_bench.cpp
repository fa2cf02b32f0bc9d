// The equation evaluator: every equation of a shipped product, generated
// equations of 1 to 20 lines, and the cost of a name against its place in
// the catalogue.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "model/equation.hpp"

namespace grabtune::bench {
namespace {

void evaluate_all(benchmark::State& state, const ProductModel& model,
                  const std::vector<std::string>& equations) {
    std::size_t bytes = 0;
    for (const std::string& text : equations) bytes += text.size();
    for (auto _ : state) {
        for (const std::string& text : equations) {
            std::uint32_t value = 0;
            if (evaluate_equation(model.general_parameters, text, 0, value) != 0)
                state.SkipWithError("an equation fails");
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * equations.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_EvaluateEquation_Shipped(benchmark::State& state, const char* name) {
    const ProductModel model = load_product(data_path(std::string(name) + ".inf"));
    evaluate_all(state, model, equations_of(model));
}
BENCHMARK_CAPTURE(BM_EvaluateEquation_Shipped, kestrel_m, "kestrel_m");
BENCHMARK_CAPTURE(BM_EvaluateEquation_Shipped, kestrel_cx, "kestrel_cx");

// Argument: lines of 79 characters.
void BM_EvaluateEquation_Generated(benchmark::State& state) {
    ProductModel model;
    create(model);
    evaluate_all(state, model, {generate_equation(static_cast<int>(state.range(0)), 1)});
}
BENCHMARK(BM_EvaluateEquation_Generated)->ArgName("lines")->Arg(1)->Arg(5)->Arg(20);

// 20 lines naming only the first, or only the last, parameter of the
// catalogue: the same cost when the name look-up does not scan the names.
std::string one_name_equation(const char* name) {
    std::string text = "value = " + std::string(name);
    while (text.size() < 20 * 80 - 40) text += " + " + std::string(name);
    return text;
}

void BM_EvaluateEquation_NamePosition(benchmark::State& state) {
    ProductModel model;
    create(model);
    const int index = state.range(0) == 0 ? 0 : GENERAL_PARAMETER_COUNT - 1;
    for (auto& parameter : model.general_parameters) parameter.value = 1;
    evaluate_all(state, model, {one_name_equation(general_parameter_name(index))});
}
BENCHMARK(BM_EvaluateEquation_NamePosition)->ArgName("last")->Arg(0)->Arg(1);

}  // namespace
}  // namespace grabtune::bench
