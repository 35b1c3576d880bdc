#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need,
# also where a machine already has it.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  unixodbc-dev odbc-mariadb tdsodbc
  qt6-charts-dev libqt6opengl6-dev libgif-dev libzip-dev libcurl4-openssl-dev libgmime-3.0-dev
  libsodium-dev libxlsxwriter-dev libpq-dev libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  postgresql mariadb-server poppler-utils fonts-dejavu-core fonts-liberation2
  zip unzip p7zip-full python3 python3-pyftpdlib python3-aiosmtpd
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
