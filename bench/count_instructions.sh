#!/usr/bin/env bash
# Prints the instructions that one run of the BENCH scenario spends inside fmi2DoStep
# (callgrind, inclusive), for the unit given (default build/ascent_fmu.so of this checkout).
#   bench/count_instructions.sh [UNIT.so]
# Builds ascent_pilot_run and the unit in build/ first when they are missing or out of date.
set -euo pipefail
cd "$(dirname "$0")/.."

unit=${1:-build/ascent_fmu.so}
cmake --build build -j 8 --target ascent_pilot_run ascent_fmu >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --toggle-collect=fmi2DoStep --callgrind-out-file="$out/callgrind.out" \
  build/bench/ascent_pilot_run "$unit" >/dev/null 2>"$out/valgrind.log" ||
  { cat "$out/valgrind.log" >&2; exit 1; }
instructions=$(sed -n 's/^summary: *//p' "$out/callgrind.out")
printf 'instructions in fmi2DoStep (BENCH, %s): %s\n' "$unit" "$instructions"
