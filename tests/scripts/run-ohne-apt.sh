#!/usr/bin/env bash
# scripts/run.sh on a machine that has every package: it starts without
# calling apt-get, creates the installation only on the first start (or when
# the installer's marker says it did not complete) and hands its arguments to
# the planning program. scripts/install-deps.sh with a list that names a
# missing package updates apt's lists and installs only that one.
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
fake "$tmp/build/apps/vr_planung" "echo \"vr_planung \$PWD \$*\" >> '$log'"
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
[ "$(programs 'vazido_install|vr_planung')" = "vazido_install $tmp/local
vr_planung $tmp/local --erster" ] || fail "der erste Start legt die Installation an und startet die Planung"
: > "$log"
"$src/scripts/run.sh" --zweiter
[ "$(programs 'vazido_install|vr_planung')" = "vr_planung $tmp/local --zweiter" ] ||
  fail "der zweite Start startet nur die Planung"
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
