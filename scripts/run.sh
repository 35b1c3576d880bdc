#!/usr/bin/env bash
# Installs what is missing (asking apt nothing when every package is there),
# builds, creates the local installation on first use (or finishes one that
# was interrupted), and starts the main program vr_start there, from which
# every subsystem is reached:
#   scripts/run.sh [program] [arguments]
# A first argument that names another program of the system (vr_planung,
# vr_system, vr_auft, vr_report, vr_buchen, vr_startmail) starts that one;
# the other arguments go to the program.
# VAZIDO_LOCAL names the installation folder (default: local/ of the
# project), VAZIDO_BUILD_DIR the build folder.
set -euo pipefail
programme="vr_start vr_planung vr_system vr_auft vr_report vr_buchen vr_startmail"
programm=vr_start
if [ $# -gt 0 ]; then
  case " $programme " in
    *" $1 "*) programm="$1"; shift ;;
    *)
      case "$1" in
        vr_*)
          echo "Das Programm '$1' gehört nicht zu Vazido. Programme: $programme" >&2
          exit 2
          ;;
      esac
      ;;
  esac
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh
build="$(cd "${VAZIDO_BUILD_DIR:-build}" && pwd)"
inst="${VAZIDO_LOCAL:-local}"
case "$inst" in
  /*) ;;
  *) inst="$root/$inst" ;;
esac
# the installer leaves this marker until the installation is complete
if [ ! -f "$inst/KORVA.INI" ] || [ -e "$inst/vazido_install.unvollstaendig" ]; then
  "$build/apps/vazido_install" "$inst"
fi
cd "$inst"
exec "$build/apps/$programm" "$@"
