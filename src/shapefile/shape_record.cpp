#include "shapefile/shape_record.hpp"

#include "base/messages.hpp"
#include "shapefile/byte_order.hpp"

namespace {

enum class ShapeFamily : std::uint8_t { null_shape, point, multipoint, poly };

// Where the M values of one shape type lie. For the single points the offset
// is fixed; for the others it is base + parts_width * P + points_width * N.
struct ShapeLayout {
  std::int32_t code;
  ShapeFamily family;
  bool has_m;
  std::int32_t base;          // offset with N = P = 0
  std::int32_t parts_width;   // bytes per part before the M values
  std::int32_t points_width;  // bytes per point before the M values
};

// clang-format off
// code  family                   has M  base  per part  per point
constexpr ShapeLayout kShapeLayouts[] = {
    {0,  ShapeFamily::null_shape,   false, 0,    0,        0},
    {1,  ShapeFamily::point,        false, 0,    0,        0},
    {3,  ShapeFamily::poly,         false, 0,    0,        0},
    {5,  ShapeFamily::poly,         false, 0,    0,        0},
    {8,  ShapeFamily::multipoint,   false, 0,    0,        0},
    {9,  ShapeFamily::point,        false, 0,    0,        0},
    {10, ShapeFamily::poly,         false, 0,    0,        0},
    {11, ShapeFamily::point,        true,  28,   0,        0},
    {13, ShapeFamily::poly,         true,  76,   4,        24},
    {15, ShapeFamily::poly,         true,  76,   4,        24},
    {18, ShapeFamily::multipoint,   true,  72,   0,        24},
    {19, ShapeFamily::poly,         false, 0,    0,        0},
    {20, ShapeFamily::multipoint,   false, 0,    0,        0},
    {21, ShapeFamily::point,        true,  20,   0,        0},
    {23, ShapeFamily::poly,         true,  60,   4,        16},
    {25, ShapeFamily::poly,         true,  60,   4,        16},
    {28, ShapeFamily::multipoint,   true,  56,   0,        16},
};
// clang-format on

const ShapeLayout* find_shape_layout(std::int32_t code) {
  for (const ShapeLayout& layout : kShapeLayouts) {
    if (layout.code == code) return &layout;
  }
  return nullptr;
}

const ShapeLayout& known_shape_layout(const unsigned char* record) {
  const std::int32_t code = shape_record_type(record);
  const ShapeLayout* layout = find_shape_layout(code);
  if (layout == nullptr) report_fatal("Unknown shape type(%d).", code);
  return *layout;
}

}  // namespace

std::int32_t shape_record_type(const unsigned char* record) {
  return load_le_int32(record);
}

std::int32_t shape_record_num_points(const unsigned char* record) {
  switch (known_shape_layout(record).family) {
    case ShapeFamily::multipoint:
      return load_le_int32(record + 36);
    case ShapeFamily::poly:
      return load_le_int32(record + 40);
    default:
      return 1;
  }
}

std::int32_t shape_record_num_parts(const unsigned char* record) {
  switch (known_shape_layout(record).family) {
    case ShapeFamily::multipoint:  // every point of a multipoint is a part
    case ShapeFamily::poly:
      return load_le_int32(record + 36);
    default:
      return 1;
  }
}

MeasureLocation shape_record_measures(const unsigned char* record) {
  const ShapeLayout& layout = known_shape_layout(record);
  if (!layout.has_m) return {};
  const std::int32_t points = shape_record_num_points(record);
  const std::int32_t parts = shape_record_num_parts(record);
  if (points < 0 || parts < 0) return {};
  return {layout.base + std::int64_t{layout.parts_width} * parts +
              std::int64_t{layout.points_width} * points,
          points};
}
