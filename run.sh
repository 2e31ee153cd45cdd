#!/usr/bin/env bash
# Installs the dependencies, builds the unit and the importer, and runs the importer on the
# unit over the default experiment (options are passed on to the importer).
set -euo pipefail
cd "$(dirname "$0")"

# The default inputs: a launch from Kourou (5.239 N, 52.768 W) in Earth-centred coordinates,
# in metres. position is the launch pad on a sphere of the Earth's equatorial radius, height
# its distance from the Earth's centre (below the model's target height of 7500000 m), and
# direction the local east, the launch azimuth. Options given to run.sh come after these, so
# a --set of the same value reference overrides them.
LAUNCH_INPUTS=(
  --set 218=0.7962    # direction[1]
  --set 219=0.6050    # direction[2]
  --set 220=0         # direction[3]
  --set 221=6378137   # height
  --set 222=3842932   # position[1]
  --set 223=-5057008  # position[2]
  --set 224=582390    # position[3]
)

# Installing and building report on standard error: standard output carries only the CSV.
{
  tools/install_deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc)" --target ascent_fmu ascent_import
} >&2
build/ascent_import "${LAUNCH_INPUTS[@]}" "$@" build/ascent_fmu.so
