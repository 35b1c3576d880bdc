#!/usr/bin/env bash
# Renders the main start mask offscreen to PNG for review:
#   scripts/render-startmasken.sh [output folder]
# Default output folder: build/startmasken-review/. Writes the mask after the
# login, the mask with the flyout "Aufträge" open, and the mask with the flyout
# "Personal" and its second level "Gruppen". Build first (scripts/build.sh;
# VAZIDO_BUILD_DIR names another build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-${VAZIDO_BUILD_DIR:-build}/startmasken-review}"
tool="${VAZIDO_BUILD_DIR:-build}/apps/vr_startmasken_render"
if [[ ! -x "$tool" ]]; then
  echo "$tool fehlt: zuerst scripts/build.sh ausführen." >&2
  exit 1
fi
mkdir -p "$out"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$tool" "$out"
