#!/usr/bin/env bash
# Sets up, builds and starts Grabtune in the folder it was called from, so
# that saved DCFs and test frames land there. The program takes the
# checkout's menu, product list and products through build/share/grabtune
# (a list of your own in that folder wins). JOBS=N limits the build to N
# cores (default: every core).
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")"
checkout="$PWD"
source scripts/setup.sh
grabtune_install_packages
grabtune_build build
cd "$caller"
exec "$checkout/build/grabtune" "$@"
