#!/usr/bin/env bash
# Installs what is missing, builds, creates the local installation in local/
# on first use, and starts the planning program there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh
mkdir -p local
if [ ! -f local/KORVA.INI ]; then
  build/apps/vazido_install "$root/local"
fi
cd local
exec "$root/build/apps/vr_planung" "$@"
