#!/usr/bin/env bash
# Builds mapfeed into build/ (or the directory given), with any further CMake
# options passed on: scripts/build.sh build-asan -DMAPFEED_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
