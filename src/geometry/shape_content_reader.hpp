// Bounds-checked view of one shape record's content (the bytes after the
// record header of the .shp file): the type, its counts and where each array
// lies. Nothing is copied; the arrays stay little-endian bytes in the caller's
// buffer, which may start at any address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "shapefile/byte_order.hpp"
#include "shapefile/shape_types.hpp"

struct ShapeContent {
  std::int32_t type = 0;                       // the type code at offset 0
  ShapeKind kind = ShapeKind::null_shape;      // what the type code stands for
  bool has_z = false;                          // the type carries Z values
  bool has_m = false;                          // the type carries M values
  std::uint32_t num_parts = 0;                 // polylines and polygons; 0 otherwise
  std::uint32_t num_points = 0;                // 1 for a point
  const unsigned char* part_starts = nullptr;  // num_parts int32, checked
  const unsigned char* xy = nullptr;           // num_points pairs of doubles
  const unsigned char* z = nullptr;            // num_points doubles, when has_z
  const unsigned char* m = nullptr;            // num_points doubles, when has_m
};

// The start index of part `part` (already checked by read_shape_content).
inline std::uint32_t part_start(const ShapeContent& shape, std::uint32_t part) {
  return static_cast<std::uint32_t>(load_le_int32(shape.part_starts + 4 * std::size_t{part}));
}
// One past the last point of part `part`.
inline std::uint32_t part_end(const ShapeContent& shape, std::uint32_t part) {
  return part + 1 < shape.num_parts ? part_start(shape, part + 1) : shape.num_points;
}

// Puts the formatted message into `error` and returns false: how the decoder
// refuses a record.
[[gnu::format(printf, 2, 3)]] bool refuse_record(std::string* error, const char* format, ...);

// Reads the type and counts of the `length` content bytes at `content` into
// `shape`, checking that every array they imply lies inside the content and
// that the part start indexes begin at 0, never decrease and stay below the
// number of points. A content longer than its arrays is accepted (the bytes
// after them are not read). Returns false with a message in `error` when the
// content cannot be read that way, the type is unknown included.
bool read_shape_content(const unsigned char* content, std::size_t length, ShapeContent* shape,
                        std::string* error);
