#!/usr/bin/env bash
# Renders the start masks offscreen to PNG for review:
#   scripts/render-startmasken.sh [output folder]
# Default output folder: build/startmasken-review/. Writes the main start mask
# after the login (with the disabled entry "Abschreibung"), the mask with the
# flyout "Aufträge" open, the mask with the flyout "Personal" and its second
# level "Gruppen", and the login box over the mask; then the start masks of
# the planning program (with and without the mobile links, and with its main
# menu), the booking, mail service, request and report programs
# (apps/vr_programmmasken_render). Build first (scripts/build.sh;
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
programme="${VAZIDO_BUILD_DIR:-build}/apps/vr_programmmasken_render"
if [[ ! -x "$programme" ]]; then
  echo "$programme fehlt: zuerst scripts/build.sh ausführen." >&2
  exit 1
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$programme" "$out"
