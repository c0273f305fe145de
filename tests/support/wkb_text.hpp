// A strict reader of the decoder's output that prints it as WKT, so that
// tests compare geometries as text. Reads little-endian ISO WKB, EWKB (with
// "SRID=n;" in front) and GeoPackage blobs (the header skipped).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Shortest text that reads back as the same double ("1", "0.5", "nan").
std::string wkt_number(double value);

// The WKT of the geometry in `bytes`, or "invalid: ..." when the bytes are
// not exactly one well-formed geometry.
std::string wkb_to_wkt(const std::vector<unsigned char>& bytes);
std::string gpkg_blob_to_wkt(const std::vector<unsigned char>& blob);
