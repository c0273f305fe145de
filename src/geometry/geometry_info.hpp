// The two output forms of the spatial input and what the decoder reports
// about a geometry: shared by the decoder, its writers and the engines.
#pragma once

#include <cstdint>

enum class GeometryEncoding : std::uint8_t {
  geopackage,  // "GP" header with SRS id and envelope (none for a point), then ISO WKB
  ewkb,        // PostGIS extended WKB with the SRID flag
};

// OGC base geometry types.
constexpr int wkb_point = 1;
constexpr int wkb_linestring = 2;
constexpr int wkb_polygon = 3;
constexpr int wkb_multipoint = 4;
constexpr int wkb_multilinestring = 5;
constexpr int wkb_multipolygon = 6;

// What the decoder found, for the engines' bookkeeping (column type, Z/M
// flags, layer extent).
struct GeometryInfo {
  bool is_null = false;   // a null shape: the column gets SQL NULL, no bytes
  std::int32_t srid = 0;  // from the payload
  int wkb_type = 0;       // 1 point, 4 multipoint, 5 multilinestring, 6 multipolygon
  bool has_z = false;
  bool has_m = false;
  bool is_empty = false;                              // no points at all
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;  // envelope, when not empty
};
