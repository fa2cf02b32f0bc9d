// The camera editor's core as dcftool edit drives it: one accepted change of
// a field with its rule checks and the refresh of the form that follows.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "files/dcf.hpp"

namespace grabtune::bench {
namespace {

// The camera type of KESTREL-CX's PAL sample, typed in turn as the two
// types the product supports: every change is accepted.
void BM_EditorAcceptedChange_CameraType(benchmark::State& state) {
    ProductModel model = load_product(data_path("kestrel_cx.inf"));
    line_number = 0;
    if (is_error(load_dcf(model, data_path("kestrel_cx_pal.dcf")))) state.SkipWithError("the sample DCF");
    EditorSession session(model);
    session.open_summary();
    const std::string types[] = {"line scan", "area scan"};
    std::size_t turn = 0;
    for (auto _ : state) {
        Outcome outcome = session.enter_text(summary_item::CAMERA_TYPE, types[turn++ % 2]);
        if (!outcome.accepted) state.SkipWithError("a change was refused");
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_EditorAcceptedChange_CameraType);

}  // namespace
}  // namespace grabtune::bench
