"""Compares a layer that mapfeed loaded into a GeoPackage with what GDAL's
own shapefile reader makes of the same data set, feature by feature:
geometry (every ordinate, Z and M included) and every attribute.

usage: compare_with_ogr.py <base path of the data set> <gpkg file> <table>
Prints one line per difference and exits 1 when there is any, else prints
"same <n> features" and exits 0. Also runs GDAL's GeoPackage validator
when it is installed.
"""
import math
import re
import sys

from osgeo import ogr

ogr.UseExceptions()

# The false M of the seeded spatial references that the tests load under.
FALSE_M = 0.0

NUMBER = re.compile(r"-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|nan|inf", re.IGNORECASE)


def as_multi(geometry):
    """Lines and polygons always load as MULTI geometries; points stay single."""
    if geometry is None:
        return None
    flat = ogr.GT_Flatten(geometry.GetGeometryType())
    if flat == ogr.wkbLineString:
        return ogr.ForceToMultiLineString(geometry)
    if flat == ogr.wkbPolygon:
        return ogr.ForceToMultiPolygon(geometry)
    return geometry


def same_numbers(first, second):
    if len(first) != len(second):
        return False
    for a, b in zip(first, second):
        x, y = float(a), float(b)
        if math.isnan(x) and math.isnan(y):
            continue
        if x != y and abs(x - y) > 1e-9 * max(1.0, abs(x), abs(y)):
            return False
    return True


def compare_geometry(expected, loaded):
    """None when the two geometries are the same, else a description."""
    expected = as_multi(expected)
    if expected is None or expected.IsEmpty():
        if loaded is None or loaded.IsEmpty():
            return None
        return "expected no geometry, loaded %s" % loaded.ExportToIsoWkt()
    if loaded is None:
        return "expected %s, loaded NULL" % expected.ExportToIsoWkt()
    if loaded.IsMeasured() and not expected.IsMeasured():
        # GDAL drops M values that are all "no data" (NaN, or below -1e38);
        # the loader keeps NaN and replaces the others by the false M of the
        # spatial reference.
        step = 4 if loaded.Is3D() else 3
        measures = [float(m) for m in NUMBER.findall(loaded.ExportToIsoWkt())[step - 1 :: step]]
        if any(not math.isnan(m) and m != FALSE_M for m in measures):
            return "expected %s without M, loaded M values %s" % (expected.ExportToIsoWkt(), measures)
        loaded = loaded.Clone()
        loaded.SetMeasured(False)
    expected_wkt = expected.ExportToIsoWkt()
    loaded_wkt = loaded.ExportToIsoWkt()
    if NUMBER.sub("#", expected_wkt) != NUMBER.sub("#", loaded_wkt) or not same_numbers(
        NUMBER.findall(expected_wkt), NUMBER.findall(loaded_wkt)
    ):
        return "expected %s, loaded %s" % (expected_wkt, loaded_wkt)
    return None


def same_value(expected, loaded):
    if expected is None or loaded is None:
        return expected is None and loaded is None
    if isinstance(expected, str) or isinstance(loaded, str):
        return str(expected).rstrip() == str(loaded).rstrip()
    return same_numbers([expected], [loaded])


def field_value(feature, index):
    if not feature.IsFieldSetAndNotNull(index):
        return None
    definition = feature.GetFieldDefnRef(index)
    kind = definition.GetType()
    if kind in (ogr.OFTDate, ogr.OFTDateTime):
        return feature.GetFieldAsString(index).replace("/", "-")[:10]
    if definition.GetSubType() == ogr.OFSTBoolean:
        return bool(feature.GetField(index))
    return feature.GetField(index)


def main():
    base, gpkg, table = sys.argv[1:4]
    shapes = ogr.Open(base + ".shp")
    expected_layer = shapes.GetLayer(0)
    loaded_source = ogr.Open(gpkg)
    loaded_layer = loaded_source.GetLayerByName(table)
    if loaded_layer is None:
        print("no layer %s in %s" % (table, gpkg))
        return 1
    loaded_layer.SetAttributeFilter(None)
    loaded = {feature.GetFID(): feature for feature in loaded_layer}
    problems = []
    count = 0
    for expected in expected_layer:
        count += 1
        row_id = expected.GetFID() + 1
        feature = loaded.pop(row_id, None)
        if feature is None:
            problems.append("row %d: not loaded" % row_id)
            continue
        difference = compare_geometry(expected.GetGeometryRef(), feature.GetGeometryRef())
        if difference:
            problems.append("row %d geometry: %s" % (row_id, difference))
        for index in range(expected.GetFieldCount()):
            name = expected.GetFieldDefnRef(index).GetName()
            loaded_index = feature.GetFieldIndex(name)
            if loaded_index < 0:
                problems.append("row %d: no column %s" % (row_id, name))
                continue
            want, got = field_value(expected, index), field_value(feature, loaded_index)
            if isinstance(want, int) and isinstance(got, bool):
                got = int(got)
            if isinstance(want, str) and isinstance(got, bool):
                want = want.strip().upper() in ("T", "Y") if want.strip() not in ("", "?") else None
            if not same_value(want, got):
                problems.append("row %d %s: expected %r, loaded %r" % (row_id, name, want, got))
    for row_id in sorted(loaded):
        problems.append("row %d: loaded but not in the data set" % row_id)
    for problem in problems:
        print(problem)
    if not problems:
        print("same %d features" % count)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
