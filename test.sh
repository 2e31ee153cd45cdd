#!/usr/bin/env bash
# Installs the dependencies, checks the format, builds, and runs the whole test suite twice:
# a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build, both treating
# compiler warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"

tools/install_deps.sh

# Every source and header follows .clang-format; a deviating file fails the run.
find c_runtime fmi simulation numerics model tests bench tools \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

JOBS=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" --timeout 300)
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DASCENT_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DASCENT_SANITIZE=ON -DASCENT_BENCH=OFF \
    -DASCENT_WERROR=ON
