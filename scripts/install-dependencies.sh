#!/usr/bin/env bash
# Installs, from Debian's packages, everything mapfeed needs to build, to run
# its tests (SQLite, PostgreSQL with PostGIS, PROJ with its database of
# coordinate systems, GDAL as an oracle), to run the main job and to build the
# Debian package (dpkg-shlibdeps, file). Runs apt-get as root, or through sudo
# for another user.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format clang clang-tidy libclang-rt-14-dev shellcheck
  libsqlite3-dev sqlite3
  libpq-dev postgresql postgresql-15-postgis-3 postgis
  libproj-dev proj-data
  libgtest-dev libgmock-dev libbenchmark-dev
  gdal-bin python3-gdal
  dpkg-dev file
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
