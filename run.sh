#!/usr/bin/env bash
# Installs the dependencies, builds the unit and the importer, and runs the importer on the
# unit over the default experiment (options are passed on to the importer).
set -euo pipefail
cd "$(dirname "$0")"

tools/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target ascent_fmu ascent_import
build/ascent_import "$@" build/ascent_fmu.so
