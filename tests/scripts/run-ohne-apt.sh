#!/usr/bin/env bash
# scripts/run.sh on a machine that has every package: it starts without
# calling apt-get, creates the installation only on the first start (or when
# the installer's marker says it did not complete) and starts the main
# program, or the program of the system its first argument names, with the
# other arguments; a name of no program of the system starts nothing.
# scripts/install-deps.sh with a list that names a missing package updates
# apt's lists and installs only that one.
# apt-get, sudo and cmake are fakes on the path that write what they were
# asked; the build folder holds fake programs; nothing outside a temporary
# folder is touched.
#   run-ohne-apt.sh <source folder>
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
log="$tmp/log"
: > "$log"
mkdir -p "$tmp/bin" "$tmp/build/apps"
fake() { # name, body
  printf '#!/bin/sh\n%s\n' "$2" > "$1"
  chmod +x "$1"
}
fake "$tmp/bin/apt-get" "echo \"apt-get \$*\" >> '$log'"
fake "$tmp/bin/sudo" "echo \"sudo \$*\" >> '$log'; exec \"\$@\""
fake "$tmp/bin/cmake" "echo \"cmake \$*\" >> '$log'"
fake "$tmp/build/apps/vazido_install" "echo \"vazido_install \$*\" >> '$log'; mkdir -p \"\$1\"; : > \"\$1/KORVA.INI\""
for p in vr_start vr_planung vr_system; do
  fake "$tmp/build/apps/$p" "echo \"$p \$PWD \$*\" | sed 's/ *\$//' >> '$log'"
done
export PATH="$tmp/bin:$PATH" VAZIDO_BUILD_DIR="$tmp/build" VAZIDO_LOCAL="$tmp/local"
unset VAZIDO_PACKAGES

fail() {
  echo "FEHLER: $1" >&2
  echo "--- Protokoll:" >&2
  cat "$log" >&2
  exit 1
}
# the lines of the log that name a program, after the last run
programs() { grep -E "^($1)" "$log" || true; }

"$src/scripts/run.sh" --erster
[ "$(programs 'vazido_install|vr_')" = "vazido_install $tmp/local
vr_start $tmp/local --erster" ] || fail "der erste Start legt die Installation an und startet das Hauptprogramm"
: > "$log"
"$src/scripts/run.sh" --zweiter
[ "$(programs 'vazido_install|vr_')" = "vr_start $tmp/local --zweiter" ] ||
  fail "der zweite Start startet nur das Hauptprogramm"
: > "$log"
"$src/scripts/run.sh" vr_system MUSTER
[ "$(programs 'vazido_install|vr_')" = "vr_system $tmp/local MUSTER" ] ||
  fail "ein Programmname als erstes Argument startet dieses Programm"
: > "$log"
"$src/scripts/run.sh" vr_planung
[ "$(programs 'vazido_install|vr_')" = "vr_planung $tmp/local" ] || fail "die Planung wird mit Namen gestartet"
: > "$log"
rc=0
"$src/scripts/run.sh" vr_gibtsnicht 2> "$tmp/fehler" || rc=$?
[ "$rc" = 2 ] && grep -q "vr_gibtsnicht" "$tmp/fehler" && [ -z "$(programs 'cmake|vazido_install|vr_')" ] ||
  fail "ein unbekannter Programmname startet nichts und baut nicht"
rc=0
"$src/scripts/run.sh" ../../bin/sh 2> "$tmp/fehler" || rc=$?
[ "$(programs 'vr_')" = "vr_start $tmp/local ../../bin/sh" ] ||
  fail "ein Pfad ist kein Programmname, er geht als Argument an das Hauptprogramm"
: > "$log"
touch "$tmp/local/vazido_install.unvollstaendig"
"$src/scripts/run.sh"
[ "$(programs 'vazido_install')" = "vazido_install $tmp/local" ] ||
  fail "eine unvollständige Installation wird fertiggestellt"
[ -z "$(programs 'apt-get|sudo')" ] || fail "kein Start fragt apt"

# a list with a missing package: apt is asked for that one only
: > "$log"
printf 'bash coreutils\nvazido-testpaket-fehlt # fehlt\n' > "$tmp/pakete.txt"
VAZIDO_PACKAGES="$tmp/pakete.txt" "$src/scripts/install-deps.sh" >/dev/null
[ "$(programs 'apt-get')" = "apt-get update -qq
apt-get install -y -qq --no-install-recommends vazido-testpaket-fehlt" ] ||
  fail "nur das fehlende Paket wird installiert"
echo "run.sh und install-deps.sh: wie erwartet"
