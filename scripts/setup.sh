#!/usr/bin/env bash
# Installs what building and testing Grabtune needs on a Debian machine, then
# configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

# groff-base formats the man pages for their test; dpkg-dev (dpkg-shlibdeps)
# and file let cpack build the Debian package, which lintian checks;
# bash-completion loads the installed completion in its test; bench/compare.sh
# reads peaks with GNU time. dcftool draws its pictures with cairo in the
# DejaVu fonts; the tests read them back with expat and libpng.
GRABTUNE_PACKAGES=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev
                   libvterm-dev libbenchmark-dev clang libclang-rt-dev groff-base dpkg-dev file
                   lintian bash-completion time
                   libcairo2-dev libfontconfig-dev fonts-dejavu-core libexpat1-dev libpng-dev)

grabtune_install_packages() {
    local missing=()
    for package in "${GRABTUNE_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# The number of cores a build or a test run may use: JOBS when it is set (a
# whole number from 1), else every core.
grabtune_jobs() {
    local jobs="${JOBS:-$(nproc)}"
    if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
        echo "JOBS=$jobs: the number of cores to use, a whole number from 1" >&2
        return 2
    fi
    echo "$jobs"
}

grabtune_build() {
    local dir="$1"; shift
    local jobs
    jobs="$(grabtune_jobs)"
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}
