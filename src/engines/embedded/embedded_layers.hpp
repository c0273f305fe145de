// The spatial columns of a GeoPackage: registering one in mapfeed's catalogue
// and in the gpkg_* tables, and removing it again.
#pragma once

#include <cstdint>
#include <string>

namespace embedded {

struct GpConnection;

struct LayerRegistration {
  std::string catalog;     // f_table_catalog
  std::string schema;      // f_table_schema (the keyword USER resolved)
  std::string table;       // f_table_name
  std::string column;      // f_geometry_column
  std::int32_t type_code;  // geometry_type: 1, 7, 9, 11
  std::int32_t srid;
};

// The GeoPackage type name of a catalogue geometry_type code.
const char* geometry_type_name(std::int32_t type_code);

// Each runs as one unit and returns false after raising an error.
bool register_layer(GpConnection& gp, const LayerRegistration& layer);
// The catalogue rows of the table, its gpkg_* rows and its R-tree.
bool unregister_layer(GpConnection& gp, const std::string& table);
// The gpkg_* rows and R-tree of a table that is being dropped.
bool drop_layer_bookkeeping(GpConnection& gp, const std::string& table);

}  // namespace embedded
