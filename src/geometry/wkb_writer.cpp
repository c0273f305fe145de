/*
 * Writes what precedes the coordinates: the WKB head of a geometry and the GeoPackage blob header.
 * The SRID goes into the top EWKB head, but into the blob header for GeoPackage. Each writer has a
 * size function resting on the same conditions, so the two must change together.
 */
#include "geometry/wkb_writer.hpp"

#include <limits>

namespace {

constexpr std::uint32_t ewkb_z_flag = 0x80000000u;
constexpr std::uint32_t ewkb_m_flag = 0x40000000u;
constexpr std::uint32_t ewkb_srid_flag = 0x20000000u;

// GeoPackage header flags: bit 0 byte order, bits 1-3 envelope contents,
// bit 4 empty geometry.
constexpr unsigned char gpkg_little_endian = 0x01;
constexpr unsigned char gpkg_envelope_xy = 0x01 << 1;
constexpr unsigned char gpkg_empty = 0x01 << 4;

}  // namespace

std::size_t wkb_head_bytes(GeometryEncoding encoding, bool top) {
  return 5 + (encoding == GeometryEncoding::ewkb && top ? 4 : 0);
}

void put_wkb_head(WkbCursor* cursor, GeometryEncoding encoding, int base, WkbDims dims, bool top,
                  std::int32_t srid) {
  put_byte(cursor, 1);  // little-endian
  auto type = static_cast<std::uint32_t>(base);
  if (encoding == GeometryEncoding::geopackage) {
    // Dimensions add thousands here: base 3 with Z and M becomes 3003.
    put_uint32(cursor, type + (dims.z ? 1000 : 0) + (dims.m ? 2000 : 0));
    return;
  }
  // EWKB sets high bits instead: base 3 with Z at the top gives 0xA0000003, and the SRID flag
  // announces the extra word.
  type |= (dims.z ? ewkb_z_flag : 0) | (dims.m ? ewkb_m_flag : 0) | (top ? ewkb_srid_flag : 0);
  put_uint32(cursor, type);
  if (top) put_uint32(cursor, static_cast<std::uint32_t>(srid));
}

namespace {

bool gpkg_has_envelope(const GeometryInfo& info) {
  return info.wkb_type != wkb_point;
}

}  // namespace

std::size_t gpkg_header_bytes(const GeometryInfo& info) {
  return 8 + (gpkg_has_envelope(info) ? 32 : 0);
}

void put_gpkg_header(WkbCursor* cursor, const GeometryInfo& info) {
  const bool envelope = gpkg_has_envelope(info);
  put_byte(cursor, 'G');
  put_byte(cursor, 'P');
  put_byte(cursor, 0);  // version 1
  put_byte(cursor, gpkg_little_endian | (envelope ? gpkg_envelope_xy : 0) |
                       (info.is_empty ? gpkg_empty : 0));
  put_uint32(cursor, static_cast<std::uint32_t>(info.srid));
  if (!envelope) return;
  // Without points there are no bounds; four NaNs still fill the 32 bytes that gpkg_header_bytes
  // counts.
  if (info.is_empty) {
    for (int i = 0; i < 4; ++i) put_double(cursor, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  // Ordered by axis, not by corner: both x bounds precede y.
  put_double(cursor, info.min_x);
  put_double(cursor, info.max_x);
  put_double(cursor, info.min_y);
  put_double(cursor, info.max_y);
}
