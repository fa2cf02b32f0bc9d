#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build in build/, the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, and every fuzz target briefly over its corpus (build-fuzz/).
# The benchmarks are built in build/ but not run (see bench/README.md).
# JOBS=N limits the builds and the tests to N cores (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
jobs="$(grabtune_jobs)"
grabtune_install_packages
grabtune_build build
ctest --test-dir build --output-on-failure -j "$jobs"

# Any sanitizer report ends the test that raised it with a failure. Fewer
# tests at a time: the terminal tests wait for screens with time-outs, and
# everything runs slower under the sanitizers.
grabtune_build build-asan -DGRABTUNE_SANITIZE=ON -DGRABTUNE_BENCH=OFF
ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1" \
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure -j "$(( jobs < 4 ? jobs : 4 ))"

# Every seed and every reproducer kept in fuzz/corpus/, then a little fuzzing.
JOBS="$jobs" scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
