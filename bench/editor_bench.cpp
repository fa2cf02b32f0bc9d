// The camera editor's core as dcftool edit drives it: one accepted change of
// a field with its rule checks and the refresh of the form that follows.
#include <benchmark/benchmark.h>

#include "bench_data.hpp"
#include "camera/validation.hpp"
#include "editor/session.hpp"
#include "editor/summary_form.hpp"
#include "editor/timings_form.hpp"
#include "files/dcf.hpp"

namespace grabtune::bench {
namespace {

// A shipped product with one of its sample DCFs as the description.
ProductModel sample_model(const std::string& product, const std::string& dcf, benchmark::State& state) {
    ProductModel model = load_product(data_path(product));
    line_number = 0;
    if (is_error(load_dcf(model, data_path(dcf), dcf_validation()))) state.SkipWithError("the sample DCF");
    return model;
}

// The two texts typed in turn into the item of the open form: every change
// must be accepted.
void accepted_changes(benchmark::State& state, EditorSession& session, int item, const std::string (&texts)[2]) {
    std::size_t turn = 0;
    for (auto _ : state) {
        Outcome outcome = session.enter_text(item, texts[turn++ % 2]);
        if (!outcome.accepted) state.SkipWithError("a change was refused");
        benchmark::DoNotOptimize(outcome);
    }
}

// The camera type of KESTREL-CX's PAL sample, typed in turn as the two
// types the product supports.
void BM_EditorAcceptedChange_CameraType(benchmark::State& state) {
    ProductModel model = sample_model("kestrel_cx.inf", "kestrel_cx_pal.dcf", state);
    EditorSession session(model);
    session.open_summary();
    const std::string types[] = {"line scan", "area scan"};
    accepted_changes(state, session, summary_item::CAMERA_TYPE, types);
}
BENCHMARK(BM_EditorAcceptedChange_CameraType);

// The heaviest form: a typed horizontal sync duration in the video timings
// form of KESTREL-M's RS-170 sample, converted to pixel clocks, checked by
// its rule, and the whole display computation and the line picture after it.
void BM_EditorAcceptedChange_SyncDuration(benchmark::State& state) {
    ProductModel model = sample_model("kestrel_m.inf", "kestrel_m_rs170.dcf", state);
    EditorSession session(model);
    session.open_summary();
    session.press(summary_item::TIMINGS);
    session.move_to(timings_item::SYNC_USEC);
    const std::string durations[] = {"4.7", "4.8"};
    accepted_changes(state, session, timings_item::SYNC_USEC, durations);
}
BENCHMARK(BM_EditorAcceptedChange_SyncDuration);

}  // namespace
}  // namespace grabtune::bench
