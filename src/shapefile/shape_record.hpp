// Accessors of one shape record's content, as it lies in the row loop's
// geometry buffer: little-endian numbers at offsets fixed by the shape type.
// The accessors read the record without changing it and keep no state; the
// caller owns the bytes.
#pragma once

#include <cstdint>

// Where a record's M values lie: `count` consecutive little-endian doubles
// from `offset` bytes after the record's first byte. An offset rather than a
// pointer, because a damaged record may place it far outside the buffer; the
// caller compares it with the content it read before touching anything.
struct MeasureLocation {
  std::int64_t offset = 0;  // of the first M value; 0 when count is 0
  std::int32_t count = 0;   // number of M values
};

// The int32 at offset 0.
std::int32_t shape_record_type(const unsigned char* record);

// Asked only of the point, multipoint, polyline and polygon types.
std::int32_t shape_record_num_points(const unsigned char* record);
std::int32_t shape_record_num_parts(const unsigned char* record);

// Count 0 for the types without M values, and also when the record's point
// or part count is negative. An unknown type ends the run with
// "Unknown shape type(%d).".
MeasureLocation shape_record_measures(const unsigned char* record);
