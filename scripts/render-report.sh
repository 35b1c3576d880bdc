#!/usr/bin/env bash
# Renders a report layout to PDF and to PNG pages for review:
#   scripts/render-report.sh [layout.frx] [rows.csv] [output folder]
# Defaults: listen/beispiel.frx over built-in sample rows, into
# <build folder>/report-review/. Paths given are taken from the folder the
# script is called in. The rows file is described in
# apps/vr_report_render/main.cpp. Build first (scripts/build.sh;
# VAZIDO_BUILD_DIR names another build folder, absolute or from the source
# folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VAZIDO_BUILD_DIR:-build}"
[[ "$build" == /* ]] || build="$root/$build"
layout="$(realpath -m -- "${1:-$root/listen/beispiel.frx}")"
rows="${2:+$(realpath -m -- "$2")}"
out="$(realpath -m -- "${3:-$build/report-review}")"
tool="$build/apps/vr_report_render"
if [[ ! -x "$tool" ]]; then
  echo "$tool fehlt: zuerst scripts/build.sh ausführen." >&2
  exit 1
fi
mkdir -p "$out"
name="$(basename "${layout%.*}")"
pdf="$out/$name.pdf"
args=("$layout" "$pdf")
[[ -n "$rows" ]] && args+=(--rows "$rows")
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$tool" "${args[@]}"
rm -f "$out/$name"-*.png
pdftoppm -png -r 100 "$pdf" "$out/$name"
echo "$pdf"
ls "$out/$name"-*.png
