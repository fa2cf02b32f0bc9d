#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each for a given time, starting from its seed corpus in fuzz/corpus/<target>/
# (every seed runs first, so a reproducer once added there is tried on every
# run). New inputs go to build-fuzz/work/<target>/, crashes to
# build-fuzz/artifacts/, the full output to build-fuzz/logs/<target>.log.
#
#   scripts/fuzz.sh SECONDS_PER_TARGET [TARGET...]
#
# FUZZ_JOBS=N runs N targets side by side (default 1); JOBS=1 builds them on
# one core instead of two. Prints one line per
# target (executions, seconds, coverage, features, corpus size, crashes) and
# exits 1 when any target found a crash, a leak, a time-out or ran out of
# memory.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS_PER_TARGET [TARGET...]" >&2
    exit 2
fi
seconds="$1"; shift
jobs="${FUZZ_JOBS:-1}"
build=build-fuzz
build_jobs=2
[[ "${JOBS:-}" =~ ^[1-9][0-9]*$ ]] && [ "$JOBS" -lt 2 ] && build_jobs="$JOBS"

mkdir -p "$build/logs"
if ! { cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ && cmake --build "$build" -j "$build_jobs"; } \
        >"$build/logs/build.log" 2>&1; then
    tail -n 40 "$build/logs/build.log" >&2
    echo "building the fuzz targets failed (see $build/logs/build.log)" >&2
    exit 2
fi

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in fuzz/*_fuzz.cpp; do
        name="$(basename "$source" _fuzz.cpp)"
        targets+=("$name")
    done
fi

mkdir -p "$build/artifacts" "$build/logs"

run_target() {
    local name="$1"
    local work="$build/work/$name"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                   -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1)
    [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
    mkdir -p "$work" "fuzz/corpus/$name"
    "$build/fuzz_$name" "${options[@]}" "$work" "fuzz/corpus/$name" \
        >"$build/logs/$name.log" 2>&1
}

# "stat::number_of_executed_units: 123" and the last "cov: N ft: M corp: K"
# of a log.
summarise() {
    local name="$1" status="$2" log="$build/logs/$1.log"
    local runs time cov ft corp
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    time="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1 \
            | sed 's/.* in \([0-9]*\) second/\1/' || true)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
    ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
    corp="$(grep -o 'corp: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
    local crashes
    crashes="$(find "$build/artifacts" -name "$name-*" -newer "$build/logs/.start-$name" | wc -l)"
    printf '%-14s runs %-10s time %-6s cov %-6s ft %-7s corpus %-6s crashes %s%s\n' \
        "$name" "${runs:-?}" "${time:-$seconds}s" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$crashes" \
        "$([ "$status" -ne 0 ] && echo "  FAILED (see $log)")"
    [ "$status" -eq 0 ] && [ "$crashes" -eq 0 ]
}

failed=0
pids=(); names=()
flush_jobs() {
    local i
    for i in "${!pids[@]}"; do
        local status=0
        wait "${pids[$i]}" || status=$?
        summarise "${names[$i]}" "$status" || failed=1
    done
    pids=(); names=()
}

for name in "${targets[@]}"; do
    if [ ! -x "$build/fuzz_$name" ]; then
        echo "no fuzz target $name" >&2
        exit 2
    fi
    touch "$build/logs/.start-$name"
    run_target "$name" &
    pids+=("$!"); names+=("$name")
    [ "${#pids[@]}" -ge "$jobs" ] && flush_jobs
done
flush_jobs
exit "$failed"
