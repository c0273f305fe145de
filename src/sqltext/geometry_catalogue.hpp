// The spatial column's type, catalogue code and R-tree operator class by the
// shape type of the .shp file.
#pragma once

#include <cstdint>

// Ends the run with "UDT for shape type %i not defined." for an unsupported code.
const char* spatial_column_type(std::int32_t shape_type);
int geometry_type_code(std::int32_t shape_type);
const char* rtree_operator_class();
