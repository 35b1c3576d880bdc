#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (SQLite and PostgreSQL).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# shellcheck source=scripts/pg-test-server.sh
source scripts/pg-test-server.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build -j"$(nproc)" --output-on-failure --no-tests=error
