#!/usr/bin/env python3
"""Compares the decoder's geometries with what GDAL reads from the same
shapefile, feature by feature.

Usage: gdal_oracle.py SHAPEFILE DECODED
DECODED holds one line per record: "NULL", or the hex of the ISO WKB.
GDAL's single geometries are promoted to their multi type first, as the
decoder always gives multi types for lines, polygons and multipoints. GDAL
reads a Z shapefile without M when its M values are "no data" (below -1e38);
the decoder keeps them as the record has them (NaN where the record omits its
M part). For such records the comparison checks that every M is no data or
NaN, drops M and counts the record apart. GDAL reads a record of no points
as a null geometry, the decoder as an empty one: counted apart as well.
Prints one summary line; exits 1 when any record differs.
"""
import sys

from osgeo import ogr

ogr.UseExceptions()

PROMOTE = {
    ogr.wkbLineString: ogr.ForceToMultiLineString,
    ogr.wkbPolygon: ogr.ForceToMultiPolygon,
}


def gdal_form(geometry):
    if geometry is None:
        return None
    flat = ogr.GT_Flatten(geometry.GetGeometryType())
    promote = PROMOTE.get(flat)
    return promote(geometry.Clone()) if promote else geometry.Clone()


def m_values(geometry):
    for i in range(geometry.GetGeometryCount()):
        yield from m_values(geometry.GetGeometryRef(i))
    for i in range(geometry.GetPointCount()):
        yield geometry.GetM(i)


def no_data(m):
    return m != m or m < -1e38


def main():
    shapefile, decoded = sys.argv[1], sys.argv[2]
    lines = open(decoded).read().split()
    source = ogr.Open(shapefile)  # must outlive the layer
    layer = source.GetLayer(0)
    equal = without_m = empty = 0
    problems = []
    if layer.GetFeatureCount() != len(lines):
        problems.append("GDAL reads %d features, the decoder %d records"
                        % (layer.GetFeatureCount(), len(lines)))
    for index, (feature, line) in enumerate(zip(layer, lines)):
        theirs = gdal_form(feature.GetGeometryRef())
        ours = None if line == "NULL" else ogr.CreateGeometryFromWkb(bytes.fromhex(line))
        if theirs is None or ours is None:
            if theirs is None and ours is None:
                equal += 1
            elif theirs is None and ours.IsEmpty():
                empty += 1
            else:
                problems.append("record %d: GDAL %s, decoder %s" % (index + 1, theirs, ours))
            continue
        dropped = ours.IsMeasured() and not theirs.IsMeasured()
        if dropped:
            if not all(no_data(m) for m in m_values(ours)):
                problems.append("record %d: GDAL dropped M values that are not no data"
                                % (index + 1))
                continue
            ours.SetMeasured(False)
        if ours.ExportToIsoWkt() == theirs.ExportToIsoWkt():
            if dropped:
                without_m += 1
            else:
                equal += 1
        else:
            problems.append("record %d:\n  GDAL    %s\n  decoder %s"
                            % (index + 1, theirs.ExportToIsoWkt()[:300],
                               ours.ExportToIsoWkt()[:300]))
    print("%s: %d equal, %d equal once M is dropped, %d empty that GDAL reads as null,"
          " %d differ" % (shapefile, equal, without_m, empty, len(problems)))
    for problem in problems[:5]:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
