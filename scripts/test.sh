#!/usr/bin/env bash
# Installs what is missing (asking apt nothing when every package is there),
# configures, checks that the package list installs everything the configure
# step found and the tests run (scripts/check-deps.sh), builds, and runs every
# test (SQLite and PostgreSQL).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh configure
scripts/check-deps.sh
scripts/build.sh build
# shellcheck source=scripts/pg-test-server.sh
source scripts/pg-test-server.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VAZIDO_BUILD_DIR:-build}" -j"$(nproc)" --output-on-failure --no-tests=error
