/*
 * Finds counts and M values inside a raw shape record by looking its type code up in the layout
 * table. No length is passed in, so the caller must supply enough bytes for the counts: 44 for a
 * polyline or polygon, 40 for a multipoint.
 */
#include "shapefile/shape_record.hpp"

#include "base/messages.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/shape_types.hpp"

namespace {

const ShapeTypeLayout& known_shape_layout(const unsigned char* record) {
  const std::int32_t code = shape_record_type(record);
  const ShapeTypeLayout* layout = find_shape_type(code);
  if (layout == nullptr) report_fatal("Unknown shape type(%d).", code);
  return *layout;
}

}  // namespace

std::int32_t shape_record_type(const unsigned char* record) {
  return load_le_int32(record);
}

std::int32_t shape_record_num_points(const unsigned char* record) {
  switch (known_shape_layout(record).kind) {
    case ShapeKind::multipoint:
      // A multipoint has no part count, so its point count lies at 36, where polylines and
      // polygons keep their part count.
      return load_le_int32(record + 36);
    case ShapeKind::polyline:
    case ShapeKind::polygon:
      return load_le_int32(record + 40);
    default:
      return 1;
  }
}

std::int32_t shape_record_num_parts(const unsigned char* record) {
  switch (known_shape_layout(record).kind) {
    case ShapeKind::multipoint:  // every point of a multipoint is a part
    case ShapeKind::polyline:
    case ShapeKind::polygon:
      return load_le_int32(record + 36);
    default:
      return 1;
  }
}

MeasureLocation shape_record_measures(const unsigned char* record) {
  const ShapeTypeLayout& layout = known_shape_layout(record);
  if (!layout.has_m) return {};
  const std::int32_t points = shape_record_num_points(record);
  const std::int32_t parts = shape_record_num_parts(record);
  if (points < 0 || parts < 0) return {};
  // Widened to 64 bits before multiplying, since a damaged count could overflow 32. Type 23 with 2
  // parts and 10 points gives 60 + 8 + 160 = 228.
  return {layout.m_base + std::int64_t{layout.m_per_part} * parts +
              std::int64_t{layout.m_per_point} * points,
          points};
}
