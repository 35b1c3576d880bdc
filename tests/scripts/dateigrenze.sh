#!/usr/bin/env bash
# Programs that write past the file-size limit report the failed write and end
# with their error code instead of being killed by SIGXFSZ:
#   dateigrenze.sh <source folder> <folder of the programs>
set -uo pipefail
src="$1"
apps="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen
failed=0
check() { # name, expected message, command...
  local name="$1" message="$2"
  shift 2
  local out rc
  out="$(ulimit -f 8; "$@" 2>&1)"
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF -- "$message" <<< "$out"; then
    echo "FEHLER $name: Ende $rc (153: SIGXFSZ), Ausgabe: $out"
    failed=1
  fi
}
check vazido_install "Die Datenbank kann nicht angelegt werden" "$apps/vazido_install" "$tmp/local"
[ -e "$tmp/local" ] && { echo "FEHLER vazido_install: $tmp/local bleibt"; failed=1; }
check vr_report_render "kann nicht geschrieben werden" "$apps/vr_report_render" "$src/listen/beispiel.frx" "$tmp/b.pdf"
[ "$failed" -eq 0 ] && echo "an der Dateigrößengrenze: Schreibfehler gemeldet"
exit "$failed"
