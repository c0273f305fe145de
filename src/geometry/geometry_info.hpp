// The two output forms of the spatial input and what the decoder reports
// about a geometry: shared by the decoder, its writers and the engines.
#pragma once

#include <cstdint>

enum class GeometryEncoding : std::uint8_t {
  geopackage,  // "GP" header with SRS id and envelope, then ISO WKB
  ewkb,        // PostGIS extended WKB with the SRID flag
};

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
