// Loading product information files, beside `wc -w` reading the same file.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "files/product_info.hpp"

namespace grabtune::bench {
namespace {

// Each iteration builds a new model, so nothing is carried over from an earlier load; creating and
// destroying it counts in the time.
void load_file(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        ProductModel model;
        create(model);
        const Status status = load_product_info(model, path);
        if (is_error(status)) state.SkipWithError("the product does not load");
        benchmark::DoNotOptimize(model.registers.data());
    }
}

// The time covers starting the process, reading the file and waiting for the exit, since
// run_program returns only after the child has ended.
void word_count(benchmark::State& state, const std::string& path) {
    for (auto _ : state)
        if (run_program({"wc", "-w", path}) != 0) state.SkipWithError("wc failed");
}

ProductShape shape_of(const benchmark::State& state) {
    ProductShape shape;
    shape.registers = static_cast<int>(state.range(0));
    shape.equation_lines = static_cast<int>(state.range(1));
    return shape;
}

void BM_LoadProductInfo_Shipped(benchmark::State& state, const char* name) {
    load_file(state, data_path(std::string(name) + ".inf"));
}
void BM_WcWords_Shipped(benchmark::State& state, const char* name) {
    word_count(state, data_path(std::string(name) + ".inf"));
}

// Arguments: registers (of 32 one-bit fields), equation lines.
void BM_LoadProductInfo_Generated(benchmark::State& state) {
    load_file(state, generated_product_file(shape_of(state)));
}
void BM_WcWords_Generated(benchmark::State& state) {
    word_count(state, generated_product_file(shape_of(state)));
}

// Wall-clock time is used because wc works in a child process, whose CPU time the library does not
// count for the benchmark; the loads use it too so that the figures compare.
BENCHMARK_CAPTURE(BM_LoadProductInfo_Shipped, kestrel_m, "kestrel_m")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WcWords_Shipped, kestrel_m, "kestrel_m")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadProductInfo_Shipped, kestrel_cx, "kestrel_cx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WcWords_Shipped, kestrel_cx, "kestrel_cx")->Unit(benchmark::kMillisecond)->UseRealTime();

// Shared by the load and the wc benchmark so that both run the same 12 pairs: 25/1, 25/5, 25/20,
// 50/1 and so on to 200/20.
void size_table(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"registers", "lines"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int registers : {25, 50, 100, 200})
        for (int lines : {1, 5, 20}) bench->Args({registers, lines});
}
BENCHMARK(BM_LoadProductInfo_Generated)->Apply(size_table);
BENCHMARK(BM_WcWords_Generated)->Apply(size_table);

}  // namespace
}  // namespace grabtune::bench
