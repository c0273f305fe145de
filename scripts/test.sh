#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and passes the tests: installs what is
# missing, builds mapfeed twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), warnings as errors, and runs every test of
# both builds; the plain build's tests run once more in one process to a core,
# each running its share of the tests one after the other in a shuffled
# order, so that no test leans on another having run first. The PostgreSQL
# tests start their own throwaway server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
scripts/build.sh build -DMAPFEED_WERROR=ON
(cd build && ctest --output-on-failure --no-tests=error -j"$(nproc)")
shards=$(nproc)
shard_pids=()
for ((shard = 0; shard < shards; ++shard)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard build/tests/mapfeed_tests --gtest_shuffle \
    --gtest_brief=1 >"build/shuffled-$shard.log" 2>&1 &
  shard_pids+=($!)
done
shuffled_failed=0
for ((shard = 0; shard < shards; ++shard)); do
  if ! wait "${shard_pids[$shard]}"; then
    cat "build/shuffled-$shard.log"
    shuffled_failed=1
  fi
done
[ "$shuffled_failed" -eq 0 ] || exit 1
scripts/build.sh build-asan -DMAPFEED_SANITIZE=ON -DMAPFEED_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ctest --output-on-failure --no-tests=error -j"$(nproc)")
