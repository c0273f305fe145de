/*
 * Looks up what a shape type means to the database in one constant table. Both lookups by shape
 * type go through geometry_kind, so the column's type and its catalogue code come from the same
 * row and an unsupported code ends the run in either.
 */
#include "sqltext/geometry_catalogue.hpp"

#include "base/messages.hpp"

namespace {

struct GeometryKind {
  std::int32_t shape_type;  // code in the .shp header
  const char* column_type;  // SQL type of the spatial column
  int geometry_type;        // code of the geometry_columns catalogue
};

// Four shape types share each column type: 5, 15, 25 and 19 all give ST_MultiPolygon with code 11.
// A shape type may appear once, as the search stops at its first row.
constexpr GeometryKind kGeometryKinds[] = {
    // shape_type  column_type             geometry_type
    {1, "ST_Point", 1},
    {11, "ST_Point", 1},
    {21, "ST_Point", 1},
    {9, "ST_Point", 1},
    {3, "ST_MultiLineString", 9},
    {13, "ST_MultiLineString", 9},
    {23, "ST_MultiLineString", 9},
    {10, "ST_MultiLineString", 9},
    {5, "ST_MultiPolygon", 11},
    {15, "ST_MultiPolygon", 11},
    {25, "ST_MultiPolygon", 11},
    {19, "ST_MultiPolygon", 11},
    {8, "ST_MultiPoint", 7},
    {18, "ST_MultiPoint", 7},
    {28, "ST_MultiPoint", 7},
    {20, "ST_MultiPoint", 7},
};

const GeometryKind* find_geometry_kind(std::int32_t shape_type) {
  for (const GeometryKind& kind : kGeometryKinds)
    if (kind.shape_type == shape_type) return &kind;
  return nullptr;
}

const GeometryKind& geometry_kind(std::int32_t shape_type) {
  const GeometryKind* kind = find_geometry_kind(shape_type);
  // report_fatal must not return, because the next line dereferences the pointer. Shape type 0,
  // for example, has no row and ends here.
  if (kind == nullptr) report_fatal("UDT for shape type %i not defined.", shape_type);
  return *kind;
}

}  // namespace

const char* spatial_column_type(std::int32_t shape_type) {
  return geometry_kind(shape_type).column_type;
}

int geometry_type_code(std::int32_t shape_type) {
  return geometry_kind(shape_type).geometry_type;
}

const char* rtree_operator_class() {
  return "ST_Geometry_ops";
}
