#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that this machine lacks.
# It asks dpkg which of them are installed: when every one is, it asks apt
# nothing; otherwise it runs apt-get update and installs only the missing ones
# (without recommended packages).
#   scripts/install-deps.sh          install what is missing
#   scripts/install-deps.sh --list   print the list's packages, one a line
# VAZIDO_PACKAGES names another list file (same format: names separated by
# blanks or lines, "#" starts a comment).
set -euo pipefail
list="${VAZIDO_PACKAGES:-$(cd "$(dirname "$0")" && pwd)/packages.txt}"

mapfile -t packages < <(sed 's/#.*//' "$list" | tr -s ' \t' '\n' | sed '/^$/d')
if [ "${#packages[@]}" -eq 0 ]; then
  echo "Die Paketliste $list nennt kein Paket." >&2
  exit 1
fi
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# installed packages of the list (a package dpkg does not know counts as missing)
declare -A installed=()
while read -r status name; do
  [ "$status" = installed ] && installed["$name"]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' -- "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Fehlende Pakete werden installiert: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
