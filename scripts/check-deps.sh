#!/usr/bin/env bash
# Checks that the package list installs everything the configure step found
# and the tests run, so that a fresh machine gets it too:
#   scripts/check-deps.sh [CMakeCache.txt]
# (default: the cache of ${VAZIDO_BUILD_DIR:-build}; VAZIDO_PACKAGES names
# another list, as for scripts/install-deps.sh). Run after CMake's configure
# step.
#
# The files: the config file in each *_DIR folder of the cache, each file of a
# FILEPATH entry (compilers, tools, libraries), CMake's own programs, the
# pkg-config file of each module pkg_check_modules found, and what the tests
# run (below). Each is resolved to its Debian package with dpkg -S; the package
# must be named in the list or pulled by a Depends or Pre-Depends of a named
# one, followed through every level (apt-cache depends --recurse, without
# Recommends and Suggests, which the installation leaves out). A package that
# is not, or a file that belongs to no package, is named and the check fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
cache="${1:-$root/${VAZIDO_BUILD_DIR:-build}/CMakeCache.txt}"
if [ ! -f "$cache" ]; then
  echo "check-deps: $cache fehlt: zuerst CMake konfigurieren (scripts/build.sh configure)." >&2
  exit 2
fi
list="${VAZIDO_PACKAGES:-$here/packages.txt}"
multiarch="$(gcc -print-multiarch 2>/dev/null || true)"
multiarch="${multiarch:-$(uname -m)-linux-gnu}"

# What the configure step looks for but does without: FindOpenGL (through
# Qt) also reports EGL and GLU where a machine has them; the build uses neither.
optional_entries=(OPENGL_egl_LIBRARY OPENGL_glu_LIBRARY)

# What the tests run besides the build: programs (found on the path, in
# /usr/sbin or among PostgreSQL's server programs), Python modules (of
# /usr/bin/python3, which the test servers run) and files.
test_programs=(openssl zip unzip pdftotext mariadb mariadbd mariadb-install-db
  pg_config initdb pg_ctl createdb)
test_python_modules=(aiosmtpd pyftpdlib)
qt_plugins="/usr/lib/$multiarch/qt6/plugins"
test_files=(
  /usr/bin/python3 "/usr/lib/$multiarch/odbc/libmaodbc.so"
  "$qt_plugins/sqldrivers/libqsqlite.so" "$qt_plugins/sqldrivers/libqsqlpsql.so"
  "$qt_plugins/sqldrivers/libqsqlodbc.so" "$qt_plugins/platforms/libqoffscreen.so"
  "$qt_plugins/imageformats/libqgif.so"
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
)

# ---- the files, each with what needs it ("file<TAB>reason")
needs=()
need() { needs+=("$1"$'\t'"$2"); }

declare -A optional=()
for e in "${optional_entries[@]}"; do optional["$e"]=1; done
while IFS= read -r line; do
  case "$line" in '' | '#'* | '//'*) continue ;; esac
  name="${line%%:*}"
  value="${line#*=}"
  [ -z "${optional[$name]:-}" ] || continue
  case "$line" in
    *_DIR:PATH=/*)
      [ -d "$value" ] || continue
      base="${name%_DIR}"
      config=""
      for c in "$value/${base}Config.cmake" "$value/${base,,}-config.cmake"; do
        [ -f "$c" ] && { config="$c"; break; }
      done
      if [ -z "$config" ]; then
        config="$(find "$value" -maxdepth 1 \( -name '*Config.cmake' -o -name '*-config.cmake' \) | sort | head -n 1 || true)"
      fi
      [ -n "$config" ] && need "$config" "CMake $name"
      ;;
    *:FILEPATH=/* | CMAKE_COMMAND:INTERNAL=/* | CMAKE_CTEST_COMMAND:INTERNAL=/*)
      [ -f "$value" ] && need "$value" "CMake $name"
      ;;
    *_MODULE_NAME:INTERNAL=?*)
      if pc="$(pkg-config --path "$value" 2>/dev/null)"; then
        need "$pc" "pkg-config $value"
      else
        need "pkg-config:$value" "pkg-config $value"
      fi
      ;;
  esac
done < "$cache"

pg_bindir="$(pg_config --bindir 2>/dev/null || true)"
pg_dirs="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
for p in "${test_programs[@]}"; do
  found=""
  for d in "$pg_bindir" "$pg_dirs"; do
    [ -n "$d" ] && [ -x "$d/$p" ] && { found="$d/$p"; break; }
  done
  [ -n "$found" ] || found="$(PATH="$PATH:/usr/sbin:/sbin" command -v "$p" 2>/dev/null || true)"
  need "${found:-program:$p}" "Tests: Programm $p"
done
for m in "${test_python_modules[@]}"; do
  f="$(/usr/bin/python3 -c "import $m, sys; sys.stdout.write($m.__file__)" 2>/dev/null || true)"
  need "${f:-python:$m}" "Tests: Python-Modul $m"
done
for f in "${test_files[@]}"; do
  need "$f" "Tests: Datei"
done

# ---- the packages the list installs
mapfile -t named < <("$here/install-deps.sh" --list)
declare -A pulled=()
for p in "${named[@]}"; do pulled["$p"]=1; done
while IFS= read -r p; do
  p="${p#<}"; p="${p%>}"; p="${p%%:*}"
  pulled["$p"]=1
done < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
           --no-replaces --no-enhances "${named[@]}" 2>/dev/null | grep -v '^ ')

# ---- the owners of the files: the path as named, the file it links to, and
# the other spelling of each under a merged /usr (dpkg records either)
files=()
for n in "${needs[@]}"; do
  f="${n%%$'\t'*}"
  [ "${f:0:1}" = / ] && files+=("$f")
done
mapfile -t reals < <(realpath -m -- "${files[@]}")
declare -A spellings=()
queries=()
for i in "${!files[@]}"; do
  spelled=""
  for p in "${files[$i]}" "${reals[$i]}"; do
    case "$p" in
      /usr/lib/* | /usr/bin/* | /usr/sbin/*) spelled+="$p ${p#/usr} " ;;
      /lib/* | /lib64/* | /bin/* | /sbin/*) spelled+="$p /usr$p " ;;
      *) spelled+="$p " ;;
    esac
  done
  spellings["${files[$i]}"]="$spelled"
  read -r -a each <<< "$spelled"
  queries+=("${each[@]}")
done
declare -A owners=()
while IFS= read -r line; do
  case "$line" in diversion\ *) continue ;; esac
  pkgs="${line%%: /*}"
  owners["${line#*: }"]="${pkgs//,/}"
done < <(dpkg-query -S -- "${queries[@]}" 2>/dev/null || true)

# ---- the verdict
failures=()
for n in "${needs[@]}"; do
  f="${n%%$'\t'*}"
  why="${n#*$'\t'}"
  if [ "${f:0:1}" != / ]; then
    failures+=("${f#*:} nicht gefunden ($why)")
    continue
  fi
  found=""
  for c in ${spellings[$f]}; do
    [ -n "${owners[$c]:-}" ] && { found="${owners[$c]}"; break; }
  done
  if [ -z "$found" ]; then
    failures+=("$f gehört zu keinem Debian-Paket ($why)")
    continue
  fi
  ok=""
  for p in $found; do
    [ -n "${pulled[${p%%:*}]:-}" ] && { ok=1; break; }
  done
  if [ -z "$ok" ]; then
    pkg="${found%% *}"
    failures+=("Paket ${pkg%%:*} fehlt in der Paketliste: $f ($why)")
  fi
done

if [ "${#failures[@]}" -gt 0 ]; then
  echo "check-deps: die Paketliste $list installiert nicht alles, was Konfiguration und Tests brauchen:" >&2
  printf '  %s\n' "${failures[@]}" | sort -u >&2
  exit 1
fi
echo "check-deps: ${#needs[@]} Dateien, alle aus Paketen der Liste $list."
