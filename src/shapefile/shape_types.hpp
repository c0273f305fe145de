// The shape types the loader knows, one row per type code: what a record of
// the type carries, and where it keeps its M values. The reader of records,
// the measure floor and the geometry decoder all take a type from here.
#pragma once

#include <cstdint>

enum class ShapeKind : std::uint8_t { null_shape, point, multipoint, polyline, polygon };

struct ShapeTypeLayout {
  std::int32_t code;         // the int32 at offset 0 of every record
  ShapeKind kind;            // what the code stands for
  bool has_z;                // records carry Z values
  bool has_m;                // records carry M values
  std::int32_t m_base;       // offset of the first M value with no parts and no points
  std::int32_t m_per_part;   // bytes each part adds ahead of the M values
  std::int32_t m_per_point;  // bytes each point adds ahead of the M values
};

// The row of `code`, or nullptr for a code the loader does not know.
const ShapeTypeLayout* find_shape_type(std::int32_t code);
