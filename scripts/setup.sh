#!/usr/bin/env bash
# Installs what building and testing Grabtune needs on a Debian machine, then
# configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

# groff-base formats the man pages for their test; dpkg-dev (dpkg-shlibdeps)
# and file let cpack build the Debian package. dcftool draws its pictures
# with cairo in the DejaVu fonts; the tests read them back with expat and
# libpng.
GRABTUNE_PACKAGES=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev
                   libvterm-dev libbenchmark-dev clang libclang-rt-dev groff-base dpkg-dev file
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

grabtune_build() {
    local dir="$1"; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
