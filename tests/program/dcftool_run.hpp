// The build's dcftool, run as a script would: from an argument vector, in
// `cwd` when given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run.hpp"

namespace grabtune::harness {

inline const std::string kDcftool = GRABTUNE_BUILD_DIR "/dcftool";

inline RunResult dcftool(std::vector<std::string> args, const std::string& cwd = "") {
    args.insert(args.begin(), kDcftool);
    return run_program({.argv = std::move(args), .cwd = cwd});
}

}  // namespace grabtune::harness
