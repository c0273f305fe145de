// Little-endian writers for the two geometry output forms: ISO WKB behind a
// GeoPackage binary header, and PostGIS extended WKB with its SRID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "geometry/geometry_info.hpp"
#include "shapefile/byte_order.hpp"

// Writes into storage that the caller has sized exactly beforehand.
struct WkbCursor {
  unsigned char* at;  // next byte to write
};

inline void put_byte(WkbCursor* cursor, unsigned char value) {
  *cursor->at++ = value;
}

inline void put_uint32(WkbCursor* cursor, std::uint32_t value) {
  store_le_int32(cursor->at, static_cast<std::int32_t>(value));
  cursor->at += 4;
}

inline void put_double(WkbCursor* cursor, double value) {
  store_le_double(cursor->at, value);
  cursor->at += 8;
}

// Copies `count` little-endian bytes as they are (coordinates come from the
// shape record in the byte order they go out in).
inline void put_raw(WkbCursor* cursor, const unsigned char* bytes, std::size_t count) {
  std::memcpy(cursor->at, bytes, count);
  cursor->at += count;
}

// The coordinate dimensions of one geometry.
struct WkbDims {
  bool z;  // Z values follow X and Y
  bool m;  // M values follow (after Z)
};

inline std::size_t point_bytes(WkbDims dims) {
  return 8 * (2 + dims.z + dims.m);
}

// Size of the byte order and type words, with the SRID of EWKB when `top`.
std::size_t wkb_head_bytes(GeometryEncoding encoding, bool top);

// Writes the byte order mark and the type word of a geometry of OGC base type
// `base` (1 point ... 6 multipolygon); for EWKB at the top level also the SRID.
void put_wkb_head(WkbCursor* cursor, GeometryEncoding encoding, int base, WkbDims dims, bool top,
                  std::int32_t srid);

// The GeoPackage binary header: magic, version 0, flags (little-endian, xy
// envelope, empty flag), SRS id and the envelope (all NaN when empty). A
// point goes without the envelope, which would only repeat its coordinates:
// 32 bytes of every row of a layer of points, as other writers leave them out.
std::size_t gpkg_header_bytes(const GeometryInfo& info);
void put_gpkg_header(WkbCursor* cursor, const GeometryInfo& info);
