// DCF load and save on the shipped products and on the largest generated
// one, and the whole round of the program: load (with its validation),
// compute, save over the file. Saves go to the scratch directory on disk and,
// to show the part of the device sync, to one in memory (/dev/shm).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench_data.hpp"
#include "camera/validation.hpp"
#include "files/dcf.hpp"
#include "registers/compute.hpp"

namespace grabtune::bench {
namespace {

struct MemoryDirectory {
    std::string path;
    MemoryDirectory() {
        char name[] = "/dev/shm/grabtune_bench_XXXXXX";
        const char* made = ::mkdtemp(name);
        path = made != nullptr ? made : "";
    }
    ~MemoryDirectory() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
};

std::string save_path(bool in_memory, const std::string& name) {
    static const MemoryDirectory memory;
    if (in_memory && !memory.path.empty()) return memory.path + "/" + name;
    return scratch_path(name);
}

ProductModel product(const std::string& name) {
    if (name == "largest") return load_product(generated_product_file(LARGEST_PRODUCT));
    return load_product(data_path(name + ".inf"));
}

// A DCF of the product's defaults, computed, saved under `path`.
void make_dcf(ProductModel& model, const std::string& path) {
    description_has_errors = 0;
    compute_registers(model, [](const ConfirmRequest&) { return 'a'; });
    std::filesystem::remove(path);
    if (is_error(save_dcf(model, path))) std::abort();
}

void BM_LoadDcf(benchmark::State& state, const char* name) {
    ProductModel model = product(name);
    const std::string path = save_path(false, std::string("load_") + name + ".dcf");
    make_dcf(model, path);
    for (auto _ : state)
        if (is_error(load_dcf(model, path, dcf_validation()))) state.SkipWithError("the DCF does not load");
}

// Argument: 1 to save in memory, 0 on disk.
void BM_SaveDcf_New(benchmark::State& state, const char* name) {
    const ProductModel model = product(name);
    const std::string path = save_path(state.range(0) != 0, std::string("new_") + name + ".dcf");
    for (auto _ : state) {
        if (is_error(save_dcf(model, path))) state.SkipWithError("the save failed");
        ::unlink(path.c_str());
    }
}

void BM_SaveDcf_Replace(benchmark::State& state, const char* name) {
    ProductModel model = product(name);
    const std::string path = save_path(state.range(0) != 0, std::string("old_") + name + ".dcf");
    make_dcf(model, path);
    for (auto _ : state)
        if (is_error(save_dcf(model, path))) state.SkipWithError("the save failed");
}

// The round of the program on a DCF: load (with its validation), compute,
// save over the file.
void load_compute_save(benchmark::State& state, ProductModel& model, const std::string& path) {
    const ConfirmCallback overwrite_all = [](const ConfirmRequest&) { return 'a'; };
    for (auto _ : state) {
        Status status = load_dcf(model, path, dcf_validation());
        if (description_has_errors) state.SkipWithError("the description has errors");
        status |= compute_registers(model, overwrite_all).status & COMPUTE_PROBLEM_MASK;
        status |= save_dcf(model, path);
        if (is_error(status)) state.SkipWithError("the round failed");
    }
}

void BM_LoadComputeSaveDcf(benchmark::State& state, const char* name) {
    ProductModel model = product(name);
    const std::string path = save_path(state.range(0) != 0, std::string("cycle_") + name + ".dcf");
    make_dcf(model, path);
    load_compute_save(state, model, path);
}

// A shipped sample DCF (data/<dcf>.dcf) of a shipped product, copied first.
void BM_LoadComputeSaveShippedDcf(benchmark::State& state, const char* product_name,
                                  const char* dcf) {
    ProductModel model = product(product_name);
    const std::string path = save_path(state.range(0) != 0, std::string("shipped_") + dcf + ".dcf");
    std::filesystem::copy_file(data_path(std::string(dcf) + ".dcf"), path,
                               std::filesystem::copy_options::overwrite_existing);
    load_compute_save(state, model, path);
}
BENCHMARK_CAPTURE(BM_LoadComputeSaveShippedDcf, kestrel_m_rs170, "kestrel_m", "kestrel_m_rs170")
    ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadComputeSaveShippedDcf, kestrel_cx_pal, "kestrel_cx", "kestrel_cx_pal")
    ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The device's floor under a save over a file: the bare system calls of a
// crash-safe replace (a temporary file created exclusively beside the target,
// one write, fsync, close, rename over the target, fsync of the directory),
// on the bytes a save of the shipped sample DCF writes. Set beside
// BM_LoadComputeSaveShippedDcf of the same run, it tells the program's own
// cost from the device's.
void BM_SaveFloor(benchmark::State& state, const char* product_name, const char* dcf) {
    const bool in_memory = state.range(0) != 0;
    const std::string target = save_path(in_memory, std::string("floor_") + dcf + ".dcf");
    const std::string directory = std::filesystem::path(target).parent_path();
    std::filesystem::copy_file(data_path(std::string(dcf) + ".dcf"), target,
                               std::filesystem::copy_options::overwrite_existing);
    ProductModel model = product(product_name);
    if (is_error(load_dcf(model, target, dcf_validation()))) std::abort();
    description_has_errors = 0;
    compute_registers(model, [](const ConfirmRequest&) { return 'a'; });
    if (is_error(save_dcf(model, target))) std::abort();
    std::ostringstream saved;
    saved << std::ifstream(target, std::ios::binary).rdbuf();
    const std::string bytes = saved.str();
    const std::string temp_template = directory + "/tmp.tmpXXXXXX";
    for (auto _ : state) {
        std::string temp = temp_template;
        const int fd = ::mkstemp(temp.data());  // O_CREAT | O_EXCL
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) ==
                                 static_cast<ssize_t>(bytes.size());
        ok = fd >= 0 && ::fsync(fd) == 0 && ok;
        ok = fd >= 0 && ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
        const int dir = ok ? ::open(directory.c_str(), O_RDONLY | O_DIRECTORY) : -1;
        ok = dir >= 0 && ::fsync(dir) == 0;
        ok = dir >= 0 && ::close(dir) == 0 && ok;
        if (!ok) state.SkipWithError("a step of the replace failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK_CAPTURE(BM_SaveFloor, kestrel_m_rs170, "kestrel_m", "kestrel_m_rs170")
    ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveFloor, kestrel_cx_pal, "kestrel_cx", "kestrel_cx_pal")
    ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

#define DCF_BENCHMARKS(product_name)                                                          \
    BENCHMARK_CAPTURE(BM_LoadDcf, product_name, #product_name)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM_SaveDcf_New, product_name, #product_name)                             \
        ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();     \
    BENCHMARK_CAPTURE(BM_SaveDcf_Replace, product_name, #product_name)                         \
        ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();     \
    BENCHMARK_CAPTURE(BM_LoadComputeSaveDcf, product_name, #product_name)                      \
        ->ArgName("memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()

DCF_BENCHMARKS(kestrel_m);
DCF_BENCHMARKS(kestrel_cx);
DCF_BENCHMARKS(largest);

}  // namespace
}  // namespace grabtune::bench
