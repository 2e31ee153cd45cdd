#!/usr/bin/env bash
# Installs the Debian packages that building and testing the unit need, when any is missing.
set -euo pipefail

DEPS="build-essential cmake python3 clang-format googletest libgtest-dev libbenchmark-dev liblapack-dev libblas-dev libsundials-dev minpack-dev libf2c2-dev"
missing=""
for p in $DEPS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
fi
