// Peak resident memory of `dcftool compute`, the whole program on a product
// and a DCF, reported as the counter peak_MiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

#include "bench_data.hpp"

namespace grabtune::bench {
namespace {

void BM_DcftoolComputePeakMemory(benchmark::State& state, const char* name) {
    const std::string product = std::string(name) == "largest" ? generated_product_file(LARGEST_PRODUCT)
                                                              : data_path(std::string(name) + ".inf");
    const std::string dcftool = std::string(GRABTUNE_BUILD_DIR) + "/dcftool";
    // The first run, outside the loop, writes this DCF; the measured runs read it and write to a
    // second file, so their input stays the same.
    const std::string dcf = scratch_path(std::string("memory_") + name + ".dcf");
    const std::string out = scratch_path(std::string("memory_out_") + name + ".dcf");
    if (run_program({dcftool, "compute", product, "-", "-o", dcf}) != 0) {
        state.SkipWithError("dcftool compute failed");
        return;
    }
    const std::string peak_rss = std::string(GRABTUNE_BUILD_DIR) + "/bench_peak_rss";
    const std::string figure = scratch_path("memory_figure");
    long peak = 0;
    for (auto _ : state) {
        if (run_program({peak_rss, figure, dcftool, "compute", product, dcf, "-o", out}) != 0)
            state.SkipWithError("dcftool compute failed");
        long kib = 0;
        std::ifstream(figure) >> kib;
        peak = std::max(peak, kib);
    }
    // The figure is in KiB, so 20480 becomes 20.0; the largest of the iterations is reported, not
    // the mean.
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}
// The fixed iteration count keeps the library from raising the number of runs until its minimum
// time is reached.
BENCHMARK_CAPTURE(BM_DcftoolComputePeakMemory, kestrel_cx, "kestrel_cx")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_DcftoolComputePeakMemory, largest, "largest")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace grabtune::bench

// Expands to main, which runs the benchmarks registered by the files linked into this program, so
// it may stand in just one of them.
BENCHMARK_MAIN();
