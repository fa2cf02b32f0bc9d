/*
 * Supplies the benchmarks with input files, loaded models and a way to run other programs. A
 * product shape is turned into text by generate_product, stored once in the scratch directory, and
 * its path then goes to load_product, which returns a model with its defaults set. The scratch
 * directory and the table of generated files are function-local statics, shared by all callers in
 * the process.
 */
#include "bench_data.hpp"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "files/product_info.hpp"

extern char** environ;

namespace grabtune::bench {

namespace {

// Created on first use, removed with its content when the run ends.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        // mkdtemp writes the unique suffix over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/grabtune_bench_XXXXXX";
        path = ::mkdtemp(name);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path); }
};

}  // namespace

std::string data_path(const std::string& name) { return std::string(GRABTUNE_DATA_DIR) + "/" + name; }

std::string scratch_path(const std::string& name) {
    static const ScratchDirectory scratch;
    return scratch.path + "/" + name;
}

const std::string& generated_product_file(const ProductShape& shape) {
    using Key = std::tuple<int, int, int, int, bool>;
    static std::map<Key, std::string> files;
    const Key key{shape.registers, shape.fields, shape.equation_lines, shape.information_lines,
                  shape.labels};
    auto found = files.find(key);
    if (found != files.end()) return found->second;
    const std::string path = scratch_path("generated_" + std::to_string(shape.registers) + "_" +
                                          std::to_string(shape.fields) + "_" +
                                          std::to_string(shape.equation_lines) + ".inf");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller can open it.
    std::ofstream(path, std::ios::binary) << generate_product(shape, data_path("kestrel_cx.inf"));
    // References to map values survive later insertions, so callers may keep the result while
    // other shapes are added.
    return files.emplace(key, path).first->second;
}

ProductModel load_product(const std::string& path) {
    ProductModel model;
    create(model);
    const Status status = load_product_info(model, path);
    if (is_error(status)) {
        std::fprintf(stderr, "%s: line %d, status = %s\n", path.c_str(), line_number,
                     format_status(status).c_str());
        std::abort();
    }
    set_general_parameter_defaults(model, DefaultsMode::product);
    return model;
}

std::vector<std::string> equations_of(const ProductModel& model) {
    std::vector<std::string> equations;
    for (const auto& parameter : model.general_parameters)
        if (parameter.equation) equations.push_back(*parameter.equation);
    for (const Register& reg : model.registers) {
        if (reg.equation) equations.push_back(*reg.equation);
        for (const RegisterField& field : reg.fields)
            if (field.equation) equations.push_back(*field.equation);
    }
    return equations;
}

int run_program(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected, so the child's error messages still go where the
    // benchmark's own go.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    // An exit status is 0 to 255, so -1 stays distinct: not started, not waited for, or ended by a
    // signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace grabtune::bench
