#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
grabtune_install_packages
grabtune_build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
