#!/usr/bin/env bash
# Compares the dynamic symbols that a shared library defines with a list.
set -euo pipefail
lib=$1; expected=$2
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | sed 's/@.*//' | sort -u)
want=$(grep -v '^#' "$expected" | sed '/^\s*$/d' | sort -u)
if [ "$actual" != "$want" ]; then
  echo "exported symbols differ from $expected (< expected, > actual):"
  diff <(echo "$want") <(echo "$actual") || true
  exit 1
fi
echo "1 passed, 0 failed"
