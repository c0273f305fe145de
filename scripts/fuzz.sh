#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UBSan) into
# build-fuzz/ and runs each for the given number of seconds (default 60),
# starting from the seeds in fuzz/corpus/<target>. New inputs and any
# crashing input go to build-fuzz/findings/<target>/, never into the
# committed seeds. Exits nonzero when a target finds a crash, a leak, a
# timeout or runs out of memory.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DMAPFEED_FUZZ=ON -DMAPFEED_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$dir"/fuzz/fuzz_*; do
    [ -x "$binary" ] && [ -f "$binary" ] && targets+=("$(basename "$binary")")
  done
fi

# One target to a core: each is a single process, and on a small machine
# running them one after the other is most of CI's time.
fuzz_target() {
  local target=$1 findings="$dir/findings/$1" seeds=()
  mkdir -p "$findings/corpus"
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$findings/corpus" "${seeds[@]}" >"$findings/log.txt" 2>&1; then
    tail -n 60 "$findings/log.txt"
    echo "== $target FOUND A FAULT; input in $findings/"
    return 1
  fi
  echo "== $target: ${seconds}s"
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$findings/log.txt" | tail -n 2 || true
}

declare -A running=()
failed=()
settle_one() {
  local pid
  wait -n -p pid "${!running[@]}" || failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  [ "${#running[@]}" -ge "$(nproc)" ] && settle_one
  fuzz_target "$target" &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do settle_one; done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzz findings: ${failed[*]}"
  exit 1
fi
echo "No fuzz findings."
