#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, when missing.
set -euo pipefail
paquetes=(
  build-essential cmake qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-translations-l10n
  libgl-dev unixodbc unixodbc-dev libsqliteodbc tdsodbc xvfb xauth poppler-utils clang libclang-rt-14-dev
  sqlite3 libsqlite3-dev python3 fonts-dejavu-core ccache postgresql-15 libqt6sql6-psql libpq-dev pkg-config
  qt6-qpa-plugins librsvg2-bin groff-base file lintian desktop-file-utils appstream xdotool
)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi
