#!/usr/bin/env bash
# Installs what is missing (asking apt nothing when every package is there),
# builds, creates the local installation on first use (or finishes one that
# was interrupted), and starts the planning program there.
# VAZIDO_LOCAL names the installation folder (default: local/ of the
# project), VAZIDO_BUILD_DIR the build folder.
set -euo pipefail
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
exec "$build/apps/vr_planung" "$@"
