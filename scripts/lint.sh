#!/usr/bin/env bash
# Checks the sources as CI does: clang-format over every C++ file, the
# direction of every link between the layers (scripts/layer_links.py, over
# the built objects), the order of the files inside each engine's folder
# (scripts/file_order.py), clang-tidy over src/ (the checks in .clang-tidy) and
# the shell scripts. Needs a built build directory, for the objects and for
# clang-tidy's compile commands (default build/, made by scripts/build.sh).
# Fails at the first kind of finding.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}

mapfile -t cxx_files < <(git ls-files '*.cpp' '*.hpp' | grep -v '^bench/results/')
echo "clang-format: ${#cxx_files[@]} files"
clang-format --dry-run --Werror "${cxx_files[@]}"

scripts/layer_links.py "$dir"
scripts/file_order.py

mapfile -t src_files < <(git ls-files 'src/*.cpp')
echo "clang-tidy: ${#src_files[@]} files"
# The test binary compiles the registry again, with the tests' GCC-only
# warning options, and clang-tidy may read that entry for it.
run-clang-tidy -quiet -p "$dir" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "${src_files[@]}" >"$dir/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$dir/clang-tidy.log" | sort -u
  exit 1
}

mapfile -t shell_files < <(git ls-files 'scripts/*.sh' '.ci/*')
echo "shellcheck: ${#shell_files[@]} files"
shellcheck "${shell_files[@]}"
