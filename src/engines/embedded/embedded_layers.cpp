// Layers: the registration of spatial columns and the running extent and
// Z/M flags that the rows keep up to date.
#include "engines/embedded/embedded_layers.hpp"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "engines/embedded/embedded_state.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace embedded {

namespace {

// One pair of the lookup table below; geometry_type_name answers GEOMETRY for a code that has no
// pair.
struct GeometryTypeName {
  std::int32_t code;  // geometry_type of the catalogue
  const char* name;   // GeoPackage geometry type name
};

constexpr GeometryTypeName kGeometryTypeNames[] = {
    {1, "POINT"},
    {7, "MULTIPOINT"},
    {9, "MULTILINESTRING"},
    {11, "MULTIPOLYGON"},
};

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the string may change or go before the
// statement is stepped.
bool bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

// Runs one statement with texts and integers bound in order ("t" text, "i"
// integer); false after raising its error.
bool run_bound(GpConnection& gp, const char* sql, const char* kinds, const std::string* texts,
               const std::int64_t* integers) {
  sqlite3_stmt* statement = gp_prepare_sql(gp, sql);
  if (statement == nullptr) return false;
  int text_at = 0;
  int integer_at = 0;
  // A letter's place gives the parameter number, while texts and integers are counted apart: with
  // "ttii", parameter 3 takes integers[0] and parameter 4 integers[1]. Each array must hold a
  // value for every letter of its kind; an array whose letter does not occur may be nullptr.
  for (int i = 0; kinds[i] != '\0'; ++i) {
    if (kinds[i] == 't') {
      bind_text(statement, i + 1, texts[text_at++]);
    } else {
      sqlite3_bind_int64(statement, i + 1, integers[integer_at++]);
    }
  }
  bool ok = gp_step_done(gp, statement);
  sqlite3_finalize(statement);
  return ok;
}

// Refuses an SRID that has no row in spatial_references, with the SQLSTATE of a foreign key
// violation.
bool require_spatial_reference(GpConnection& gp, std::int32_t srid) {
  sqlite3_stmt* query = gp_prepare_sql(gp, "SELECT 1 FROM spatial_references WHERE srid = ?1");
  if (query == nullptr) return false;
  sqlite3_bind_int(query, 1, srid);
  bool found = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  if (!found) {
    diag_raise(kSqlConstraint, "23503", "spatial reference %d is not in spatial_references",
               static_cast<int>(srid));
  }
  return found;
}

bool require_column(GpConnection& gp, const std::string& table, const std::string& column) {
  sqlite3_stmt* query =
      gp_prepare_sql(gp, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
  if (query == nullptr) return false;
  bind_text(query, 1, table);
  bind_text(query, 2, column);
  bool found = sqlite3_step(query) == SQLITE_ROW;
  sqlite3_finalize(query);
  if (!found) {
    diag_raise(kSqlColumnNotFound, "42S22", "table %s has no column named %s", table.c_str(),
               column.c_str());
  }
  return found;
}

// Runs inside gp_atomically, with the LayerRegistration as its context. It must not be called
// bare: a step that fails returns false and leaves the rows of the earlier steps for the enclosing
// unit to undo.
bool register_body(GpConnection& gp, const void* context) {
  const auto& layer = *static_cast<const LayerRegistration*>(context);
  const std::string catalogue_texts[] = {layer.catalog, layer.schema, layer.table, layer.column};
  const std::int64_t catalogue_numbers[] = {layer.type_code, layer.srid};
  if (!run_bound(gp,
                 "INSERT INTO geometry_columns (f_table_catalog, f_table_schema, f_table_name, "
                 "f_geometry_column, geometry_type, srid) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                 "ttttii", catalogue_texts, catalogue_numbers)) {
    return false;
  }
  // The catalogue row is already in at this point, so a table, column or SRID that does not exist
  // is reported only after that insert has passed.
  if (!require_table(gp, layer.table) || !require_column(gp, layer.table, layer.column) ||
      !require_spatial_reference(gp, layer.srid)) {
    return false;
  }
  // The coalesces fill in for nulls: SRID 4326 with no description, auth_name or auth_srid gets
  // the name 'SRID 4326', the organization 'NONE' and the organization id 4326.
  const std::int64_t srid[] = {layer.srid};
  // The GeoPackage's own row of the SRID wins: the mandatory rows stay as
  // the GeoPackage defines them.
  if (!run_bound(
          gp,
          "INSERT OR IGNORE INTO gpkg_spatial_ref_sys (srs_name, srs_id, organization, "
          "organization_coordsys_id, definition, description) "
          "SELECT coalesce(description, 'SRID ' || srid), srid, coalesce(auth_name, 'NONE'), "
          "coalesce(auth_srid, srid), srtext, description FROM spatial_references "
          "WHERE srid = ?1",
          "i", nullptr, srid)) {
    return false;
  }
  // The SQL uses ?1 twice, so the one text serves as both table_name and identifier. The number is
  // used again below as the srs_id of gpkg_geometry_columns.
  const std::string contents_texts[] = {layer.table};
  const std::int64_t contents_numbers[] = {layer.srid};
  // The time is given, not left to the column's default: the file may come
  // from a writer whose table has none.
  if (!run_bound(gp,
                 "INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id, "
                 "last_change) VALUES (?1, 'features', ?1, ?2, "
                 "strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))",
                 "ti", contents_texts, contents_numbers)) {
    return false;
  }
  // z and m start at 0 and the extent is left out; load_layers reads that pair as "no rows seen
  // yet", and write_layer_changes stores the real values once rows have gone in.
  const std::string columns_texts[] = {layer.table, layer.column,
                                       geometry_type_name(layer.type_code)};
  return run_bound(gp,
                   "INSERT INTO gpkg_geometry_columns (table_name, column_name, "
                   "geometry_type_name, srs_id, z, m) VALUES (?1, ?2, ?3, ?4, 0, 0)",
                   "ttti", columns_texts, contents_numbers);
}

// The gpkg_* rows and the R-tree of a table, the catalogue rows kept.
bool drop_bookkeeping_body(GpConnection& gp, const void* context) {
  // Opens no unit of its own: unregister_body runs it within one, drop_layer_bookkeeping in
  // whatever transaction its caller has.
  const auto& table = *static_cast<const std::string*>(context);
  sqlite3_stmt* rtrees =
      gp_prepare_sql(gp,
                     "SELECT column_name FROM gpkg_extensions WHERE table_name = ?1 COLLATE NOCASE "
                     "AND extension_name = 'gpkg_rtree_index'");
  if (rtrees == nullptr) return false;
  bind_text(rtrees, 1, table);
  // The names are collected and the query finalized before anything is dropped, because SQLite
  // refuses to drop a table while a SELECT is still running on the same connection.
  std::vector<std::string> columns;
  while (sqlite3_step(rtrees) == SQLITE_ROW) {
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rtrees, 0)));
  }
  sqlite3_finalize(rtrees);
  for (const std::string& column : columns) {
    if (!drop_rtree_index(gp, table, column)) return false;
  }
  const std::string texts[] = {table};
  // Another writer's feature count of the table would outlive it and then
  // be read as the count of the table made in its place.
  bool counted = false;
  // The table is not part of the GeoPackage standard, so its presence is looked up first; a DELETE
  // on a missing table would fail to prepare and stop the whole removal.
  if (!find_table(gp, "gpkg_ogr_contents", &counted) ||
      (counted &&
       !run_bound(gp, "DELETE FROM gpkg_ogr_contents WHERE table_name = ?1 COLLATE NOCASE", "t",
                  texts, nullptr))) {
    return false;
  }
  // In the GeoPackage standard gpkg_geometry_columns refers to gpkg_contents by foreign key, so
  // the referring row goes first.
  return run_bound(gp, "DELETE FROM gpkg_extensions WHERE table_name = ?1 COLLATE NOCASE", "t",
                   texts, nullptr) &&
         run_bound(gp, "DELETE FROM gpkg_geometry_columns WHERE table_name = ?1 COLLATE NOCASE",
                   "t", texts, nullptr) &&
         run_bound(gp, "DELETE FROM gpkg_contents WHERE table_name = ?1 COLLATE NOCASE", "t", texts,
                   nullptr);
}

bool unregister_body(GpConnection& gp, const void* context) {
  const auto& table = *static_cast<const std::string*>(context);
  const std::string texts[] = {table};
  return drop_bookkeeping_body(gp, context) &&
         run_bound(gp, "DELETE FROM geometry_columns WHERE f_table_name = ?1", "t", texts, nullptr);
}

// A flag of 0 on a column that holds geometries says they all lack the
// dimension; on an empty column it says nothing yet.
DimensionUse stored_use(int flag, bool has_rows) {
  // Flag 1 gives with only, 2 gives both, 0 gives without only if there are rows and neither if
  // there are none. A later row that differs then turns 1 or 0 into 2 through note_use and
  // flag_of.
  return {flag == 1 || flag == 2, flag == 2 || (flag == 0 && has_rows)};
}

// Back to the stored flag: 2 for mixed, 1 for all with, 0 for all without. Nothing seen is 0 as
// well; on reading, the extent tells those two apart.
std::int64_t flag_of(const DimensionUse& use) {
  if (use.with && use.without) return 2;
  return use.with ? 1 : 0;
}

// Only the first geometry of its kind sets dirty, so a long run of like rows does not ask for
// further writes.
void note_use(DimensionUse& use, bool has, bool& dirty) {
  bool& seen = has ? use.with : use.without;
  if (!seen) seen = dirty = true;
}

// An envelope with a NaN bound (a point whose Y is not a number) says nothing
// about where the rows lie: merged, it would turn the layer's extent to NaN.
bool has_envelope(const GeometryInfo& info) {
  return !info.is_empty && !std::isnan(info.min_x) && !std::isnan(info.min_y) &&
         !std::isnan(info.max_x) && !std::isnan(info.max_y);
}

void load_layers(GpConnection& gp) {
  gp.layers.clear();
  // Set before the query is prepared, so a failure is remembered as "no layers" and find_layer
  // does not try again at each call; forget_layers allows the next attempt.
  gp.layers_loaded = true;
  sqlite3_stmt* query = gp_prepare_sql(
      gp,
      "SELECT g.table_name, g.column_name, g.geometry_type_name, g.srs_id, g.z, g.m, "
      "c.min_x, c.min_y, c.max_x, c.max_y FROM gpkg_geometry_columns g "
      "JOIN gpkg_contents c ON c.table_name = g.table_name");
  if (query == nullptr) {
    diag_clear();  // a layer that cannot be read is simply not known
    return;
  }
  while (sqlite3_step(query) == SQLITE_ROW) {
    GpLayer layer;
    layer.table = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    layer.column = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    layer.type_name = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
    layer.srid = sqlite3_column_int(query, 3);
    // min_x alone decides, since write_layer_changes stores the four bounds together or all as
    // NULL. It has to be known before the two flags, for which it stands in as the sign that the
    // column holds geometries.
    layer.has_extent = sqlite3_column_type(query, 6) != SQLITE_NULL;
    layer.z = stored_use(sqlite3_column_int(query, 4), layer.has_extent);
    layer.m = stored_use(sqlite3_column_int(query, 5), layer.has_extent);
    if (layer.has_extent) {
      layer.min_x = sqlite3_column_double(query, 6);
      layer.min_y = sqlite3_column_double(query, 7);
      layer.max_x = sqlite3_column_double(query, 8);
      layer.max_y = sqlite3_column_double(query, 9);
    }
    gp.layers.push_back(std::move(layer));
  }
  sqlite3_finalize(query);
}

}  // namespace

const char* geometry_type_name(std::int32_t type_code) {
  for (const GeometryTypeName& entry : kGeometryTypeNames) {
    if (entry.code == type_code) return entry.name;
  }
  return "GEOMETRY";
}

// The cached layers are dropped only on success, so that the next find_layer reads the new row.
bool register_layer(GpConnection& gp, const LayerRegistration& layer) {
  if (!gp_atomically(gp, register_body, &layer)) return false;
  forget_layers(gp);
  return true;
}

bool unregister_layer(GpConnection& gp, const std::string& table) {
  if (!gp_atomically(gp, unregister_body, &table)) return false;
  forget_layers(gp);
  return true;
}

// Unlike unregister_layer it does not go through gp_atomically: after a false, undoing the deletes
// already made is up to the caller's transaction.
bool drop_layer_bookkeeping(GpConnection& gp, const std::string& table) {
  if (!drop_bookkeeping_body(gp, &table)) return false;
  forget_layers(gp);
  return true;
}

// The pointer leads into gp.layers and is good only until the list is cleared, as forget_layers
// does. The name matches whatever its ASCII case; nullptr means that the table is no known layer.
GpLayer* find_layer(GpConnection& gp, const std::string& table) {
  if (!gp.layers_loaded) load_layers(gp);
  for (GpLayer& layer : gp.layers) {
    if (strcasecmp(layer.table.c_str(), table.c_str()) == 0) return &layer;
  }
  return nullptr;
}

// Extents and flags not yet written go too, so those that must last have to pass through
// write_layer_changes first.
void forget_layers(GpConnection& gp) {
  gp.layers.clear();
  gp.layers_loaded = false;
}

// A null geometry changes nothing; an empty one counts for the Z/M flags but not for the extent.
// The extent only ever grows here. `layer` must not be null.
void add_to_layer(GpLayer* layer, const GeometryInfo& info) {
  if (info.is_null) return;
  note_use(layer->z, info.has_z, layer->dirty);
  note_use(layer->m, info.has_m, layer->dirty);
  if (!has_envelope(info)) return;
  if (!layer->has_extent) {
    layer->min_x = info.min_x;
    layer->min_y = info.min_y;
    layer->max_x = info.max_x;
    layer->max_y = info.max_y;
    layer->has_extent = layer->dirty = true;
    return;
  }
  // With an extent of 0 to 10 both ways, a point at (12, 5) moves max_x to 12 and leaves the other
  // bounds; one at (3, 4) changes nothing and does not set dirty, which spares an UPDATE.
  if (info.min_x < layer->min_x || info.min_y < layer->min_y || info.max_x > layer->max_x ||
      info.max_y > layer->max_y) {
    layer->min_x = std::min(layer->min_x, info.min_x);
    layer->min_y = std::min(layer->min_y, info.min_y);
    layer->max_x = std::max(layer->max_x, info.max_x);
    layer->max_y = std::max(layer->max_y, info.max_y);
    layer->dirty = true;
  }
}

bool write_layer_changes(GpConnection& gp) {
  for (GpLayer& layer : gp.layers) {
    if (!layer.dirty) continue;
    sqlite3_stmt* contents =
        gp_prepare_sql(gp,
                       "UPDATE gpkg_contents SET min_x = ?1, min_y = ?2, max_x = ?3, max_y = ?4, "
                       "last_change = strftime('%Y-%m-%dT%H:%M:%fZ','now') WHERE table_name = ?5");
    if (contents == nullptr) return false;
    sqlite3_bind_double(contents, 1, layer.min_x);
    sqlite3_bind_double(contents, 2, layer.min_y);
    sqlite3_bind_double(contents, 3, layer.max_x);
    sqlite3_bind_double(contents, 4, layer.max_y);
    bind_text(contents, 5, layer.table);
    // A layer can be dirty through its flags alone, as when only empty geometries went in. Binding
    // again replaces the numbers bound above, and the NULLs are read back as "no extent".
    if (!layer.has_extent) {
      for (int i = 1; i <= 4; ++i) sqlite3_bind_null(contents, i);
    }
    bool ok = gp_step_done(gp, contents);
    sqlite3_finalize(contents);
    if (!ok) return false;
    const std::string texts[] = {layer.table, layer.column};
    const std::int64_t flags[] = {flag_of(layer.z), flag_of(layer.m)};
    if (!run_bound(gp,
                   "UPDATE gpkg_geometry_columns SET z = ?3, m = ?4 WHERE table_name = ?1 "
                   "AND column_name = ?2",
                   "ttii", texts, flags)) {
      return false;
    }
    // Cleared only after both updates, so a layer whose write failed is tried again at the next
    // call.
    layer.dirty = false;
  }
  return true;
}

}  // namespace embedded
