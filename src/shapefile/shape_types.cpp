#include "shapefile/shape_types.hpp"

namespace {

// The M values of a single point lie at a fixed offset; those of the other
// types at m_base + m_per_part * parts + m_per_point * points.
// clang-format off
// code  kind                   Z      M      M base  per part  per point
constexpr ShapeTypeLayout kShapeTypes[] = {
    {0,  ShapeKind::null_shape, false, false, 0,      0,        0},
    {1,  ShapeKind::point,      false, false, 0,      0,        0},
    {3,  ShapeKind::polyline,   false, false, 0,      0,        0},
    {5,  ShapeKind::polygon,    false, false, 0,      0,        0},
    {8,  ShapeKind::multipoint, false, false, 0,      0,        0},
    {9,  ShapeKind::point,      true,  false, 0,      0,        0},
    {10, ShapeKind::polyline,   true,  false, 0,      0,        0},
    {11, ShapeKind::point,      true,  true,  28,     0,        0},
    {13, ShapeKind::polyline,   true,  true,  76,     4,        24},
    {15, ShapeKind::polygon,    true,  true,  76,     4,        24},
    {18, ShapeKind::multipoint, true,  true,  72,     0,        24},
    {19, ShapeKind::polygon,    true,  false, 0,      0,        0},
    {20, ShapeKind::multipoint, true,  false, 0,      0,        0},
    {21, ShapeKind::point,      false, true,  20,     0,        0},
    {23, ShapeKind::polyline,   false, true,  60,     4,        16},
    {25, ShapeKind::polygon,    false, true,  60,     4,        16},
    {28, ShapeKind::multipoint, false, true,  56,     0,        16},
};
// clang-format on

}  // namespace

const ShapeTypeLayout* find_shape_type(std::int32_t code) {
  for (const ShapeTypeLayout& type : kShapeTypes) {
    if (type.code == code) return &type;
  }
  return nullptr;
}
