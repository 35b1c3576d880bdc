#!/usr/bin/env bash
# Configures and builds into build/ (no install step). VAZIDO_BUILD_DIR names
# another build folder, VAZIDO_JOBS the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VAZIDO_BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j"${VAZIDO_JOBS:-$(nproc)}"
