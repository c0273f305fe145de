#!/usr/bin/env python3
"""Prints seed rows of spatial_references for EPSG codes, in the form of
sql/spatial_references_seed.sql: the srtext is the ESRI well-known text that
.prj files carry (what PROJ, and GDAL through it, write for the code), the
description EPSG's name.

Reads codes from standard input, white-space separated; a line that starts
with '#' becomes an SQL comment. Codes that the seed file given as the
argument already holds are left out. Needs pyproj.

    scripts/spatial_reference_rows.py sql/spatial_references_seed.sql < codes >> rows

Stops without printing anything on a code that cannot be a faithful seed
row: deprecated, a text longer than the 2,048 characters a load reads, a
name that is not ASCII, or an ESRI text that PROJ does not read back as the
same system (such a .prj would not match its own row).
"""
import re
import sys

import pyproj

SRTEXT_CAPACITY = 2048


def seeded_codes(path):
    with open(path, encoding="ascii") as seed:
        return {int(m.group(1)) for m in re.finditer(r"^VALUES \((\d+),", seed.read(), re.M)}


def deprecated_codes():
    infos = pyproj.database.query_crs_info(auth_name="EPSG", allow_deprecated=True)
    return {int(info.code) for info in infos if info.deprecated}


def easting_first(crs):
    """The system with its easting before its northing: ESRI's text has no
    axes, and grids that EPSG defines northing first are read back east first."""
    if not crs.is_projected:
        return crs
    system = crs.to_json_dict()
    axes = system["coordinate_system"]["axis"]
    if [axis["direction"] for axis in axes] == ["north", "east"]:
        axes.reverse()
    return pyproj.CRS.from_json_dict(system)


def row(code, deprecated):
    crs = pyproj.CRS.from_epsg(code)
    text = crs.to_wkt("WKT1_ESRI")
    problems = []
    if code in deprecated:
        problems.append("deprecated")
    if text is None or len(text) > SRTEXT_CAPACITY:
        problems.append("no ESRI text of at most %d characters" % SRTEXT_CAPACITY)
    elif not pyproj.CRS.from_wkt(text).equals(easting_first(crs), ignore_axis_order=True):
        problems.append("its ESRI text reads back as another system")
    if not crs.name.isascii():
        problems.append("a name that is not ASCII")
    if problems:
        sys.exit("EPSG:%d (%s): %s" % (code, crs.name, ", ".join(problems)))
    quote = lambda value: "'" + value.replace("'", "''") + "'"
    return ("INSERT INTO spatial_references (srid, srtext, falsem, description, auth_name, auth_srid)\n"
            "VALUES (%d, %s, 0, %s, 'EPSG', %d)\n"
            "ON CONFLICT (srid) DO NOTHING;\n" % (code, quote(text), quote(crs.name), code))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    skip = seeded_codes(sys.argv[1])
    deprecated = deprecated_codes()
    out = []
    for line in sys.stdin:
        if line.startswith("#"):
            out.append("\n-- " + line[1:].strip() + "\n")
            continue
        for code in map(int, line.split()):
            if code not in skip:
                skip.add(code)
                out.append(row(code, deprecated))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
