#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and runs mapfeed's main job on the sample
# data set: loads data/nc (100 North Carolina counties, NAD27) into the table
# counties of the GeoPackage file gis.gpkg in the current directory, with a
# log beside the data set (data/nc.log), then lists the layer with GDAL.
# Builds only the two programs, not the tests, so that it takes well under a
# minute once the packages are in.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-dependencies.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target mapfeed mapfeed-srs
rm -f gis.gpkg
"$here/build/mapfeed" -o create -l counties,geom -f "$here/data/nc" -D gis -srid 4267 -log
echo
ogrinfo -so gis.gpkg counties
