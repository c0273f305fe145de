/*
 * Converts a binary shape record into WKB, for GeoPackage or PostGIS. The payload's prefix is
 * checked, the rest is parsed into a ShapeContent, and the facts about the geometry go into
 * GeometryInfo before a writer for the shape's kind runs. Each writer computes the exact output
 * size first, has the buffer sized once, and then fills it through a cursor, so its size formula
 * and its put calls must be changed together. Polygons first pass through ring assembly, which
 * works in the caller's scratch. A refused record gives false and a message.
 */
#include "geometry/geometry_payload.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "geometry/payload_prefix.hpp"
#include "geometry/ring_assembly.hpp"
#include "geometry/shape_content_reader.hpp"
#include "geometry/wkb_writer.hpp"

// Outlives a single call so that the ring buffers can be reused from record to record. Decoding
// writes to it without a lock, so two threads must not share one.
struct GeometryScratch {
  RingScratch rings;  // polygon assembly
};

// The caller owns the result and releases it with free_geometry_scratch.
GeometryScratch* make_geometry_scratch() {
  return new GeometryScratch;
}

// A null pointer is allowed, as delete ignores it.
void free_geometry_scratch(GeometryScratch* scratch) {
  delete scratch;
}

namespace {

// The x/y extent of the record's points (its stored bounding box is not
// trusted). NaN coordinates are passed over.
void measure_envelope(const ShapeContent& shape, GeometryInfo* info) {
  // Starting from the infinities lets the first real coordinate replace both bounds.
  double min_x = std::numeric_limits<double>::infinity(), min_y = min_x;
  double max_x = -min_x, max_y = -min_x;
  for (std::uint32_t i = 0; i < shape.num_points; ++i) {
    double x = load_le_double(shape.xy + 16 * std::size_t{i});
    double y = load_le_double(shape.xy + 16 * std::size_t{i} + 8);
    // The argument order matters: std::min and std::max return their first argument when a
    // comparison with NaN is false, so the running bound stays. Swapped, a NaN would replace it.
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
  }
  // Also true for a record without points. One axis of nothing but NaN is enough to make all four
  // bounds NaN.
  if (min_x > max_x || min_y > max_y)  // nothing but NaN
    min_x = min_y = max_x = max_y = std::numeric_limits<double>::quiet_NaN();
  info->min_x = min_x, info->min_y = min_y, info->max_x = max_x, info->max_y = max_y;
}

// One vertex: X and Y, then Z and M as the record has them.
void put_vertex(WkbCursor* cursor, const ShapeContent& shape, std::uint32_t i, WkbDims dims) {
  // X and Y are interleaved while Z and M have arrays of their own, so vertex 5 starts at byte 80
  // of xy but at byte 40 of z and m. The index is widened before multiplying, so that a large one
  // does not wrap in 32 bits.
  put_raw(cursor, shape.xy + 16 * std::size_t{i}, 16);
  if (dims.z) put_raw(cursor, shape.z + 8 * std::size_t{i}, 8);
  if (dims.m) put_raw(cursor, shape.m + 8 * std::size_t{i}, 8);
}

// Sizes `out` for `body` bytes of geometry (and the GeoPackage header), writes
// the header and returns the cursor at the geometry's first byte.
WkbCursor start_output(std::vector<unsigned char>* out, std::size_t body, GeometryEncoding encoding,
                       const GeometryInfo& info) {
  // The header's size and content depend on `info`, so a writer must set the type and the empty
  // flag before it calls this.
  std::size_t header = encoding == GeometryEncoding::geopackage ? gpkg_header_bytes(info) : 0;
  out->resize(header + body);
  // The cursor points into the vector's storage; resizing `out` while writing would leave it
  // dangling.
  WkbCursor cursor{out->data()};
  if (encoding == GeometryEncoding::geopackage) put_gpkg_header(&cursor, info);
  return cursor;
}

void write_point(const ShapeContent& shape, GeometryEncoding encoding, GeometryInfo* info,
                 std::vector<unsigned char>* out) {
  // Replaces the empty flag that decode_payload derived from the point count, and does so before
  // start_output reads it.
  WkbDims dims{shape.has_z, shape.has_m};
  info->wkb_type = wkb_point;
  // A point of NaN coordinates is how WKB spells an empty point.
  info->is_empty = std::isnan(load_le_double(shape.xy)) && std::isnan(load_le_double(shape.xy + 8));
  WkbCursor cursor =
      start_output(out, wkb_head_bytes(encoding, true) + point_bytes(dims), encoding, *info);
  put_wkb_head(&cursor, encoding, wkb_point, dims, true, info->srid);
  put_vertex(&cursor, shape, 0, dims);
}

void write_multipoint(const ShapeContent& shape, GeometryEncoding encoding, GeometryInfo* info,
                      std::vector<unsigned char>* out) {
  WkbDims dims{shape.has_z, shape.has_m};
  info->wkb_type = wkb_multipoint;
  // Each member point carries its own WKB head. In ISO form a member with X and Y alone takes 5 +
  // 16 = 21 bytes, so three points need 5 + 4 + 3 * 21 = 72.
  std::size_t member = wkb_head_bytes(encoding, false) + point_bytes(dims);
  WkbCursor cursor = start_output(
      out, wkb_head_bytes(encoding, true) + 4 + shape.num_points * member, encoding, *info);
  put_wkb_head(&cursor, encoding, wkb_multipoint, dims, true, info->srid);
  put_uint32(&cursor, shape.num_points);
  for (std::uint32_t i = 0; i < shape.num_points; ++i) {
    // Members are written with false and SRID 0; the outermost head alone gets the payload's SRID.
    put_wkb_head(&cursor, encoding, wkb_point, dims, false, 0);
    put_vertex(&cursor, shape, i, dims);
  }
}

bool write_multilinestring(const ShapeContent& shape, GeometryEncoding encoding, GeometryInfo* info,
                           std::vector<unsigned char>* out, std::string* error) {
  // All parts are checked before the output is sized, so a refusal leaves `out` empty.
  for (std::uint32_t part = 0; part < shape.num_parts; ++part) {
    std::uint32_t count = part_end(shape, part) - part_start(shape, part);
    if (count < 2)
      return refuse_record(error, "part %u of the polyline has %u point%s, a line needs at least 2",
                           part + 1, count, count == 1 ? "" : "s");
  }
  WkbDims dims{shape.has_z, shape.has_m};
  info->wkb_type = wkb_multilinestring;
  // Outer head and line count, then a head and a point count for each part, then all the vertices.
  // Two lines with five XY points in all take 5 + 4 + 2 * 9 + 5 * 16 = 107 bytes in ISO form.
  std::size_t body = wkb_head_bytes(encoding, true) + 4 +
                     shape.num_parts * (wkb_head_bytes(encoding, false) + 4) +
                     shape.num_points * point_bytes(dims);
  WkbCursor cursor = start_output(out, body, encoding, *info);
  put_wkb_head(&cursor, encoding, wkb_multilinestring, dims, true, info->srid);
  put_uint32(&cursor, shape.num_parts);
  for (std::uint32_t part = 0; part < shape.num_parts; ++part) {
    std::uint32_t start = part_start(shape, part), end = part_end(shape, part);
    put_wkb_head(&cursor, encoding, wkb_linestring, dims, false, 0);
    put_uint32(&cursor, end - start);
    for (std::uint32_t i = start; i < end; ++i) put_vertex(&cursor, shape, i, dims);
  }
  return true;
}

// Fills scratch->rings from the record, refusing a ring that has fewer than
// 4 points once closed, and counts in `closing` the closing points that the
// output adds. The points go to scratch->xy only when there are rings to nest.
bool read_rings(const ShapeContent& shape, RingScratch* scratch, std::uint32_t* closing,
                std::string* error) {
  scratch->rings.resize(shape.num_parts);
  *closing = 0;
  for (std::uint32_t part = 0; part < shape.num_parts; ++part) {
    RingSpan& ring = scratch->rings[part];
    ring.start = part_start(shape, part);
    ring.count = part_end(shape, part) - ring.start;
    ring.closed = false;
    // A lone point would equal itself and pass for a closed ring.
    if (ring.count > 1) {
      const unsigned char* first = shape.xy + 16 * std::size_t{ring.start};
      const unsigned char* last = first + 16 * (std::size_t{ring.count} - 1);
      // Compared as numbers, in X and Y only: 0.0 matches -0.0, and a ring that starts with NaN
      // counts as open.
      ring.closed = load_le_double(first) == load_le_double(last) &&
                    load_le_double(first + 8) == load_le_double(last + 8);
    }
    // An open ring gains one point, so three distinct corners pass as 4, while a closed ring of
    // three points is refused.
    std::uint32_t closed_count = ring.count + !ring.closed;
    if (closed_count < 4)
      return refuse_record(error,
                           "ring %u of the polygon has %u point%s once closed, a ring needs 4",
                           part + 1, closed_count, closed_count == 1 ? "" : "s");
    *closing += !ring.closed;
  }
  if (shape.num_parts > 1) {
    // Two doubles for each point; the loop index counts single doubles, hence the step of 8 bytes.
    scratch->xy.resize(2 * std::size_t{shape.num_points});
    for (std::size_t i = 0; i < scratch->xy.size(); ++i)
      scratch->xy[i] = load_le_double(shape.xy + 8 * i);
  }
  return true;
}

bool write_multipolygon(const ShapeContent& shape, GeometryEncoding encoding, GeometryInfo* info,
                        RingScratch* scratch, std::vector<unsigned char>* out, std::string* error) {
  std::uint32_t closing = 0;
  if (!read_rings(shape, scratch, &closing, error)) return false;
  // Needs the rings just read, and yields the polygon sizes and ring order used from here on.
  assemble_rings(scratch);

  WkbDims dims{shape.has_z, shape.has_m};
  info->wkb_type = wkb_multipolygon;
  // Each ring has a 4-byte point count, and the added closing points are included. One open XY
  // triangle in ISO form takes 9 + 9 + 4 + 4 * 16 = 86 bytes.
  std::size_t body = wkb_head_bytes(encoding, true) + 4 +
                     scratch->polygon_sizes.size() * (wkb_head_bytes(encoding, false) + 4) +
                     shape.num_parts * std::size_t{4} +
                     (std::size_t{shape.num_points} + closing) * point_bytes(dims);
  WkbCursor cursor = start_output(out, body, encoding, *info);
  put_wkb_head(&cursor, encoding, wkb_multipolygon, dims, true, info->srid);
  put_uint32(&cursor, static_cast<std::uint32_t>(scratch->polygon_sizes.size()));
  // Runs on across polygons without a reset: with sizes 2, 1 and order 0, 2, 1, the first polygon
  // takes rings 0 and 2, the second ring 1.
  const std::uint32_t* ring_index = scratch->output_rings.data();
  for (std::uint32_t rings_in_polygon : scratch->polygon_sizes) {
    put_wkb_head(&cursor, encoding, wkb_polygon, dims, false, 0);
    put_uint32(&cursor, rings_in_polygon);
    for (std::uint32_t k = 0; k < rings_in_polygon; ++k) {
      const RingSpan& ring = scratch->rings[*ring_index++];
      put_uint32(&cursor, ring.count + !ring.closed);
      for (std::uint32_t i = ring.start; i < ring.start + ring.count; ++i)
        put_vertex(&cursor, shape, i, dims);
      // Repeats the first vertex with its Z and M, matching the count written above.
      if (!ring.closed) put_vertex(&cursor, shape, ring.start, dims);
    }
  }
  return true;
}

bool decode_payload(const unsigned char* payload, std::size_t length, GeometryEncoding encoding,
                    GeometryScratch* scratch, std::vector<unsigned char>* out, GeometryInfo* info,
                    std::string* error) {
  // Output and info are reset first, so nothing of the previous record survives a refusal.
  out->clear();
  *info = GeometryInfo{};
  // Must precede the reads of the prefix and the subtraction below, which would wrap for a shorter
  // payload.
  if (length < kPayloadPrefixBytes)
    return refuse_record(error, "geometry payload of %zu bytes is too short", length);
  std::int32_t format = load_le_int32(payload);
  if (format != kPayloadFormatWord)
    return refuse_record(error, "geometry payload has format word 0x%X, not 0x40000",
                         static_cast<unsigned>(format));
  info->srid = load_le_int32(payload + 4);

  ShapeContent shape;
  if (!read_shape_content(payload + kPayloadPrefixBytes, length - kPayloadPrefixBytes, &shape,
                          error))
    return false;
  info->has_z = shape.has_z;
  info->has_m = shape.has_m;
  // Success with an empty `out`: the caller has to look at is_null before using the bytes.
  if (shape.kind == ShapeKind::null_shape) {
    info->is_null = true;
    return true;
  }
  // Comes before the writers because the GeoPackage header they start with takes its envelope from
  // `info`.
  measure_envelope(shape, info);
  info->is_empty = shape.num_points == 0;
  switch (shape.kind) {
    case ShapeKind::point:
      write_point(shape, encoding, info, out);
      return true;
    case ShapeKind::multipoint:
      write_multipoint(shape, encoding, info, out);
      return true;
    case ShapeKind::polyline:
      return write_multilinestring(shape, encoding, info, out, error);
    case ShapeKind::polygon:
      return write_multipolygon(shape, encoding, info, &scratch->rings, out, error);
    // Already handled above; the case completes the switch.
    case ShapeKind::null_shape:
      break;
  }
  return true;
}

}  // namespace

// A record of many points needs several copies of them in memory at once.
// When they do not fit, the record is refused like a bad one, its memory is
// given back, and the load goes on with the next row.
bool decode_geometry_payload(const unsigned char* payload, std::size_t length,
                             GeometryEncoding encoding, GeometryScratch* scratch,
                             std::vector<unsigned char>* out, GeometryInfo* info,
                             std::string* error) {
  try {
    return decode_payload(payload, length, encoding, scratch, out, info, error);
  } catch (const std::bad_alloc&) {
    // The swap frees the storage, where clear() would keep its capacity.
    std::vector<unsigned char>().swap(*out);
    scratch->rings = RingScratch{};
    return refuse_record(error, "not enough memory to decode a geometry payload of %zu bytes",
                         length);
  }
}
