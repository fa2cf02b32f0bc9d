#!/usr/bin/env bash
# Side by side, on one machine: the cpu time of `dcftool info PRODUCT` against
# `wc -w PRODUCT` on the same file, and the peak resident memory of
# `dcftool info`, on the largest legal product (generated) and on the
# shipped products; `dcftool --version` gives the floor of a process.
#
#   bench/compare.sh [BUILD_DIR]        (default: build)
#
# RUNS=N pairs per product (default 11); DCFTOOL=PATH measures another
# build's dcftool (an older one, say) with this build's helpers. Each pair runs both programs once,
# in turn first; the cpu time is user plus system time as the kernel counts
# it for the child (bench_peak_rss), the peak is GNU time's %M (the largest
# of the runs). Both programs run with LC_ALL=C.UTF-8: `wc -w` reads the file
# as multibyte text in a UTF-8 locale, and its time depends on that.
# Prints medians, the median of the paired ratios, and the peaks.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
runs="${RUNS:-11}"
dcftool="${DCFTOOL:-$build/dcftool}"
usage="$build/bench_peak_rss"
generate="$build/bench_generate_product"
gnu_time=/usr/bin/time
for program in "$dcftool" "$usage" "$generate"; do
    [ -x "$program" ] || { echo "$program is missing: build with the benchmarks first" >&2; exit 2; }
done
[ -x "$gnu_time" ] || { echo "GNU time is missing (package time)" >&2; exit 2; }

export LC_ALL=C.UTF-8
scratch="$(mktemp -d /tmp/grabtune_compare_XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
"$generate" "$scratch/largest.inf"

# cpu time in microseconds of one run of the command; its output is kept
# in the scratch folder, so that writing it costs what a file costs.
cpu_us() {
    "$usage" "$scratch/usage" "$@" >"$scratch/out" || { echo "failed: $*" >&2; exit 1; }
    read -r _ cpu <"$scratch/usage"
    echo "$cpu"
}

peak_kib() {
    local peak=0 kib
    for _ in 1 2 3; do
        "$gnu_time" -f %M -o "$scratch/time" "$@" >"$scratch/out"
        kib="$(tail -n 1 "$scratch/time")"
        [ "$kib" -gt "$peak" ] && peak="$kib"
    done
    echo "$peak"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.2f", k / 1024 }'; }
ms() { awk -v u="$1" 'BEGIN { printf "%.2f", u / 1000 }'; }

printf '%-12s %10s %10s %12s %12s %10s %10s\n' product "size MB" "info ms" "wc -w ms" "ratio" "info MiB" "wc MiB"
measure() {
    local name="$1" file="$2" ours theirs
    : >"$scratch/ours"; : >"$scratch/theirs"; : >"$scratch/ratios"
    cpu_us "$dcftool" info "$file" >/dev/null; cpu_us wc -w "$file" >/dev/null  # warm the page cache
    for ((i = 0; i < runs; ++i)); do
        if ((i % 2 == 0)); then
            ours="$(cpu_us "$dcftool" info "$file")"; theirs="$(cpu_us wc -w "$file")"
        else
            theirs="$(cpu_us wc -w "$file")"; ours="$(cpu_us "$dcftool" info "$file")"
        fi
        echo "$ours" >>"$scratch/ours"; echo "$theirs" >>"$scratch/theirs"
        awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }' >>"$scratch/ratios"
    done
    printf '%-12s %10s %10s %12s %11.2fx %10s %10s\n' "$name" \
        "$(awk -v s="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", s / 1e6 }')" \
        "$(ms "$(median <"$scratch/ours")")" "$(ms "$(median <"$scratch/theirs")")" \
        "$(median <"$scratch/ratios")" \
        "$(mib "$(peak_kib "$dcftool" info "$file")")" "$(mib "$(peak_kib wc -w "$file")")"
}
measure largest "$scratch/largest.inf"
measure kestrel_m data/kestrel_m.inf
measure kestrel_cx data/kestrel_cx.inf

: >"$scratch/floor"
for ((i = 0; i < runs; ++i)); do cpu_us "$dcftool" --version >>"$scratch/floor"; done
printf '%-12s %10s %10s %12s %12s %10s\n' "--version" - "$(ms "$(median <"$scratch/floor")")" - - \
    "$(mib "$(peak_kib "$dcftool" --version)")"
echo "($runs pairs per product, medians; LC_ALL=$LC_ALL; $(nproc) cpus, load $(cut -d' ' -f1-3 /proc/loadavg))"
