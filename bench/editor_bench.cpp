// The camera editor's core as dcftool edit drives it: one accepted change of
// a field with its rule checks and the refresh of the form that follows.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "editor/timings_form.hpp"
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

// The heaviest form: a typed horizontal sync duration in the video timings
// form of KESTREL-M's RS-170 sample, converted to pixel clocks, checked by
// its rule, and the whole display computation and the line picture after it.
void BM_EditorAcceptedChange_SyncDuration(benchmark::State& state) {
    ProductModel model = load_product(data_path("kestrel_m.inf"));
    line_number = 0;
    if (is_error(load_dcf(model, data_path("kestrel_m_rs170.dcf")))) state.SkipWithError("the sample DCF");
    EditorSession session(model);
    session.open_summary();
    session.press(summary_item::TIMINGS);
    session.move_to(timings_item::SYNC_USEC);
    const std::string durations[] = {"4.7", "4.8"};
    std::size_t turn = 0;
    for (auto _ : state) {
        Outcome outcome = session.enter_text(timings_item::SYNC_USEC, durations[turn++ % 2]);
        if (!outcome.accepted) state.SkipWithError("a change was refused");
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_EditorAcceptedChange_SyncDuration);

}  // namespace
}  // namespace grabtune::bench
