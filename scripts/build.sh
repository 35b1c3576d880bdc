#!/usr/bin/env bash
# Configures and builds into build/ (no install step):
#   scripts/build.sh             configure and build
#   scripts/build.sh configure   only CMake's configure step
#   scripts/build.sh build       only the build (CMake configures again when
#                                a CMake file changed)
# VAZIDO_BUILD_DIR names another build folder, VAZIDO_JOBS the number of
# parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VAZIDO_BUILD_DIR:-build}"
step="${1:-all}"
case "$step" in
  all | configure | build) ;;
  *) echo "Aufruf: scripts/build.sh [configure|build]" >&2; exit 2 ;;
esac
if [ "$step" != build ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ "$step" != configure ]; then
  cmake --build "$dir" -j"${VAZIDO_JOBS:-$(nproc)}"
fi
