#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and passes the tests: installs what is
# missing, builds mapfeed twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both builds. The
# PostgreSQL tests start their own throwaway server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
scripts/build.sh build
(cd build && ctest --output-on-failure --no-tests=error -j"$(nproc)")
scripts/build.sh build-asan -DMAPFEED_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ctest --output-on-failure --no-tests=error -j"$(nproc)")
