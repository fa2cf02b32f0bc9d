#!/usr/bin/env bash
# Sets up, builds and starts Grabtune on the shipped sample products.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
grabtune_install_packages
grabtune_build build
if [ -x build/grabtune ] && [ -f data/desktop.vvd ]; then
    cd data
    exec ../build/grabtune "$@"
fi
for product in data/*.inf; do
    build/dcftool info "$product"
done
