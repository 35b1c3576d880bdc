#!/usr/bin/env bash
# Runs scripts/check-deps.sh over a CMake cache with the package list less one
# package (none: the whole list) and prints what it says and its exit code:
#   paketliste-ohne.sh <source folder> <CMakeCache.txt> [package]
set -uo pipefail
src="$1"
cache="$2"
weg="${3:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$src/scripts/install-deps.sh" --list > "$tmp/ganz.txt"
if [ -n "$weg" ]; then
  grep -qxF -- "$weg" "$tmp/ganz.txt" || { echo "$weg steht nicht in der Paketliste"; exit 1; }
fi
grep -vxF -- "${weg:-}" "$tmp/ganz.txt" > "$tmp/pakete.txt"
VAZIDO_PACKAGES="$tmp/pakete.txt" "$src/scripts/check-deps.sh" "$cache" 2>&1
echo "Ergebnis: $?"
