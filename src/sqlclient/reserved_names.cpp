#include "sqlclient/reserved_names.hpp"

#include "base/identifiers.hpp"
#include "sqlclient/connect_target.hpp"

namespace {

// A load drops, creates and registers its table by name: under one of these
// it would replace or shadow the catalogue that every engine keeps.
constexpr const char* kCatalogueNames[] = {
    "spatial_references*",  // the catalogue, and what its setup keeps beside it
    "geometry_columns",     // the catalogue; a view of it on some engines
};

}  // namespace

const char* reserved_table_name(const char* name) {
  if (const char* reserved = reserved_name_in(name, kCatalogueNames)) return reserved;
  for (const DbEngine* engine : registered_engines()) {
    if (const char* reserved = reserved_name_in(name, engine->reserved_table_names))
      return reserved;
  }
  return nullptr;
}
