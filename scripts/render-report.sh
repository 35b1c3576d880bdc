#!/usr/bin/env bash
# Renders a report layout to PDF and to PNG pages for review:
#   scripts/render-report.sh [layout.frx] [rows.csv] [output folder]
# Defaults: listen/beispiel.frx over built-in sample rows, into build/report-review/.
# The rows file is described in apps/vr_report_render/main.cpp. Build first
# (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
layout="${1:-listen/beispiel.frx}"
rows="${2:-}"
out="${3:-build/report-review}"
tool=build/apps/vr_report_render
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
