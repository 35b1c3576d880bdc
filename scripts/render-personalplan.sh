#!/usr/bin/env bash
# Renders the scheduler page of the staff overview offscreen to PNG for review:
#   scripts/render-personalplan.sh [output folder]
# Default output folder: ./personalplan-png (from the folder the script is
# called in). Writes the page in its three displays (special days, on-call days,
# planned day models) and the special days in the week view, over a temporary
# data folder with four persons (see apps/vr_personalplan_render/main.cpp).
# Build first (scripts/build.sh; VAZIDO_BUILD_DIR names another build folder,
# absolute or from the source folder).
set -euo pipefail
out="${1:-personalplan-png}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VAZIDO_BUILD_DIR:-build}"
[[ "$build" == /* ]] || build="$root/$build"
tool="$build/apps/vr_personalplan_render"
if [[ ! -x "$tool" ]]; then
  echo "$tool fehlt: zuerst scripts/build.sh ausführen." >&2
  exit 1
fi
mkdir -p "$out"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$tool" "$out"
